#!/usr/bin/env bash
# Installs the Debian packages of a built tree (scripts/check-clean-install.sh <build-dir>) into a
# clean Debian 12 made by debootstrap (--variant=minbase) from the machine's own Debian archive,
# with their Depends only (no Recommends), and runs there what a user runs: the sample lesson's
# driver script, and the sample's intro played to its end. Needs root (through sudo otherwise).
set -euo pipefail
build=$(cd "$1" && pwd)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
scratch=$(mktemp -d)
root=$scratch/root
cleanup() {
  $sudo umount "$root/proc" 2>/dev/null || true
  $sudo rm -rf "$scratch"
}
trap cleanup EXIT

# The archive this machine installs from.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
  grep -v security | head -n 1)
mirror=${mirror:-$(awk '$1 == "deb" && $0 !~ /security/ { print $2; exit }' /etc/apt/sources.list)}
echo "== a clean bookworm from $mirror"
$sudo debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" ||
  { cat "$scratch/debootstrap.log" >&2; exit 1; }

echo "== the packages with their Depends only"
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
$sudo mkdir "$root/debs"
$sudo cp "$scratch"/deb/drillbook_*.deb "$scratch"/deb/libdrillbook0_*.deb "$root/debs/"
$sudo cp /etc/resolv.conf "$root/etc/resolv.conf"
$sudo mount -t proc proc "$root/proc"
$sudo chroot "$root" sh -c 'apt-get update -q >/dev/null &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /debs/*.deb' \
  >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; exit 1; }
installed=$($sudo chroot "$root" dpkg-query -W -f='${binary:Package}\n' | wc -l)
echo "$installed packages installed"

# Offscreen, with a private runtime folder and no sound server, as on a bare system.
in_root() {
  $sudo chroot "$root" env -i PATH=/usr/bin:/bin HOME=/tmp XDG_RUNTIME_DIR=/tmp/xdg \
    QT_QPA_PLATFORM=offscreen "$@"
}
$sudo install -d -m 0700 "$root/tmp/xdg"
sample=/usr/share/drillbook/lessons/sample

echo "== the sample's driver script"
status=0
transcript=$(in_root sh -c "cd /tmp && drillbook-host --driver --script $sample/driver-script.txt \
  $sample" 2>"$scratch/errors") || status=$?
[ "$status" -eq 0 ] ||
  { echo "$transcript" >&2; cat "$scratch/errors" >&2; echo "exit status $status" >&2; exit 1; }
echo "$(grep -c '^ok$' <<<"$transcript") commands ran"

echo "== the sample's intro, played to its end"
# Started, the screen waits for the intro; once it has played, the set selection takes input.
played=$(printf 'startup\ndump\nwait 8000\ndump\n' |
  in_root drillbook-host --driver "$sample" 2>"$scratch/errors" | grep '^state ')
playing=$(sed -n 1p <<<"$played")
ended=$(sed -n 2p <<<"$played")
if ! grep -q '"video":{"enabled":true,"visible":true}' <<<"$playing" ||
  ! grep -q '"window":{"enabled":false' <<<"$playing" ||
  ! grep -q '"video":{"enabled":true,"visible":false}' <<<"$ended" ||
  ! grep -q '"window":{"enabled":true' <<<"$ended"; then
  echo "the intro did not play to its end:" >&2
  echo "$played" >&2
  cat "$scratch/errors" >&2
  exit 1
fi
echo "the intro played and the set selection took over"
