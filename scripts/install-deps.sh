#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need (those still missing), and
# fetches the Whisper models the tests use.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v '^\s*#' "$here/debian-packages.txt" | grep -v '^\s*$')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The Whisper recogniser's tests judge speech with the smallest model, and espeak-ng's French
# with openai/whisper-base, as tiny writes most of it as other words.
for model in openai/whisper-tiny openai/whisper-base; do
  "$here/fetch-whisper-model.sh" "$model"
done
