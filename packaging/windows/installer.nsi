; The Windows installer of 商品价格计算器, in Simplified Chinese, and in Traditional Chinese where
; the reader's languages are Taiwan's, Hong Kong's or Macau's. Per user: it needs no administrator
; and installs under the user's own programs folder. Built by the Windows build
; (packaging/windows/CMakeLists.txt):
;   makensis -DVERSION=1.3.3 -DPROGRAM=shop-price-calculator.exe -DICON=app.ico \
;            -DSCRIPT_RULE=script_rule.nsh -DTEXTS=installer_texts.nsh -DOUTFILE=setup.exe \
;            installer.nsi
; (script_rule.nsh: the rule of core/script_rule.tsv; installer_texts.nsh: the Chinese texts of
; translations/texts.tsv, the product's name PRODUCT and PRODUCT_TRADITIONAL among them. The
; build writes both.)
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "reader_script.nsh"

!define PUBLISHER "Zorvane"
!define EXE "shop-price-calculator.exe"
; A name of our own: the folder the user chooses may hold another product's uninstall.exe.
; (Earlier versions used uninstall.exe; the tests build such an installer with
; -DUNINSTALLER=uninstall.exe to upgrade from.)
!ifndef UNINSTALLER
  !define UNINSTALLER "shop-price-calculator-uninstall.exe"
!endif
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ShopPriceCalculator"

Name "$(Product)"
Caption "$(Product) ${VERSION} $(Setup)"
OutFile "${OUTFILE}"
; Named in the chosen language (.onInit); a folder chosen with Browse gets this name appended.
InstallDir "$LOCALAPPDATA\Programs\$(Product)"
; An installation already there is upgraded where it is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "$(Product) ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${PUBLISHER}"
; Taiwan's (1028) and Hong Kong's (3076) blocks, which Windows shows there. Each block's
; ProductName and FileDescription come with the texts.
VIAddVersionKey /LANG=1028 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1028 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1028 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1028 "LegalCopyright" "${PUBLISHER}"
VIAddVersionKey /LANG=3076 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=3076 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=3076 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=3076 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; Simplified first: NSIS falls back on the first language for a display language it has not.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"

; The texts: PRODUCT and PRODUCT_TRADITIONAL, the LangStrings Product, Setup, Running,
; CannotRemove and DesktopShortcut, which need the languages above, and each version block's
; ProductName and FileDescription.
!include "${TEXTS}"

!insertmacro READER_SCRIPT_FUNCTIONS ""
!insertmacro READER_SCRIPT_FUNCTIONS "un."

; The reader's script, as the program picks it: Windows' display language if it is Chinese, else
; the first Chinese language of the user's list, the one of Settings' Language page, which
; Windows 10 and 11 keep in the registry. NSIS itself matches only Taiwan's display language, and
; would give Hong Kong, Macau and a list after another language Simplified.
!define HKCU_HANDLE 0x80000001
!define USER_PROFILE "Control Panel\International\User Profile"
!define RRF_RT_REG_MULTI_SZ 0x20
!macro ChooseLanguage un
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  System::Call 'kernel32::LCIDToLocaleName(i r0, w .r1, i ${NSIS_MAX_STRLEN}, i 0) i'
  Push $1
  Call ${un}ScriptOfLanguage
  Pop $ReaderScript
  ${If} $ReaderScript == ""
    ; Zeroed, with room for the list's two closing NULs past the size given.
    System::Alloc 16388
    Pop $0
    System::Call 'advapi32::RegGetValueW(p ${HKCU_HANDLE}, w "${USER_PROFILE}", w "Languages", i ${RRF_RT_REG_MULTI_SZ}, p 0, p r0, *i 16384) i .r2'
    ${If} $2 = 0
      Call ${un}ScriptOfList
    ${EndIf}
    System::Free $0
  ${EndIf}
  ${If} $ReaderScript == "taiwan"
  ${OrIf} $ReaderScript == "hong_kong"
    StrCpy $LANGUAGE ${LANG_TRADCHINESE}
  ${Else}
    StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
  ${EndIf}
!macroend

; Either language's shortcut in FOLDER: an installation may have been made in the other one.
!macro DeleteShortcuts FOLDER
  Delete "${FOLDER}\${PRODUCT}.lnk"
  Delete "${FOLDER}\${PRODUCT_TRADITIONAL}.lnk"
!macroend

; Asks the user to close a calculator running from the folder $R0 until it is closed or the
; user gives up; a silent run gives up at once with exit code 2. The program file cannot be
; opened for writing while it runs, which tells.
!macro WaitUntilClosed un
Function ${un}WaitUntilClosed
  IfFileExists "$R0\${EXE}" 0 closed
  check:
    ClearErrors
    FileOpen $0 "$R0\${EXE}" a
    IfErrors running
    FileClose $0
    Goto closed
  running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY check
    SetErrorLevel 2
    Quit
  closed:
FunctionEnd
!macroend
!insertmacro WaitUntilClosed ""
!insertmacro WaitUntilClosed "un."

; The installation already there, as its uninstall entry tells. In another folder it moves
; here: its own uninstaller takes away what it installed, shortcuts included, without asking.
; In this folder it is upgraded in place, and an uninstaller of an earlier name is removed.
; A silent run that cannot remove the other installation changes nothing and ends with exit code 2.
Function RemovePreviousInstallation
  ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "UninstallString"
  StrCpy $R2 $R2 -1 1  ; without its quotes
  ${If} $R1 == ""
  ${OrIf} $R2 == ""
    Return
  ${EndIf}
  ${If} $R1 == $INSTDIR
    ${If} $R2 != "$INSTDIR\${UNINSTALLER}"
      Delete $R2
    ${EndIf}
    Return
  ${EndIf}
  StrCpy $R0 $R1
  Call WaitUntilClosed
  ${IfNot} ${FileExists} $R2
    Return
  ${EndIf}
  ; Run in place (_?=) so that ExecWait waits for it; it cannot delete itself then.
  ClearErrors
  ExecWait '"$R2" /S _?=$R1' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    MessageBox MB_OK|MB_ICONSTOP "$(CannotRemove)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Delete $R2
  RMDir $R1
FunctionEnd

; Adds the size of the installed file FILE, in bytes, to $R3.
!macro AddFileSize FILE
  FileOpen $0 "${FILE}" r
  FileSeek $0 0 END $1
  FileClose $0
  IntOp $R3 $R3 + $1
!macroend

Section "$(Product)" SecProgram
  SectionIn RO
  SetShellVarContext current
  StrCpy $R0 "$INSTDIR"
  Call WaitUntilClosed
  Call RemovePreviousInstallation
  SetOutPath "$INSTDIR"
  File "/oname=${EXE}" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  !insertmacro DeleteShortcuts "$SMPROGRAMS"
  CreateShortcut "$SMPROGRAMS\$(Product).lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "$(Product)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size of what was installed, in KiB rounded up; not of the folder, which may hold the
  ; user's own files.
  StrCpy $R3 0
  !insertmacro AddFileSize "$INSTDIR\${EXE}"
  !insertmacro AddFileSize "$INSTDIR\${UNINSTALLER}"
  IntOp $R3 $R3 + 1023
  IntOp $R3 $R3 / 1024
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R3
SectionEnd

Section /o "$(DesktopShortcut)" SecDesktop
  SetShellVarContext current
  !insertmacro DeleteShortcuts "$DESKTOP"
  CreateShortcut "$DESKTOP\$(Product).lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
SectionEnd

; The desktop shortcut is kept where there is one already, and a silent install makes it when
; asked to with /DESKTOP.
Function .onInit
  !insertmacro ChooseLanguage ""
  ; NSIS named the default folder before the language was chosen. A folder from an installation
  ; already there, or from /D= (which Windows' command line keeps, NSIS' $CMDLINE not), stays.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  System::Call 'kernel32::GetCommandLineW() t .r1'
  ClearErrors
  ${GetOptionsS} $1 "/D=" $2
  ${If} $0 == ""
  ${AndIf} ${Errors}
    ${If} $LANGUAGE = ${LANG_TRADCHINESE}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT_TRADITIONAL}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DESKTOP" $1
  ${IfNot} ${Errors}
  ${OrIf} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
  ${OrIf} ${FileExists} "$DESKTOP\${PRODUCT_TRADITIONAL}.lnk"
    !insertmacro SelectSection ${SecDesktop}
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro ChooseLanguage "un."
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  StrCpy $R0 "$INSTDIR"
  Call un.WaitUntilClosed
  Delete "$INSTDIR\${EXE}"
  ; This runs in a copy of the uninstaller, which starts before the uninstaller's own process has
  ; ended: on a busy machine its file is still in use for a moment, so it is asked again.
  StrCpy $R1 0
  ${Do}
    Delete "$INSTDIR\${UNINSTALLER}"
    ${IfNot} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    ${OrIf} $R1 >= 100
      ${Break}
    ${EndIf}
    IntOp $R1 $R1 + 1
    Sleep 100
  ${Loop}
  RMDir "$INSTDIR"
  !insertmacro DeleteShortcuts "$SMPROGRAMS"
  !insertmacro DeleteShortcuts "$DESKTOP"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
