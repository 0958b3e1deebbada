; The installer's choice of the reader's script (packaging/windows/reader_script.nsh) as a silent
; program of its own: each line of the file CASES is a list of language tags separated by spaces,
; which it hands to ScriptOfList as Windows hands over a list (NUL after each, an empty one
; closing), and for each it writes the script chosen (simplified where no tag is Chinese) as a
; line of the file OUT. Run under Wine by reader_script_cases.sh.
;   makensis -DREADER_SCRIPT=reader_script.nsh -DSCRIPT_RULE=script_rule.nsh -DOUTFILE=cases.exe \
;            reader_script_cases.nsi
;   cases.exe /CASES=Z:\cases.txt /OUT=Z:\scripts.txt
Unicode true
Target amd64-unicode
SilentInstall silent
RequestExecutionLevel user
OutFile "${OUTFILE}"
!include "FileFunc.nsh"
!include "${READER_SCRIPT}"
!insertmacro READER_SCRIPT_FUNCTIONS ""

Section
  ${GetParameters} $R0
  ${GetOptions} $R0 "/CASES=" $R1
  ${GetOptions} $R0 "/OUT=" $R2
  FileOpen $R3 $R1 r
  FileOpen $R4 $R2 w
  ${Do}
    ClearErrors
    FileRead $R3 $R5
    ${If} ${Errors}
      ${ExitDo}
    ${EndIf}
    ; The list in memory: each tag and its NUL, then an empty tag (the memory comes zeroed).
    System::Alloc 4096
    Pop $0
    StrCpy $1 $0  ; where the next tag goes
    StrCpy $2 ""  ; the tag so far
    StrCpy $3 0
    ${Do}
      StrCpy $4 $R5 1 $3
      ${If} $4 == " "
      ${OrIf} $4 == "$\r"
      ${OrIf} $4 == "$\n"
      ${OrIf} $4 == ""
        ${If} $2 != ""
          System::Call 'kernel32::lstrcpyW(p r1, w r2)'
          StrLen $5 $2
          IntOp $5 $5 + 1
          IntOp $5 $5 * 2
          IntOp $1 $1 + $5
          StrCpy $2 ""
        ${EndIf}
        ${If} $4 == ""
          ${ExitDo}
        ${EndIf}
      ${Else}
        StrCpy $2 "$2$4"
      ${EndIf}
      IntOp $3 $3 + 1
    ${Loop}
    Call ScriptOfList
    System::Free $0
    ${If} $ReaderScript == ""
      StrCpy $ReaderScript "simplified"
    ${EndIf}
    FileWrite $R4 "$ReaderScript$\r$\n"
  ${Loop}
  FileClose $R3
  FileClose $R4
SectionEnd
