; The Windows setup program of Telvana!, made by scripts/windows/installer.sh with Debian's
; makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.4.0 -DOUTFILE=setup.exe -DICON=telvana.ico
;            -DCOMPANY="Telvana! developers" -DCOPYRIGHT="Copyright (C) Telvana! developers"
;            -DSIZE_KB=25000 -X'!include "files.nsh"' telvana.nsi
; files.nsh defines the macros INSTALL_FILES and UNINSTALL_FILES: the deploy folder's files, one
; File and one Delete each (scripts/windows/common.sh, setup_file_list).
; Defines that installer.sh does not pass:
;   UNCOMPRESSED  stores the files without compression: quicker to make, for the made-up older
;                 version of the smoke test (scripts/windows/smoke.sh).
;
; A per-user installation: the program keeps its settings per user (HKCU) and installs nothing
; shared, so it goes into the user's own programs folder and needs no administrator rights.
;
; Over an installed version (older, the same or newer) the setup first runs that version's own
; uninstaller, silently and in place (/S /UPGRADE _?=FOLDER): it removes exactly the files that
; version installed (its UNINSTALL_FILES), nothing the user put into the folder, and with
; /UPGRADE keeps the user's settings. Nothing is changed while telvana.exe or telvana-calc.exe
; runs from the folder: the user is asked to close it (a silent setup ends with status 2).
;
; Command line (besides NSIS's /S and /D=FOLDER): /PATH=yes or /PATH=no, whether the program
; folder is added to the user's PATH; without it the choice of the installed version is kept,
; and a first installation does not add it.
Unicode true
; 64-bit: wine64 and 64-bit Windows run it natively (makensis makes a 32-bit one by default).
Target amd64-unicode
!ifdef UNCOMPRESSED
SetCompress off
!else
SetCompressor /SOLID lzma
!endif
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "Telvana!"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Telvana!"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Telvana!"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"
!include "WinMessages.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\telvana.exe"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString PathChoice ${LANG_JAPANESE} "telvana-calc をフォルダー名なしで使う（PATH に追加）"
LangString PathChoice ${LANG_ENGLISH} "Run telvana-calc without its folder (add it to PATH)"
LangString Running ${LANG_JAPANESE} "$R1 が $R0 から実行中です。終了してから [再試行] を押してください。"
LangString Running ${LANG_ENGLISH} "$R1 is running from $R0. Close it, then press Retry."
LangString PreviousFailed ${LANG_JAPANESE} "$R0 にインストール済みの ${NAME} を削除できませんでした（終了コード $R1）。"
LangString PreviousFailed ${LANG_ENGLISH} "The installed ${NAME} in $R0 could not be removed (exit code $R1)."
LangString PathTooLong ${LANG_JAPANESE} "PATH が長すぎて（$R1文字）安全に変更できないため、そのままにしました。telvana-calc をフォルダー名なしで使うには、$INSTDIR を PATH に追加してください。"
LangString PathLeft ${LANG_JAPANESE} "PATH が長すぎて（$R1文字）安全に変更できないため、そのままにしました。$R0 を PATH から削除してください。"
LangString PathLeft ${LANG_ENGLISH} "Your PATH is too long ($R1 characters) to be changed safely, so it is left as it is. Remove $R0 from it yourself."
LangString PathTooLong ${LANG_ENGLISH} "Your PATH is too long ($R1 characters) to be changed safely, so it is left as it is. To run telvana-calc without its folder, add $INSTDIR to it yourself."
; The install log's lines (DetailPrint) about PATH.
LangString PathUnreadable ${LANG_JAPANESE} "PATH はテキストとして読めないため、そのままにしました（エラー $R2、種類 $R3）。"
LangString PathUnreadable ${LANG_ENGLISH} "PATH left as it is: not readable as text (error $R2, type $R3)"
LangString PathMisread ${LANG_JAPANESE} "PATH は測った長さ（$R1文字）と読めた長さ（$R5文字）が違うため、そのままにしました。"
LangString PathMisread ${LANG_ENGLISH} "PATH left as it is: $R1 characters measured, $R5 read"
LangString PathHolds ${LANG_JAPANESE} "PATH にはすでに $INSTDIR が含まれています。"
LangString PathHolds ${LANG_ENGLISH} "PATH already holds $INSTDIR"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "${COPYRIGHT}"

; The user's own PATH, HKCU\Environment\Path, as read and written here: at most this many
; characters, well below NSIS's string length (NSIS_MAX_STRLEN, 1024 with the terminator), so
; that no value is ever cut.
!define PATH_MAX_CHARS 900

; WAIT_UNTIL_CLOSED FOLDER: while telvana.exe or telvana-calc.exe of FOLDER runs, asks the user
; to close it (Retry) or gives up (Cancel; a silent run gives up at once) and ends the setup with
; status 2, before anything is changed. A running program's file cannot be opened for writing
; (Windows keeps the image of a running program open without write sharing).
!macro WAIT_UNTIL_CLOSED FOLDER
    StrCpy $R0 "${FOLDER}"
    ${Do}
        StrCpy $R1 ""
        ${If} ${FileExists} "$R0\telvana.exe"
            ClearErrors
            FileOpen $R2 "$R0\telvana.exe" a
            ${If} ${Errors}
                StrCpy $R1 "${NAME} (telvana.exe)"
            ${Else}
                FileClose $R2
            ${EndIf}
        ${EndIf}
        ${If} $R1 == ""
        ${AndIf} ${FileExists} "$R0\telvana-calc.exe"
            ClearErrors
            FileOpen $R2 "$R0\telvana-calc.exe" a
            ${If} ${Errors}
                StrCpy $R1 "telvana-calc.exe"
            ${Else}
                FileClose $R2
            ${EndIf}
        ${EndIf}
        ${If} $R1 == ""
            ${Break}
        ${EndIf}
        ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY`
            SetErrorLevel 2
            !ifdef __UNINSTALL__
                Call un.RemoveTempCopy
            !endif
            Quit
        ${EndIf}
    ${Loop}
!macroend

Var previous ; the folder of the installed version, "" when there is none
Var wantPath ; "yes" or "no": the PATH choice before the components page

Section "!${NAME}" SectionMain
    SectionIn RO
    SetShellVarContext current
    ${If} $previous != ""
        !insertmacro WAIT_UNTIL_CLOSED "$previous"
    ${EndIf}
    !insertmacro WAIT_UNTIL_CLOSED "$INSTDIR"
    ; The installed version removes what it installed (its settings stay), then leaves only its
    ; running uninstaller behind.
    ${If} $previous != ""
        ClearErrors
        ExecWait '"$previous\uninstall.exe" /S /UPGRADE _?=$previous' $R1
        ${If} ${Errors}
        ${OrIf} $R1 != 0
            StrCpy $R0 $previous
            MessageBox MB_OK|MB_ICONSTOP "$(PreviousFailed)" /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        Delete "$previous\uninstall.exe"
        RMDir "$previous"
    ${EndIf}

    SetOutPath "$INSTDIR"
    !insertmacro INSTALL_FILES
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\telvana.exe" "" "$INSTDIR\telvana.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\telvana.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    ; No entry of ours in PATH unless the next section adds one.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "PathEntry" ""
SectionEnd

; The program folder at the end of the user's own PATH, which keeps its type (REG_EXPAND_SZ as
; Windows makes it, or REG_SZ). The entry added is kept in the uninstall key as PathEntry, for the
; uninstaller to remove exactly it; a folder already in PATH is the user's and left alone.
Section "$(PathChoice)" SectionPath
    ; $R3: the value's type (1 REG_SZ, 2 REG_EXPAND_SZ), $R4: its size in bytes with the end.
    System::Call 'advapi32::RegGetValueW(p 0x80000001, w "Environment", w "Path", \
        i 0x1000ffff, *i .R3, p 0, *i .R4) i .R2'
    ${If} $R2 == 2 ; no user PATH yet
        WriteRegExpandStr HKCU "Environment" "Path" "$INSTDIR"
    ${ElseIf} $R2 != 0
    ${OrIf} $R3 < 1
    ${OrIf} $R3 > 2
        DetailPrint "$(PathUnreadable)"
        Return
    ${Else}
        IntOp $R1 $R4 / 2
        IntOp $R1 $R1 - 1
        StrLen $R5 "$INSTDIR"
        IntOp $R5 $R5 + $R1
        ${If} $R5 >= ${PATH_MAX_CHARS}
            MessageBox MB_OK|MB_ICONINFORMATION "$(PathTooLong)" /SD IDOK
            Return
        ${EndIf}
        ReadRegStr $R0 HKCU "Environment" "Path"
        StrLen $R5 $R0
        ${If} $R5 != $R1 ; read otherwise than measured: left alone
            DetailPrint "$(PathMisread)"
            Return
        ${EndIf}
        Push $R0
        Push "$INSTDIR"
        Call PathWithout
        Pop $R5
        ${If} $R5 != $R0
            DetailPrint "$(PathHolds)"
            Return
        ${EndIf}
        ${If} $R0 == ""
            StrCpy $R0 "$INSTDIR"
        ${Else}
            StrCpy $R0 "$R0;$INSTDIR"
        ${EndIf}
        ${If} $R3 == 2
            WriteRegExpandStr HKCU "Environment" "Path" $R0
        ${Else}
            WriteRegStr HKCU "Environment" "Path" $R0
        ${EndIf}
    ${EndIf}
    WriteRegStr HKCU "${UNINSTALL_KEY}" "PathEntry" "$INSTDIR"
    ; Programs started later (a new cmd from Explorer) see the new PATH.
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

; PATH_WITHOUT: (PATH ENTRY -- RESULT) PATH without its first entry equal to ENTRY (letter case
; aside, as Windows compares folders); everything else, separators and all, as it was.
!macro PATH_WITHOUT UN
Function ${UN}PathWithout
    Exch $R1 ; the entry
    Exch
    Exch $R0 ; the PATH
    Push $R2
    Push $R3
    Push $R4
    Push $R5
    StrCpy $R2 ";$R0;"
    StrLen $R3 ";$R1;"
    StrCpy $R4 0
    ${Do}
        StrCpy $R5 $R2 $R3 $R4
        ${If} $R5 == ""
            ${Break}
        ${EndIf}
        ${If} $R5 == ";$R1;"
            ; ";before" and ";after;" joined, then without the added first and last ';'.
            StrCpy $R5 $R2 $R4
            IntOp $R4 $R4 + $R3
            IntOp $R4 $R4 - 1
            StrCpy $R2 $R2 "" $R4
            StrCpy $R2 "$R5$R2"
            StrCpy $R0 $R2 -1 1
            ${Break}
        ${EndIf}
        IntOp $R4 $R4 + 1
    ${Loop}
    Pop $R5
    Pop $R4
    Pop $R3
    Pop $R2
    Exch
    Pop $R1
    Exch $R0
FunctionEnd
!macroend
!insertmacro PATH_WITHOUT ""
!insertmacro PATH_WITHOUT "un."

Function .onInit
    SetShellVarContext current
    ReadRegStr $previous HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${IfNot} ${FileExists} "$previous\uninstall.exe"
        StrCpy $previous ""
    ${EndIf}
    ; The PATH choice: the command line's, else the installed version's, else off (the folder
    ; also holds Qt's and MinGW's DLLs, which other programs would then find through PATH).
    StrCpy $wantPath "no"
    ${If} $previous != ""
        ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "PathEntry"
        ${If} $R0 != ""
            StrCpy $wantPath "yes"
        ${EndIf}
    ${EndIf}
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/PATH=" $R1
    ${IfNot} ${Errors}
        StrCpy $wantPath $R1
    ${EndIf}
    ${If} $wantPath == "yes"
        !insertmacro SelectSection ${SectionPath}
    ${Else}
        !insertmacro UnselectSection ${SectionPath}
    ${EndIf}
FunctionEnd

; Started without _?= (as Settings → Apps starts it), the uninstaller runs as NSIS's copy of it
; in Temp, ~nsuN.tmp\Un.exe, which can remove neither itself nor its folder, and a user who is
; not an administrator cannot have them removed at the next restart. Called just before this
; copy ends, it has a hidden cmd remove both 2 s later (cmd, as Wine's cannot loop over a block).
Function un.RemoveTempCopy
    ${un.GetFileName} "$EXEDIR" $R0
    StrCpy $R1 $R0 4
    StrCpy $R2 $R0 "" -4
    ${If} $EXEDIR != $INSTDIR
    ${AndIf} $R1 == "~nsu"
    ${AndIf} $R2 == ".tmp"
        SetOutPath "$TEMP"
        ExecShell "open" "$SYSDIR\cmd.exe" '/d /q /c cd /d "$TEMP" & ping -n 3 127.0.0.1 >nul & \
            del /f /q "$EXEPATH" >nul 2>&1 & rd "$EXEDIR" >nul 2>&1' SW_HIDE
    ${EndIf}
FunctionEnd

Function un.onGUIEnd
    Call un.RemoveTempCopy
FunctionEnd

; Only the files this setup put there are removed, never a folder the user chose as a whole, nor
; what the user put into it. The main window's stored place goes too (nothing else reads it),
; unless a newer setup runs this uninstaller to replace the version (/UPGRADE).
Section "Uninstall"
    SetShellVarContext current
    !insertmacro WAIT_UNTIL_CLOSED "$INSTDIR"
    ReadRegStr $R5 HKCU "${UNINSTALL_KEY}" "PathEntry"
    ${If} $R5 != ""
        System::Call 'advapi32::RegGetValueW(p 0x80000001, w "Environment", w "Path", \
            i 0x1000ffff, *i .R3, p 0, *i .R4) i .R2'
        IntOp $R1 $R4 / 2
        IntOp $R1 $R1 - 1
        ${If} $R2 != 0 ; no PATH any more: nothing to remove
        ${ElseIf} $R1 >= ${PATH_MAX_CHARS}
            StrCpy $R0 $R5
            MessageBox MB_OK|MB_ICONINFORMATION "$(PathLeft)" /SD IDOK
        ${Else}
            ReadRegStr $R0 HKCU "Environment" "Path"
            Push $R0
            Push $R5
            Call un.PathWithout
            Pop $R2
            StrLen $R4 $R0
            ${If} $R4 != $R1 ; read otherwise than measured: left alone
            ${ElseIf} $R2 == ""
            ${AndIf} $R0 == $R5
                DeleteRegValue HKCU "Environment" "Path"
            ${ElseIf} $R2 != $R0
                ${If} $R3 == 1
                    WriteRegStr HKCU "Environment" "Path" $R2
                ${Else}
                    WriteRegExpandStr HKCU "Environment" "Path" $R2
                ${EndIf}
            ${EndIf}
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
        ${EndIf}
    ${EndIf}
    !insertmacro UNINSTALL_FILES
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${un.GetParameters} $R0
    ClearErrors
    ${un.GetOptions} $R0 "/UPGRADE" $R1
    ${If} ${Errors}
        DeleteRegKey HKCU "Software\Telvana\Telvana!"
        DeleteRegKey /ifempty HKCU "Software\Telvana"
    ${EndIf}
    ${If} ${Silent}
        Call un.RemoveTempCopy
    ${EndIf}
SectionEnd
