#!/usr/bin/env bash
# Checks what an installed Drillbook gives another developer and a Debian user, from a built
# tree (scripts/check-sdk.sh <build-dir>): installs it to a scratch prefix, compiles every
# installed header on its own, builds examples/minimal-host there with
# find_package(Drillbook CONFIG) and a tiny program with pkg-config, runs the example on the
# sample lesson offscreen (the example's test); installs the programs with the component alone
# (no SDK, so no unversioned libdrillbook.so) and runs the installed programs there; then builds
# the Debian packages with CPack and checks them with lintian.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

echo "== SDK: install to $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== SDK: every installed header compiles with nothing but the installed include folder"
headers=$(cd "$prefix/include" && find drillbook -name '*.h' | sort)
[ -n "$headers" ]
for header in $headers; do
  echo "#include <$header>" |
    c++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$prefix/include" -xc++ - ||
    { echo "installed header $header does not compile on its own" >&2; exit 1; }
done
echo "$(echo "$headers" | wc -l) headers"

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

echo "== SDK: a third-party host from the installed files alone, used by a person on Xvfb"
# tests/thirdparty-host was written from the installed headers, CMake package and guide; it is
# built against the scratch prefix only, and the person's session (a private X server and sound
# server, real X input) is the build tree's third_party_host_tests.
driver=$build/tests/e2e/third_party_host_tests
[ -x "$driver" ] || { echo "$driver was not built (it needs Xlib and XTest)" >&2; exit 1; }
cmake -S "$root/tests/thirdparty-host" -B "$scratch/third-party-host" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/third-party-host" -j "$(nproc)" >/dev/null
THIRD_PARTY_HOST=$scratch/third-party-host/third-party-host \
  THIRD_PARTY_SAMPLE=$prefix/share/drillbook/lessons/sample "$driver"

echo "== runtime alone: the programs find the component by its SONAME"
# A component installed system-wide (the Debian package) is one of the host's later candidates
# and the loader's SONAME match: the runs below hide every such copy behind an empty file in a
# mount namespace of their own, so that they see the scratch install alone.
empty=$scratch/empty
: >"$empty"
mapfile -t system_copies < <({
  ldconfig -p | awk '/libdrillbook\.so\.[0-9]/ {print $NF}'
  find /usr/lib /usr/local/lib -name 'libdrillbook.so.[0-9]*' 2>/dev/null
} | xargs -r realpath -e 2>/dev/null | sort -u)
isolated() {
  if [ ${#system_copies[@]} -eq 0 ]; then
    "$@"
    return
  fi
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
  unshare --mount "${as_root[@]}" sh -c '
    empty=$1; shift; count=$1; shift
    while [ "$count" -gt 0 ]; do mount --bind "$empty" "$1" || exit 125; shift; count=$((count - 1)); done
    exec "$@"' sh "$empty" ${#system_copies[@]} "${system_copies[@]}" "$@"
}
if [ ${#system_copies[@]} -gt 0 ]; then
  echo "hiding the system-wide copies: ${system_copies[*]}"
  isolated true || { echo "cannot hide the system-wide copies of the component (unshare --mount)" >&2; exit 1; }
fi
runtime=$scratch/runtime
cmake --install "$build" --prefix "$runtime" --component runtime >/dev/null
cmake --install "$build" --prefix "$runtime" --component library >/dev/null
component=$(find "$runtime" -name 'libdrillbook.so.[0-9]')
[ -n "$component" ] || { echo "the runtime install has no libdrillbook.so.N" >&2; exit 1; }
if [ -n "$(find "$runtime" -name 'libdrillbook.so')" ]; then
  echo "the runtime install holds the SDK's unversioned libdrillbook.so" >&2
  exit 1
fi
isolated "$runtime/bin/drillbook-host" --version
isolated "$runtime/bin/drillbook-lint" --version
isolated "$runtime/bin/drillbook-host" --help | grep -q -- '--driver'
isolated "$runtime/bin/drillbook-lint" --help | grep -q 'LESSON_DIR'
xdg=$scratch/xdg
mkdir -m 0700 "$xdg"
sample=$runtime/share/drillbook/lessons/sample
ran=$(echo 'get id' | XDG_RUNTIME_DIR=$xdg QT_QPA_PLATFORM=offscreen \
  isolated "$runtime/bin/drillbook-host" --driver "$sample")
grep -qx 'value "Drillbook"' <<<"$ran" || { echo "the installed host did not run: $ran" >&2; exit 1; }
echo "drillbook-host ran the installed sample with $(basename "$component")"
# The platform layer's modules are in the folder "drillbook" beside the component, each loaded
# when a lesson first needs it: the intro video's media backend by the first video, the speech
# engine by the real recogniser's connection, sound files and the sound server by the first
# sound, the voice comparison's analysis as the learner first speaks in a lesson that compares
# answers; a lesson that needs none of them loads none of them.
modules=$(dirname "$component")/drillbook
for module in video speech sound voice; do
  [ -f "$modules/libdrillbook-$module.so" ] ||
    { echo "the runtime install has no $modules/libdrillbook-$module.so" >&2; exit 1; }
done
nointro=$scratch/nointro
cp -r "$sample" "$nointro"
sed -i '/^movIntro\.file=/d' "$nointro/settings.ini"
# The modules (their short names, sorted) that the installed host loads for the commands.
modules_loaded() {
  local record
  record=$(printf '%b' "$3" | XDG_RUNTIME_DIR=$xdg QT_QPA_PLATFORM=offscreen LD_DEBUG=files \
    isolated "$runtime/bin/drillbook-host" --driver --recognizer "$1" "$2" 2>&1 >/dev/null)
  grep -q "file=$component" <<<"$record" ||
    { echo "the installed host did not load $component" >&2; exit 1; }
  if grep -o 'file=[^ ]*libdrillbook[^ ]*\.so[^ ]*' <<<"$record" | grep -v "^file=$runtime/"; then
    echo "the installed host loaded the objects above from outside $runtime" >&2
    exit 1
  fi
  { grep -o 'file=[^ ]*drillbook/libdrillbook-[a-z]*\.so' <<<"$record" || true; } |
    sed 's|.*libdrillbook-||; s|\.so$||' | sort -u | paste -sd ' '
}
check_modules() {
  local loaded
  loaded=$(modules_loaded "$2" "$3" "$4")
  [ "$loaded" = "$5" ] ||
    { echo "the installed host loaded the modules '$loaded' for $1, not '$5'" >&2; exit 1; }
  echo "the installed host loaded the modules '$loaded' for $1"
}
check_modules "the set selection" scripted "$nointro" 'startup\nwait 0\n' ""
check_modules "the sample's intro" scripted "$sample" 'startup\nvideo end\nwait 0\n' "video"
check_modules "the real recogniser" pocketsphinx "$nointro" 'startup\nwait 0\n' "speech"
check_modules "a question's sound" scripted "$nointro" \
  'startup\npress background btnSet1\nclick question\nwait 0\n' "sound"
# The first question's right answer, said back to the real recogniser, is compared with itself.
check_modules "a spoken answer compared" pocketsphinx "$nointro" \
  "say \"$nointro/audio/s1q1a1.wav\"\nstartup\npress background btnSet1\nmic on\nwait 5000\n" \
  "sound speech voice"
# Without the component the error names every place it looked.
rm "$component"*
status=0
errors=$(XDG_RUNTIME_DIR=$xdg QT_QPA_PLATFORM=offscreen isolated "$runtime/bin/drillbook-host" \
  --driver "$sample" </dev/null 2>&1 >/dev/null) || status=$?
tried=$(grep -c 'libdrillbook\.so\.[0-9]: ' <<<"$errors" || true)
if [ "$status" -ne 2 ] || [ "$tried" -lt 4 ]; then
  echo "without its component the host ended with $status and named $tried paths: $errors" >&2
  exit 1
fi
echo "without the component: exit status 2, $tried paths named"

echo "== installed documentation"
for doc in drillbook/README.md drillbook/host.md drillbook/lesson-format.md \
  libdrillbook-dev/examples/minimal-host/main.cpp; do
  [ -f "$prefix/share/doc/$doc" ] || { echo "share/doc/$doc is missing" >&2; exit 1; }
done
for package in drillbook libdrillbook0 libdrillbook-dev; do
  for doc in copyright changelog.gz; do
    [ -f "$prefix/share/doc/$package/$doc" ] ||
      { echo "share/doc/$package/$doc is missing" >&2; exit 1; }
  done
done
# The installed documentation and sample describe the installed programs, not the source tree.
if grep -rnE 'run-lesson\.sh|make-media\.sh|docs/[a-z-]+\.md|scripts/[a-z-]+\.sh|build/bin' \
  "$prefix/share/doc/drillbook" "$prefix/share/drillbook" "$prefix/share/man"; then
  echo "the installed documentation names the source tree (above)" >&2
  exit 1
fi
appstreamcli validate --no-net "$prefix/share/metainfo/org.drillbook.Host.metainfo.xml"
for program in "$prefix"/bin/*; do
  grep -qF "<binary>$(basename "$program")</binary>" \
    "$prefix/share/metainfo/org.drillbook.Host.metainfo.xml" ||
    { echo "the AppStream data does not provide $(basename "$program")" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/drillbook-host.desktop"
# The screenshots are installed, and each one the AppStream data names (with a homepage) is one
# of them.
screenshots=$prefix/share/drillbook/screenshots
[ -n "$(find "$screenshots" -name '*.png' 2>/dev/null)" ] ||
  { echo "no screenshots installed in $screenshots" >&2; exit 1; }
for url in $(sed -n 's|^ *<image>\(.*\)</image>$|\1|p' \
  "$prefix/share/metainfo/org.drillbook.Host.metainfo.xml"); do
  [ -f "$screenshots/$(basename "$url")" ] ||
    { echo "the AppStream screenshot $url is not installed in $screenshots" >&2; exit 1; }
done

echo "== Debian packages"
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
debs=$(find "$scratch/deb" -maxdepth 1 -name '*.deb' | sort)
for package in drillbook libdrillbook0 libdrillbook-dev; do
  grep -q "/${package}_[^/]*\.deb$" <<<"$debs" || { echo "no package $package" >&2; exit 1; }
done
# Maintainer and homepage are the packager's, as configured.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
for deb in $debs; do
  dpkg-deb --field "$deb" Package Version Maintainer Homepage Depends Recommends
  echo
  [ "$(dpkg-deb --field "$deb" Maintainer)" = "$(cached DRILLBOOK_PACKAGE_MAINTAINER)" ] &&
    [ "$(dpkg-deb --field "$deb" Homepage)" = "$(cached DRILLBOOK_HOMEPAGE)" ] ||
    { echo "$(basename "$deb") does not name the configured maintainer and homepage" >&2; exit 1; }
done
# Which package holds what.
owner() {
  for deb in $debs; do
    [ "$(dpkg-deb -c "$deb" | grep -cE " \./usr/$1( -> .*)?\$")" -eq 0 ] || basename "$deb"
  done
}
for row in "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libdrillbook.so.0:libdrillbook0" \
  "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/drillbook/libdrillbook-video.so:libdrillbook0" \
  "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libdrillbook.so:libdrillbook-dev" \
  "include/drillbook/DrillbookComponent.h:libdrillbook-dev" "bin/drillbook-host:drillbook" \
  "share/drillbook/lessons/sample/settings.ini:drillbook"; do
  held=$(owner "${row%%:*}")
  [[ $held == "${row##*:}"_* ]] || { echo "/usr/${row%%:*} is in '$held', not ${row##*:}" >&2; exit 1; }
done
# The pkg-config file names its folders below the prefix /usr, so that pkg-config leaves the
# compiler's own folders out.
extracted=$scratch/extracted
dpkg-deb -x "$(grep '/libdrillbook-dev_' <<<"$debs")" "$extracted"
pc=$(find "$extracted" -name drillbook.pc)
flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs drillbook)
[ "$(grep '^prefix=' "$pc")" = prefix=/usr ] && [ "$flags" = "-ldrillbook-lessonfolder -ldl " ] ||
  { echo "the packaged drillbook.pc gives '$flags':" >&2; cat "$pc" >&2; exit 1; }
# The library package's symbols file lists exactly what the component exports.
dpkg-deb -x "$(grep '/libdrillbook0_' <<<"$debs")" "$extracted"
exported=$(nm -D --defined-only "$extracted"/usr/lib/*/libdrillbook.so.0 |
  awk '$2 == "T" { print $3 }' | sort)
listed=$(dpkg-deb --info "$(grep '/libdrillbook0_' <<<"$debs")" symbols |
  sed -n 's/^ \([^ @]*\)@Base .*/\1/p' | sort)
[ "$exported" = "$listed" ] ||
  { echo "the symbols file lists $listed; the component exports $exported" >&2; exit 1; }
# No errors, no warnings and no info notes: each is fixed or overridden with a reason.
# shellcheck disable=SC2086
lintian -I -E --pedantic --fail-on error,warning,info --tag-display-limit 0 $debs
echo "lintian: no errors, warnings or info notes in $(wc -w <<<"$debs") packages"
