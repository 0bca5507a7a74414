#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Drillbook twice (plain, and with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs the whole test suite on both builds.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
"$root/scripts/build.sh" "$root/build-sanitize" -DDRILLBOOK_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:suppressions=$root/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for dir in build build-sanitize; do
  echo "== tests: $dir"
  ctest --test-dir "$root/$dir" --output-on-failure -j "$(nproc)"
done
