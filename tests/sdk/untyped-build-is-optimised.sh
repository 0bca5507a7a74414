#!/usr/bin/env bash
# untyped-build-is-optimised.sh SOURCE: the core of SOURCE configured as the README says, with no
# build type given, compiles every file optimised and with debug information.
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source" -B "$scratch" -DDRILLBOOK_BUILD_PLATFORM=OFF -DDRILLBOOK_BUILD_TESTS=OFF \
  >/dev/null
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$scratch/CMakeCache.txt")
commands=$(grep -c '"command"' "$scratch/compile_commands.json")
unoptimised=$(grep '"command"' "$scratch/compile_commands.json" | grep -cv -- ' -O2 -g ' || true)
echo "build type '$type': $unoptimised of $commands compile commands without -O2 -g"
[ "$type" = RelWithDebInfo ] && [ "$commands" -gt 0 ] && [ "$unoptimised" -eq 0 ]
