#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Drillbook twice (plain, and with AddressSanitizer
# and UndefinedBehaviorSanitizer), runs the whole test suite on both builds, and runs the
# benchmarks once in their quick mode (they must build and run; their times are not judged).
# The plain build is configured for /usr, as the Debian package installs it: scripts/check-sdk.sh
# installs it to a scratch prefix, builds the example host and a pkg-config program against
# that, and builds the .debs and checks them with lintian; scripts/check-clean-install.sh
# installs them with their Depends alone into a clean Debian 12 (debootstrap) and runs the
# sample there.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
# The packages' maintainer: the packager's own (DEBFULLNAME, DEBEMAIL), else the author of the
# commit under test. DRILLBOOK_HOMEPAGE, when set, is the packages' homepage.
maintainer="${DEBFULLNAME:-$(git -C "$root" log -1 --format=%an)} <${DEBEMAIL:-$(git -C "$root" log -1 --format=%ae)}>"
"$root/scripts/build.sh" "$root/build" -DDRILLBOOK_BUILD_BENCH=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DDRILLBOOK_PACKAGE_MAINTAINER="$maintainer" -DDRILLBOOK_HOMEPAGE="${DRILLBOOK_HOMEPAGE:-}"
"$root/scripts/build.sh" "$root/build-sanitize" -DDRILLBOOK_SANITIZE=ON
# shellcheck source=scripts/sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
for dir in build build-sanitize; do
  echo "== tests: $dir"
  ctest --test-dir "$root/$dir" --output-on-failure -j "$(nproc)"
done
echo "== installed SDK, example host, Debian package"
"$root/scripts/check-sdk.sh" "$root/build"
echo "== the Debian packages on a clean Debian 12"
"$root/scripts/check-clean-install.sh" "$root/build"
echo "== benchmarks, quick mode"
"$root/scripts/bench.sh" --quick "$root/build"
