#!/usr/bin/env bash
# Fetches a Whisper model (default openai/whisper-tiny, the one the tests use) into the
# Hugging Face hub's standard cache with the hub's own client, showing its progress; a model
# already there is not fetched again. The Whisper recogniser finds it there by name.
set -euo pipefail
model=${1:-openai/whisper-tiny}
if ! python3 -c 'import huggingface_hub' 2>/dev/null; then
  echo "Installing the Hugging Face hub client (pip install huggingface_hub)"
  python3 -m pip install huggingface_hub
fi
echo "Fetching $model"
python3 - "$model" <<'PY'
import sys
from huggingface_hub import snapshot_download
print(snapshot_download(sys.argv[1]))
PY
