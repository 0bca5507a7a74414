#!/usr/bin/env bash
# manual-page-covers-help.sh PROGRAM PAGE: every long option that PROGRAM --help lists is
# described on its manual page PAGE (where each hyphen is written "\-").
set -euo pipefail
program=$1
page=$2
options=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "$program --help lists no options" >&2; exit 1; }
missing=0
for option in $options; do
  if ! grep -qF -- "${option//-/\\-}" "$page"; then
    echo "$page does not describe $option" >&2
    missing=1
  fi
done
echo "$(wc -w <<<"$options") options of $(basename "$program") checked against $(basename "$page")"
exit "$missing"
