#!/usr/bin/env bash
# Takes the AppStream screenshots (packaging/take-screenshots.sh HOST COMPONENT LESSON FOLDER):
# drillbook-host's window on the sample lesson as the learner sees it, drawn from its widgets by
# the driver's `screenshot`, on its two screens: the set selection, and a set's first question.
# Offscreen, without a sound server, so that a build needs neither a display nor sound; the
# driver's expectations stop the build when a screen is not what its screenshot shows. The
# toolbar's Glossary, pressed first, puts its command in the status bar in place of the lesson's
# folder, which differs from build to build.
set -euo pipefail
host=$1
component=$2
lesson=$3
folder=$4
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
mkdir -p "$folder"
# A sound server named that does not exist: the sounds fail at once and none is started.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" PULSE_SERVER="unix:$runtime/none" \
  QT_QPA_PLATFORM=offscreen "$host" --driver --seed 1 --component "$component" "$lesson" \
  >"$runtime/transcript" 2>&1 <<COMMANDS || { cat "$runtime/transcript" >&2; exit 1; }
startup
video end
wait 100
press toolbar Glossary
blur toolbar Glossary
expect prompt.visible true
expect video.visible false
screenshot "$folder/set-selection.png"
press background btnSet1
wait 100
expect question.visible true
expect answers.2.visible true
screenshot "$folder/question.png"
COMMANDS
