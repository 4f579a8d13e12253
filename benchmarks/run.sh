#!/usr/bin/env bash
# Runs the performance benchmarks of the Linux program and prints their figures side by side with Debian's
# Chromium on the same Ruffle files and movies (about five minutes; --quick for a one-minute smoke run).
#
#   benchmarks/run.sh [--build-dir DIR] [--no-build] [--quick] [--runs N] [--only launch,roundtrip,...]
#
# Installs what is missing first (scripts/setup.sh: Debian packages, Ruffle), like the README's two
# commands. Without --build-dir it configures and builds the release preset (build/release). The figures are
# also written as a Markdown table to DIR/benchmark-results.md. See docs/performance.md.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)

build_dir=""
build=1
driver_args=()
while (($#)); do
  case $1 in
    --build-dir) [ $# -ge 2 ] || { echo "run.sh: --build-dir needs a folder" >&2; exit 2; }
                 build_dir=$2; shift 2 ;;
    --build-dir=*) build_dir=${1#*=}; shift ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) driver_args+=("$1"); shift ;;
  esac
done

# A folder given on the command line is taken relative to the caller's folder.
[ -z "$build_dir" ] || build_dir=$(realpath -m -- "$build_dir")
cd "$source_dir"
bash scripts/setup.sh

targets=(orlune-swf-player orlune_bench_site demo_site bench_url_cache)
if [ -z "$build_dir" ]; then
  build_dir=$source_dir/build/release
  if ((build)); then
    cmake --preset release
  fi
fi
[ -d "$build_dir" ] || { echo "run.sh: no build folder $build_dir" >&2; exit 2; }
if ((build)); then
  # Only the targets this build folder defines (a folder without the Qt front end has no player).
  mapfile -t known < <(cmake --build "$build_dir" --target help | sed -n 's/^\([A-Za-z0-9_.-]*\): .*/\1/p')
  wanted=()
  for target in "${targets[@]}"; do
    for k in "${known[@]}"; do
      if [ "$k" = "$target" ]; then wanted+=("$target"); break; fi
    done
  done
  if ((${#wanted[@]})); then
    cmake --build "$build_dir" --target "${wanted[@]}"
  fi
fi

exec python3 benchmarks/bench_driver.py --build-dir "$build_dir" \
  --markdown "$build_dir/benchmark-results.md" "${driver_args[@]}"
