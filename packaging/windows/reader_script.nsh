; The script of the texts a reader gets, by the rule of core/script_rule.tsv: the first Chinese
; language of the reader's list decides, and a list without one gets Simplified. The build writes
; the table's rows into the file named by SCRIPT_RULE, as the macro ScriptRuleRows.
; ${READER_SCRIPT_FUNCTIONS} "" and "un." make the functions for the installer and the uninstaller:
;   ScriptOfLanguage   a language tag on the stack in, its texts (simplified, taiwan, hong_kong,
;                      or "" for a language that is not Chinese) on the stack out
;   ScriptOfList       the address of a list of tags in $0 (each ended by a NUL, the list by an
;                      empty one) in, the texts of its first Chinese tag, or "", in $ReaderScript
!include "LogicLib.nsh"

Var TagRest
Var Subtag
Var SubtagKind
Var TagLanguage
Var TagScript
Var TagRegion
Var RuleTexts
Var ReaderScript
Var RuleFits
Var SetChar

; One row of the rule: "*" fits any subtag, "-" only a missing one; subtags compare without
; regard to case, as StrCmp does. The first row that fits sets $RuleTexts.
!macro RuleFits PATTERN VALUE
  !if "${PATTERN}" == "-"
    StrCmp ${VALUE} "" +2
    StrCpy $RuleFits 0
  !else if "${PATTERN}" != "*"
    StrCmp ${VALUE} "${PATTERN}" +2
    StrCpy $RuleFits 0
  !endif
!macroend
!macro ScriptRuleRow LANGUAGE SCRIPT REGION TEXTS
  ${If} $RuleTexts == ""
    StrCpy $RuleFits 1
    !insertmacro RuleFits "${LANGUAGE}" $TagLanguage
    !insertmacro RuleFits "${SCRIPT}" $TagScript
    !insertmacro RuleFits "${REGION}" $TagRegion
    ${If} $RuleFits = 1
      StrCpy $RuleTexts "${TEXTS}"
    ${EndIf}
  ${EndIf}
!macroend

; Sets $2 to KIND where the character $1 is one of SET (compared as StrCmp does, without regard
; to case); uses $3.
!macro KindIfCharIn SET KIND
  StrCpy $3 0
  ${Do}
    StrCpy $SetChar "${SET}" 1 $3
    ${If} $SetChar == ""
      ${ExitDo}
    ${EndIf}
    ${If} $SetChar == $1
      StrCpy $2 "${KIND}"
    ${EndIf}
    IntOp $3 $3 + 1
  ${Loop}
!macroend

!include "${SCRIPT_RULE}"

!macro READER_SCRIPT_FUNCTIONS un
; Takes the next subtag of $TagRest (separated by "-", or "_" as in POSIX names) off its front
; into $Subtag, and says in $SubtagKind whether it is all ASCII letters, all digits or neither.
Function ${un}NextSubtag
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $0 0
  StrCpy $SubtagKind ""
  ${Do}
    StrCpy $1 $TagRest 1 $0
    ${If} $1 == ""
    ${OrIf} $1 == "-"
    ${OrIf} $1 == "_"
      ${ExitDo}
    ${EndIf}
    StrCpy $2 "other"
    !insertmacro KindIfCharIn "0123456789" "digits"
    !insertmacro KindIfCharIn "abcdefghijklmnopqrstuvwxyz" "letters"
    ${If} $SubtagKind == ""
      StrCpy $SubtagKind $2
    ${ElseIf} $SubtagKind != $2
      StrCpy $SubtagKind "other"
    ${EndIf}
    IntOp $0 $0 + 1
  ${Loop}
  StrCpy $Subtag $TagRest $0
  IntOp $0 $0 + 1
  StrCpy $TagRest $TagRest "" $0
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Function ${un}ScriptOfLanguage
  Exch $0
  StrCpy $TagRest $0
  StrCpy $RuleTexts ""
  Call ${un}NextSubtag
  StrCpy $TagLanguage $Subtag
  ${If} $TagLanguage == "zh"
  ${OrIf} $TagLanguage == "yue"
    Call ${un}NextSubtag
    ; Extended language subtags: zh-yue is Cantonese, zh-cmn Mandarin.
    ${DoWhile} $SubtagKind == "letters"
      StrLen $0 $Subtag
      ${If} $0 != 3
        ${ExitDo}
      ${EndIf}
      ${If} $Subtag == "yue"
        StrCpy $TagLanguage "yue"
      ${EndIf}
      Call ${un}NextSubtag
    ${Loop}
    StrCpy $TagScript ""
    StrLen $0 $Subtag
    ${If} $SubtagKind == "letters"
    ${AndIf} $0 = 4
      StrCpy $TagScript $Subtag
      Call ${un}NextSubtag
      StrLen $0 $Subtag
    ${EndIf}
    StrCpy $TagRegion ""
    ${If} $SubtagKind == "letters"
    ${AndIf} $0 = 2
      StrCpy $TagRegion $Subtag
    ${ElseIf} $SubtagKind == "digits"
    ${AndIf} $0 = 3
      StrCpy $TagRegion $Subtag
    ${EndIf}
    !insertmacro ScriptRuleRows
    ${If} $RuleTexts == ""
      StrCpy $RuleTexts "simplified"
    ${EndIf}
  ${EndIf}
  StrCpy $0 $RuleTexts
  Exch $0
FunctionEnd

Function ${un}ScriptOfList
  Push $0
  Push $1
  Push $2
  StrCpy $ReaderScript ""
  ${Do}
    System::Call 'kernel32::lstrlenW(p r0) i .r2'
    ${If} $2 = 0
      ${ExitDo}
    ${EndIf}
    System::Call 'kernel32::lstrcpynW(w .r1, p r0, i ${NSIS_MAX_STRLEN}) p'
    Push $1
    Call ${un}ScriptOfLanguage
    Pop $ReaderScript
    ${If} $ReaderScript != ""
      ${ExitDo}
    ${EndIf}
    IntOp $2 $2 + 1
    IntOp $2 $2 * 2
    IntOp $0 $0 + $2
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
