; The Windows installer of 商品价格计算器, in Simplified Chinese. Per user: it needs no
; administrator and installs under the user's own programs folder. Built by the Windows build
; (packaging/windows/CMakeLists.txt):
;   makensis -DVERSION=1.3.3 -DPROGRAM=shop-price-calculator.exe -DICON=app.ico \
;            -DOUTFILE=setup.exe installer.nsi
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define PRODUCT "商品价格计算器"
!define PUBLISHER "Zorvane"
!define EXE "shop-price-calculator.exe"
; A name of our own: the folder the user chooses may hold another product's uninstall.exe.
; (Earlier versions used uninstall.exe; the tests build such an installer with
; -DUNINSTALLER=uninstall.exe to upgrade from.)
!ifndef UNINSTALLER
  !define UNINSTALLER "shop-price-calculator-uninstall.exe"
!endif
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ShopPriceCalculator"

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} 安装"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An installation already there is upgraded where it is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${PUBLISHER}"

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
!insertmacro MUI_LANGUAGE "SimpChinese"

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
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT}正在运行。请先关闭它，然后点击“重试”；点击“取消”退出，不做任何更改。" \
      /SD IDCANCEL IDRETRY check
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
    MessageBox MB_OK|MB_ICONSTOP "无法卸载位于“$R1”的${PRODUCT}，没有做任何更改。" /SD IDOK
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

Section "${PRODUCT}" SecProgram
  SectionIn RO
  SetShellVarContext current
  StrCpy $R0 "$INSTDIR"
  Call WaitUntilClosed
  Call RemovePreviousInstallation
  SetOutPath "$INSTDIR"
  File "/oname=${EXE}" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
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

Section /o "桌面快捷方式" SecDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
SectionEnd

; The desktop shortcut is kept where there is one already, and a silent install makes it when
; asked to with /DESKTOP.
Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DESKTOP" $1
  ${IfNot} ${Errors}
  ${OrIf} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
    !insertmacro SelectSection ${SecDesktop}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  StrCpy $R0 "$INSTDIR"
  Call un.WaitUntilClosed
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
