#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Drillbook twice (plain, and with AddressSanitizer
# and UndefinedBehaviorSanitizer), runs the whole test suite on both builds, and runs the
# benchmarks once in their quick mode (they must build and run; their times are not judged).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DDRILLBOOK_BUILD_BENCH=ON
"$root/scripts/build.sh" "$root/build-sanitize" -DDRILLBOOK_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:suppressions=$root/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for dir in build build-sanitize; do
  echo "== tests: $dir"
  ctest --test-dir "$root/$dir" --output-on-failure -j "$(nproc)"
done
echo "== benchmarks, quick mode"
"$root/scripts/bench.sh" --quick "$root/build"
