#!/usr/bin/env bash
# Installs the Flash runtime of the Linux front end (Ruffle, pinned by the page's package-lock.json) into
# frontends/qt/flash/web/node_modules. Does nothing, and needs no network, when that exact version is
# already installed.
set -euo pipefail
cd "$(dirname "$0")/../../frontends/qt/flash/web"

# Node.js and npm come with this project's machines; a plain Debian 12 gets them from its own packages.
if ! command -v npm >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm
fi

wanted=$(node -e 'const l = require("./package-lock.json"); process.stdout.write(l.packages["node_modules/@ruffle-rs/ruffle"].version)')
installed=""
if [ -f node_modules/@ruffle-rs/ruffle/package.json ]; then
  installed=$(node -e 'process.stdout.write(require("./node_modules/@ruffle-rs/ruffle/package.json").version)')
fi
if [ "$installed" = "$wanted" ] && ls node_modules/@ruffle-rs/ruffle/*.wasm >/dev/null 2>&1; then
  exit 0
fi
echo "setup: installing Ruffle $wanted (npm ci)"
npm ci --no-audit --no-fund --ignore-scripts
