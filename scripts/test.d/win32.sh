#!/usr/bin/env bash
# The Windows front end: cross-builds it with MinGW-w64 for x86_64 and for i686 (the release
# architecture, which must compile and link but cannot run on these machines) with its installer and zip,
# whose file lists are checked, then runs the x86_64
# tests under wine64, headless, in a fresh Wine prefix inside the clone (build/wine-prefix) with a Wine
# server of its own that is stopped at the end: the services' tests with Wine's null graphics driver,
# then the program end to end on a virtual X display (tests/e2e/win32/program_e2e.py, screenshots and
# logs in build/win32-e2e). Exits non-zero when a build or a test fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=$(nproc)

# CMake presets win32-x86_64 (with the tests, which run only on x86_64) and win32-i686 (everything else:
# core, services, stand-in server, resources).
for arch in x86_64 i686; do
  echo "--- win32: build $arch"
  cmake --preset "win32-$arch" --log-level=WARNING -Wno-dev >/dev/null
  cmake --build --preset "win32-$arch" -j "$jobs"
done

# The release packages of the i686 build (installer and zip), checked against the program they carry. NSIS
# on Debian makes 32-bit installers, which these machines cannot run: their file list is checked instead.
echo "--- win32: release packages (i686)"
cmake --build --preset win32-i686 -j "$jobs" --target win32_package
stand_ins=--stand-ins
if grep -q '^ORLUNE_PAYLOAD_DIR:PATH=.' build/win32-i686/CMakeCache.txt; then stand_ins=; fi
python3 frontends/win32/installer/check_packages.py build/win32-i686 $stand_ins

wine64=$(command -v wine64 || true)
[ -n "$wine64" ] || wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || { echo "win32: wine64 not found" >&2; exit 1; }
wineserver=$(command -v wineserver)

export WINEPREFIX="$root/build/wine-prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installers, no menu entries outside the prefix, no X server.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
unset DISPLAY WAYLAND_DISPLAY

if [ -d "$WINEPREFIX" ]; then WINEPREFIX="$WINEPREFIX" "$wineserver" -k 2>/dev/null || true; fi
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT

echo "--- win32: new Wine prefix"
"$wine64" wineboot --init >/dev/null 2>&1
"$wine64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
# A new server, so that no process of the prefix still runs with the graphics driver of before.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
"$wineserver" -p

echo "--- win32: tests (x86_64 under wine64)"
"$wine64" build/win32-x86_64/bin/test_win32.exe --gtest_brief=1

echo "--- win32: the program end to end (x86_64 under wine64, Xvfb)"
xvfb-run -a -s "-screen 0 1280x800x24" python3 tests/e2e/win32/program_e2e.py --build build/win32-x86_64 \
  --out build/win32-e2e --wine64 "$wine64" --wineserver "$wineserver"
