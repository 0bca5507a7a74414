#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Drillbook twice (plain, and with AddressSanitizer
# and UndefinedBehaviorSanitizer), runs the whole test suite on both builds, and runs the
# benchmarks once in their quick mode (they must build and run; their times are not judged).
# The plain build is configured for /usr, as the Debian package installs it: scripts/check-sdk.sh
# installs it to a scratch prefix, builds the example host and a pkg-config program against
# that, and builds the .deb and checks it with lintian.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DDRILLBOOK_BUILD_BENCH=ON -DCMAKE_INSTALL_PREFIX=/usr
"$root/scripts/build.sh" "$root/build-sanitize" -DDRILLBOOK_SANITIZE=ON
# intercept_tls_get_addr=0: the sanitizers' own record of dynamic TLS blocks (kept through
# __tls_get_addr) can take a block that glibc allocated, at an address 16 bytes past a page, for
# an old glibc's block with a header before it, and read a range from that; the leak check's
# tracer then crashes ("Tracer caught signal 11"). The host hits this depending on which
# libraries the component and its modules have loaded by then. Without the record the blocks are
# still scanned, as the heap blocks they are.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:suppressions=$root/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for dir in build build-sanitize; do
  echo "== tests: $dir"
  ctest --test-dir "$root/$dir" --output-on-failure -j "$(nproc)"
done
echo "== installed SDK, example host, Debian package"
"$root/scripts/check-sdk.sh" "$root/build"
echo "== benchmarks, quick mode"
"$root/scripts/bench.sh" --quick "$root/build"
