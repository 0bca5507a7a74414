#!/usr/bin/env bash
# Opens a lesson (default: the sample lesson) in drillbook-host. Installs what is missing,
# builds, and starts a private PulseAudio server with a null sink when no sound server runs.
# Without a display (or under CI) it runs the lesson's driver script offscreen instead and
# prints the transcript and the path of a screenshot of the set-selection screen.
#   bash run-lesson.sh [LESSON_DIR]        (DRILLBOOK_BUILD_DIR: the build folder, default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
lesson=$(cd "${1:-$root/lessons/sample}" && pwd)

"$root/scripts/install-deps.sh"
build=${DRILLBOOK_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$build" >/dev/null
host="$build/bin/drillbook-host"

if ! pactl info >/dev/null 2>&1; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/drillbook-pulse.XXXXXX)
  export XDG_RUNTIME_DIR
  pulseaudio -D -n --exit-idle-time=-1 --disallow-exit \
    --load="module-null-sink sink_name=nullsink" --load="module-native-protocol-unix"
  trap 'pulseaudio --kill || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
  "$host" "$lesson"
  exit
fi

out=$(mktemp -d /tmp/drillbook-run.XXXXXX)
status=0
(cd "$out" && "$host" --driver "$lesson" <"$lesson/driver-script.txt") || status=$?
echo "screenshot: $out/set-selection.png"
exit $status
