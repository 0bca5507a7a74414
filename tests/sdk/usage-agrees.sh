#!/usr/bin/env bash
# usage-agrees.sh PROGRAM PAGE GUIDE: each argument that PROGRAM --help's usage line names is
# optional there exactly when the first synopsis of the manual page PAGE ("[ NAME ]") and the
# first synopsis of the guide GUIDE ("[NAME]") show it as optional.
set -euo pipefail
program=$1
page=$2
guide=$3
name=$(basename "$program")
usage=$("$program" --help | sed -n 's/^Usage: [^ ]* \[options\] //p')
[ -n "$usage" ] || { echo "$name --help has no usage line" >&2; exit 1; }
# The first synopsis: up to the first line break of the page, up to the next line that starts
# with the program's name in the guide.
synopsis_page=$(sed -n '/^\.SH SYNOPSIS/,/^\.br/p' "$page")
synopsis_guide=$(awk -v name="$name" '
  index($0, name " ") == 1 { if (seen) exit; seen = 1 }
  seen && /^```/ { exit }
  seen { print }' "$guide")
[ -n "$synopsis_guide" ] || { echo "$guide shows no synopsis of $name" >&2; exit 1; }
status=0
for word in $usage; do
  argument=${word#[}
  argument=${argument%]}
  optional=no
  [ "$word" != "$argument" ] && optional=yes
  in_page=no
  grep -qF "[ $argument ]" <<<"$synopsis_page" && in_page=yes
  in_guide=no
  grep -qF "[$argument]" <<<"$synopsis_guide" && in_guide=yes
  grep -qw -- "$argument" <<<"$synopsis_page" || { in_page=absent; }
  grep -qw -- "$argument" <<<"$synopsis_guide" || { in_guide=absent; }
  if [ "$in_page" != "$optional" ] || [ "$in_guide" != "$optional" ]; then
    echo "$argument: optional in --help: $optional; on the manual page: $in_page;" \
      "in $(basename "$guide"): $in_guide" >&2
    status=1
  fi
done
echo "the arguments of $name ($usage) checked against $(basename "$page") and $(basename "$guide")"
exit "$status"
