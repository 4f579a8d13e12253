; The installer of OrluneMapSystem.exe, built by CMake (target win32_installer) with Debian's makensis:
;   makensis -DVERSION=1.0.0.0 -DPROGRAM=<exe> -DICON=<ico> -DOUTFILE=<setup.exe> OrluneMapSystem.nsi
; Installs the program into Program Files, adds a Start-menu entry, opens .swf files with the program, and
; registers its uninstaller. The uninstaller removes what the installer and the program put beside it (the
; control it writes and registers at start-up), the entry, the association while it is still ours, and its
; own keys.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define APPNAME "Orlune/Pro SWF Player"
!define COMPANY "Orlune"
!define EXE "OrluneMapSystem.exe"
!define SHORTCUT "Orlune Pro SWF Player"
!define PROGID "Orlune.OrluneMapSystem.swf"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrluneMapSystem"

Name "${APPNAME}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES\Orlune\OrluneMapSystem"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${APPNAME}"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "FileDescription" "${APPNAME} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Program"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=${EXE}" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Orlune"
  CreateShortcut "$SMPROGRAMS\Orlune\${SHORTCUT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; .swf files open with the program.
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "Flash movie (${APPNAME})"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  WriteRegStr HKLM "Software\Classes\.swf" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\.swf\OpenWithProgids" "${PROGID}" ""
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; The control the program wrote beside itself and registered at start-up.
  IfFileExists "$INSTDIR\Flash64.ocx" 0 +2
    ExecWait '"$SYSDIR\regsvr32.exe" /u /s "$INSTDIR\Flash64.ocx"'
  Delete "$INSTDIR\Flash64.ocx"
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "$INSTDIR\.."

  Delete "$SMPROGRAMS\Orlune\${SHORTCUT}.lnk"
  RMDir "$SMPROGRAMS\Orlune"

  ; The association, only while .swf still names the program.
  ReadRegStr $0 HKLM "Software\Classes\.swf" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegValue HKLM "Software\Classes\.swf" ""
  DeleteRegValue HKLM "Software\Classes\.swf\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "Software\Classes\.swf\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "Software\Classes\.swf"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
