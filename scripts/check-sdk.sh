#!/usr/bin/env bash
# Checks what an installed Drillbook gives another developer and a Debian user, from a built
# tree (scripts/check-sdk.sh <build-dir>): installs it to a scratch prefix, builds
# examples/minimal-host there with find_package(Drillbook CONFIG) and a tiny program with
# pkg-config, runs the example on the sample lesson offscreen (the example's test), then builds
# the Debian package with CPack and checks it with lintian.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

echo "== SDK: install to $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== SDK: examples/minimal-host with find_package(Drillbook CONFIG)"
cmake -S "$root/examples/minimal-host" -B "$scratch/example" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/example" -j "$(nproc)" >/dev/null
MINIMAL_HOST=$scratch/example/minimal-host "$build/tests/e2e/example_tests"

echo "== SDK: a program built with pkg-config"
pcdir=$(dirname "$(find "$prefix" -name drillbook.pc)")
export PKG_CONFIG_PATH=$pcdir
# shellcheck disable=SC2046
c++ -std=c++17 -Wall -Werror $(pkg-config --cflags drillbook) \
  "$root/tests/sdk/pkg_config_host.cpp" -o "$scratch/pkg_config_host" $(pkg-config --libs drillbook)
"$scratch/pkg_config_host" "$(pkg-config --variable=component drillbook)"

echo "== Debian package"
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb=$(find "$scratch/deb" -maxdepth 1 -name '*.deb')
dpkg-deb --field "$deb" Package Version Depends
# Errors fail the check; warnings are printed.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "lintian: no errors in $(basename "$deb")"
