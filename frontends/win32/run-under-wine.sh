#!/usr/bin/env bash
# Runs the Windows program (x86_64 build) under wine64 on Linux, in one command:
#   frontends/win32/run-under-wine.sh [movie-or-address]
# Builds the win32-x86_64 preset, prepares a Wine prefix of its own (build/wine-run-prefix: the stand-in
# web-browser control registered, since Wine's own needs Wine Gecko), and starts OrluneMapSystem.exe with
# the arguments given. ORLUNE_SERVER, when set, names the maker's server (for example a tools/serve.py on
# loopback). Without a display it runs under Xvfb for 15 seconds and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

cmake --preset win32-x86_64 --log-level=WARNING -Wno-dev >/dev/null
cmake --build --preset win32-x86_64 -j "$(nproc)" --target OrluneMapSystem browser_stand_in

wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX="$root/build/wine-run-prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
bin="$root/build/win32-x86_64/bin"
app="$root/build/wine-run"
mkdir -p "$app"
# A folder of its own: the program writes its private copy of the Flash control beside itself.
cp "$bin/OrluneMapSystem.exe" "$app/"

if [ ! -d "$WINEPREFIX" ]; then
  echo "run: new Wine prefix $WINEPREFIX"
  "$wine64" wineboot --init >/dev/null 2>&1
  "$wine64" regsvr32 /s "Z:${bin//\//\\}\\browser_stand_in.dll"
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "$wine64" "$app/OrluneMapSystem.exe" "$@"
fi
echo "run: no display; running under Xvfb, screenshot in $app/screen.png"
# Without a window manager Wine draws and maximises the windows itself.
"$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" "$1/OrluneMapSystem.exe" "${@:2}" & sleep 15; import -window root "$1/screen.png"; wineserver -k' \
  "$wine64" "$app" "$@"
echo "run: $app/screen.png"
