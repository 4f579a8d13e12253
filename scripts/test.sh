#!/usr/bin/env bash
# The one test command: installs what is missing, builds, and runs every test.
#   1. the core and the Linux front end (Debug), all CTest suites, end-to-end tests included;
#   2. the core again with AddressSanitizer + UndefinedBehaviorSanitizer;
#   3. each scripts/test.d/*.sh suite (the Windows build under Wine, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
failed=0
passed=0
run_suite() {
  local name=$1; shift
  echo "=== $name"
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "=== $name FAILED"; fi
}

run_suite "build (debug)" cmake --preset dev
run_suite "compile (debug)" cmake --build --preset dev -j "$jobs"
run_suite "tests (debug)" ctest --preset dev -j "$jobs"
run_suite "build (sanitizers)" cmake --preset asan
run_suite "compile (sanitizers)" cmake --build --preset asan -j "$jobs"
run_suite "tests (sanitizers)" ctest --preset asan -j "$jobs"
for suite in scripts/test.d/*.sh; do
  [ -e "$suite" ] || continue
  run_suite "$(basename "$suite" .sh)" bash "$suite"
done

echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
