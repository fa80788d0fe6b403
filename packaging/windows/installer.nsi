; The installer for 64-bit Windows: the two programs, their licence and
; README under Program Files, a Start-menu shortcut to the viewer, the viewer
; offered under "Open with" for .pln files, and an uninstall entry.
; makensis gets the version, the publisher and every file as -D defines
; (packaging/windows/CMakeLists.txt).

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Aethervane Plane Viewer"
!define VIEWER "aethervane-viewer.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\aethervane-viewer"
!define PROG_ID "AethervaneViewer.PlaneFile"
!define PROG_ID_KEY "Software\Classes\${PROG_ID}"
!define APPLICATION_KEY "Software\Classes\Applications\${VIEWER}"
!define EXTENSION_KEY "Software\Classes\.pln"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define SHCNE_ASSOCCHANGED 0x08000000

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A new install goes where the last one went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion ${FILE_VERSION}
VIFileVersion ${FILE_VERSION}
VIAddVersionKey /LANG=0 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=0 FileDescription "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 FileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 LegalCopyright "${COPYRIGHT}"
VIAddVersionKey /LANG=0 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=0 ProductVersion "${FILE_VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The licence is shown, not signed: it asks nothing of the user.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "The licence lets you use, copy and share the program freely. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; No "Run" box: started from here the viewer would run as the administrator,
; and it deletes files.
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; A copy installed in another folder is uninstalled first, so that one copy
; and one uninstall entry remain.
Function RemoveCopyElsewhere
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
    ${If} $0 == ""
    ${OrIf} $0 == $INSTDIR
        Return
    ${EndIf}
    ${If} ${FileExists} "$0\uninstall.exe"
        ; _? runs the uninstaller in place and waits for it; it then leaves
        ; only itself behind.
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}
FunctionEnd

Section
    Call RemoveCopyElsewhere

    SetOutPath "$INSTDIR"
    File "/oname=${VIEWER}" "${VIEWER_EXE}"
    File "/oname=planesheet.exe" "${PLANESHEET_EXE}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    File "/oname=README.txt" "${README}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The viewer's lists start in its working folder: the user's own, not the
    ; program's. The shell expands the variable when it starts the shortcut.
    StrCpy $OUTDIR "%USERPROFILE%"
    CreateShortCut "${SHORTCUT}" "$INSTDIR\${VIEWER}"
    SetOutPath "$INSTDIR"

    ; "Open with" for .pln files, leaving the extension's default program as it is.
    WriteRegStr HKLM "${PROG_ID_KEY}" "" "Aethervane plane file"
    WriteRegStr HKLM "${PROG_ID_KEY}\DefaultIcon" "" "$INSTDIR\${VIEWER},0"
    WriteRegStr HKLM "${PROG_ID_KEY}\shell\open\command" "" '"$INSTDIR\${VIEWER}" "%1"'
    WriteRegNone HKLM "${EXTENSION_KEY}\OpenWithProgids" "${PROG_ID}"
    WriteRegStr HKLM "${APPLICATION_KEY}" FriendlyAppName "${PRODUCT}"
    WriteRegStr HKLM "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\${VIEWER}" "%1"'
    WriteRegStr HKLM "${APPLICATION_KEY}\SupportedTypes" ".pln" ""
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${VIEWER},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

; Only what the install wrote goes: files that the user put into the folder
; stay, and so does the folder with them.
Section Uninstall
    Delete "$INSTDIR\${VIEWER}"
    Delete "$INSTDIR\planesheet.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"

    DeleteRegValue HKLM "${EXTENSION_KEY}\OpenWithProgids" "${PROG_ID}"
    DeleteRegKey /ifempty HKLM "${EXTENSION_KEY}\OpenWithProgids"
    DeleteRegKey /ifempty HKLM "${EXTENSION_KEY}"
    DeleteRegKey HKLM "${PROG_ID_KEY}"
    DeleteRegKey HKLM "${APPLICATION_KEY}"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
