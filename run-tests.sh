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
# shellcheck source=scripts/sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
for dir in build build-sanitize; do
  echo "== tests: $dir"
  ctest --test-dir "$root/$dir" --output-on-failure -j "$(nproc)"
done
echo "== installed SDK, example host, Debian package"
"$root/scripts/check-sdk.sh" "$root/build"
echo "== benchmarks, quick mode"
"$root/scripts/bench.sh" --quick "$root/build"
