; The Windows setup program, built by make windows-installer through
; make_installer.cmake, which passes the defines below and the generated
; lists of the staged files (installed_files.nsh, uninstalled_files.nsh).
;
; Who it installs for: a setup started as usual runs without administrator
; rights and installs for the current user only, into
; %LOCALAPPDATA%\Programs\Parivo, with its Start-menu entry and its
; "Apps & features" entry under HKCU. Started "as administrator" (elevated)
; it installs for all users, into Program Files, with the entry under HKLM.
; /CurrentUser and /AllUsers choose either way by hand; /DesktopShortcut adds
; the desktop shortcut in a silent (/S) install. An install over an earlier
; one first runs the earlier uninstaller, which never touches the user's
; roster, history or results in %LOCALAPPDATA%\parivo\.
;
; Defines: PARIVO_VERSION (1.2.3), PARIVO_VERSION_QUAD (1.2.3.0),
; PARIVO_DESCRIPTION, PARIVO_ICON, PARIVO_FILES, PARIVO_UNFILES, PARIVO_OUTFILE,
; and PARIVO_COMPRESSOR if not the default.

Unicode true
; Debian's Wine runs 64-bit programs only, and the programs are 64-bit.
Target amd64-unicode
; The release's compression; the tests make their setups faster with zlib.
!ifndef PARIVO_COMPRESSOR
  !define PARIVO_COMPRESSOR "/SOLID lzma"
!endif
SetCompressor ${PARIVO_COMPRESSOR}
RequestExecutionLevel user
ManifestDPIAware true
; The file name ends in -setup.exe, as users expect; the manifest names the
; Windows versions it supports, so no compatibility shims apply (warning 9000).
!pragma warning disable 9000

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh

!define PRODUCT "Parivo"
!define PUBLISHER "The Parivo developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Parivo"
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT} ${PARIVO_VERSION}"
OutFile "${PARIVO_OUTFILE}"
; Left empty: .onInit picks the folder unless /D= named one.
InstallDir ""
BrandingText "${PRODUCT} ${PARIVO_VERSION}"

VIProductVersion "${PARIVO_VERSION_QUAD}"
VIFileVersion "${PARIVO_VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${PARIVO_VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${PARIVO_VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${PARIVO_VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 The Parivo developers, MIT License"
VIAddVersionKey /LANG=1033 "Comments" "${PARIVO_DESCRIPTION}"

Var AllUsers ; 1: for all users (HKLM, Program Files), 0: for the current user
Var ForWhom  ; the sentence that tells which, on the folder page

!define MUI_ICON "${PARIVO_ICON}"
!define MUI_UNICON "${PARIVO_ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_DIRECTORYPAGE_TEXT_TOP "$ForWhom$\r$\n$\r$\nSetup will install Parivo in the following folder. To install it in a different folder, click Browse and select another folder."
!define MUI_FINISHPAGE_RUN "$INSTDIR\parivo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Parivo"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; 'SetShellVarContext all' also turns SHCTX, the registry root, into HKLM.
!macro SetInstallMode all
  StrCpy $AllUsers ${all}
  ${If} $AllUsers = 1
    SetShellVarContext all
    StrCpy $ForWhom "Parivo will be installed for all users of this computer."
  ${Else}
    SetShellVarContext current
    StrCpy $ForWhom "Parivo will be installed for you only. To install it for all users, start the setup with $\"Run as administrator$\"."
  ${EndIf}
!macroend

; $0: "Admin" when this process runs elevated (or UAC is off for an admin).
!macro IsElevated
  UserInfo::GetAccountType
  Pop $0
!macroend

; An earlier install of the same scope is removed first by its own
; uninstaller, so that files an older version had and this one has not do
; not stay behind. The user's data is not in the program folder.
Function RemoveEarlierInstall
  ReadRegStr $R2 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R2 != ""
  ${AndIf} ${FileExists} "$R2\${UNINSTALLER}"
    DetailPrint "Removing the earlier Parivo in $R2"
    ExecWait '"$R2\${UNINSTALLER}" /S _?=$R2' $R3
    Delete "$R2\${UNINSTALLER}"
    RMDir "$R2"
  ${EndIf}
FunctionEnd

Section "Parivo (Start menu entry)" SecProgram
  SectionIn RO
  Call RemoveEarlierInstall
  SetOutPath "$INSTDIR"
  !include "${PARIVO_FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\parivo.exe" "" \
    "$INSTDIR\parivo.exe" 0 SW_SHOWNORMAL "" "${PARIVO_DESCRIPTION}"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${PARIVO_VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Comments" "${PARIVO_DESCRIPTION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\parivo.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://github.com/parivo/parivo"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" "1"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" "1"
SectionEnd

Section /o "Desktop shortcut" SecDesktop
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\parivo.exe" "" \
    "$INSTDIR\parivo.exe" 0 SW_SHOWNORMAL "" "${PARIVO_DESCRIPTION}"
SectionEnd

; After the sections, which it selects from.
Function .onInit
  SetRegView 64
  ${GetParameters} $R0
  !insertmacro IsElevated
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    ${If} $0 != "Admin"
      MessageBox MB_ICONSTOP "Installing Parivo for all users needs administrator rights: start the setup with $\"Run as administrator$\"." /SD IDOK
      SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
      Quit
    ${EndIf}
    !insertmacro SetInstallMode 1
  ${Else}
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${If} ${Errors}
    ${AndIf} $0 == "Admin"
      !insertmacro SetInstallMode 1
    ${Else}
      !insertmacro SetInstallMode 0
    ${EndIf}
  ${EndIf}

  ; The folder: /D=, else that of an earlier install, else the default.
  ${If} $INSTDIR == ""
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $INSTDIR == ""
    ${If} $AllUsers = 1
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${EndIf}

  ; A desktop shortcut stays through an upgrade; /DesktopShortcut asks for one.
  ${GetOptions} $R0 "/DesktopShortcut" $R1
  ${IfNot} ${Errors}
  ${OrIf} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
    SectionSetFlags ${SecDesktop} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

; The uninstaller is for all users when HKLM's entry names its folder.
; Started without administrator rights for such an install (as "Apps &
; features" may do), it starts itself again elevated.
Function un.onInit
  SetRegView 64
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    !insertmacro SetInstallMode 1
    !insertmacro IsElevated
    ${If} $0 != "Admin"
      ${GetParameters} $R1
      ${GetOptions} $R1 "/Elevated" $R2
      ${If} ${Errors}
        StrCpy $R3 ""
        ${If} ${Silent}
          StrCpy $R3 "/S "
        ${EndIf}
        ExecShellWait "runas" "$EXEPATH" '$R3/Elevated _?=$INSTDIR'
        Quit
      ${EndIf}
      MessageBox MB_ICONSTOP "Removing Parivo for all users needs administrator rights." /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
  ${Else}
    !insertmacro SetInstallMode 0
  ${EndIf}
FunctionEnd

; Only what the setup put there: the files it copied, its shortcuts, its
; registry entry. %LOCALAPPDATA%\parivo\ (the roster, the pick rules and
; history, the results) is the user's and stays.
Section "Uninstall"
  !include "${PARIVO_UNFILES}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
