#!/usr/bin/env bash
# The AppStream data written with a homepage lists the screenshots the build took, each by its
# URL below the homepage, and passes the validator; written without one it lists none and passes
# too. (appstream-screenshots.sh WRITER TEMPLATE SCREENSHOTS_FOLDER APPSTREAMCLI)
set -euo pipefail
writer=$1
template=$2
taken=$3
appstreamcli=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
homepage=https://drillbook.example.org/project/

cmake -DIN="$template" -DOUT="$out/with.xml" -DHOMEPAGE="$homepage" -P "$writer"
"$appstreamcli" validate --no-net --pedantic "$out/with.xml"
listed=$(sed -n 's|^ *<image>\(.*\)</image>$|\1|p' "$out/with.xml")
expected=$(cd "$taken" && find . -name '*.png' | sed "s|^\./|${homepage}screenshots/|" | sort)
[ -n "$expected" ] || { echo "the build took no screenshots in $taken" >&2; exit 1; }
if [ "$(sort <<<"$listed")" != "$expected" ]; then
  printf 'the AppStream data lists\n%s\nnot the screenshots taken\n%s\n' "$listed" "$expected" >&2
  exit 1
fi
[ "$(grep -c '<screenshot type="default">' "$out/with.xml")" -eq 1 ] ||
  { echo "not exactly one default screenshot" >&2; exit 1; }

cmake -DIN="$template" -DOUT="$out/without.xml" -DHOMEPAGE= -P "$writer"
"$appstreamcli" validate --no-net --pedantic "$out/without.xml"
if grep -q '<screenshots\|<url' "$out/without.xml"; then
  echo "without a homepage the AppStream data still names screenshots or a URL" >&2
  exit 1
fi
