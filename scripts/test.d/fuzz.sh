#!/usr/bin/env bash
# The fuzz targets of tests/fuzz: builds them (CMake preset `fuzz`: clang++, libFuzzer, AddressSanitizer,
# UBSan) and runs each for a bounded time from a copy of its seed corpus (tests/fuzz/corpus/<name>/), so
# that the corpus in the repository stays as it is. A crash, a sanitizer report, a leak or a run past the
# time limit of one input fails the suite and names the file that reproduces it:
#   build/fuzz/fuzz/<name>_fuzz <that file>
# ORLUNE_FUZZ_SECONDS sets the time per target (default: 30 s, less when there are many targets, so that
# the whole suite stays within about 6 minutes).
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc)

echo "--- fuzz: build"
cmake --preset fuzz --log-level=WARNING >/dev/null
cmake --build --preset fuzz -j "$jobs"

mapfile -t targets < <(find build/fuzz/fuzz -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort)
((${#targets[@]})) || { echo "fuzz: no targets were built" >&2; exit 1; }
if [ -n "${ORLUNE_FUZZ_SECONDS:-}" ]; then
  seconds=$ORLUNE_FUZZ_SECONDS
else
  seconds=$((360 / ${#targets[@]}))
  if ((seconds > 30)); then seconds=30; fi
  if ((seconds < 5)); then seconds=5; fi
fi

runs=build/fuzz/runs
rm -rf "$runs"
failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target" _fuzz)
  work="$runs/$name"
  mkdir -p "$work/corpus" "$work/artifacts"
  if [ -d "tests/fuzz/corpus/$name" ]; then cp -R "tests/fuzz/corpus/$name/." "$work/corpus/"; fi
  echo "--- fuzz: $name (${seconds} s)"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
       -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" >"$work/log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$work/log" | tr '\n' ' ' || true
    echo
  else
    failed+=("$name")
    echo "fuzz: $name FAILED; its output ends with:" >&2
    tail -n 30 "$work/log" >&2
    for crash in "$work"/artifacts/*; do
      [ -e "$crash" ] && echo "fuzz: $name: reproduce with $target $crash" >&2
    done
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, no failure"
