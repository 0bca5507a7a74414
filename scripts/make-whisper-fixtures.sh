#!/usr/bin/env bash
# Makes the Whisper recogniser's reference fixtures (tests/data/whisper/*.tiny.json) from
# transformers on PyTorch (pip install torch transformers soundfile), for the utterances there
# (espeak-ng's en-us and fr voices at 150 words a minute, 16 kHz mono).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=$root/tests/data/whisper
reference() { python3 "$root/scripts/whisper-reference.py" openai/whisper-tiny "$@"; }
reference "$data/a-coffee-please.wav" en "A coffee, please." "Coffee is hot." "I am a coffee." \
    "a coffee please" "l'été, ¿dónde está?" >"$data/a-coffee-please.tiny.json"
reference "$data/ou-est-la-gare.wav" fr "Où est la gare ?" "Où est la plage ?" "l'été" \
    "C'est la gare." >"$data/ou-est-la-gare.tiny.json"
