#!/usr/bin/env python3
"""Reference figures of a Whisper model on one utterance, from Hugging Face transformers on
PyTorch, for the recogniser's own implementation to be checked against.

    python3 scripts/whisper-reference.py MODEL WAV LANG PHRASE... > reference.json

The audio context is cut to the utterance (two mel frames per encoder position, the model's
positional table cut to match), as the recogniser runs it. For each phrase, in the better of its
written form and that form with a capital first letter, the script gives its tokens and the
log-probability of them after <|startoftranscript|><|lang|><|transcribe|><|notimestamps|>,
followed by the end of text either at once or after a full stop; the greedy transcript's best
ending (the prefix of the greedy path that, followed by the end of text, is most probable) with
its log-probability; and the no-speech probability."""
import json
import math
import sys

import numpy
import soundfile
import torch
from transformers import WhisperFeatureExtractor, WhisperForConditionalGeneration, WhisperTokenizer


def main():
    model_name, wav, language, phrases = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    audio, rate = soundfile.read(wav, dtype="int16")
    assert rate == 16000 and audio.ndim == 1
    samples = audio.astype(numpy.float32) / 32768.0
    frames = max(1, math.ceil(len(samples) / 320))

    extractor = WhisperFeatureExtractor.from_pretrained(model_name)
    mel = extractor(samples, sampling_rate=16000, return_tensors="pt").input_features
    mel = mel[:, :, : 2 * frames]

    full = WhisperForConditionalGeneration.from_pretrained(model_name)
    config = full.config
    config.max_source_positions = frames
    model = WhisperForConditionalGeneration(config)
    state = full.state_dict()
    key = "model.encoder.embed_positions.weight"
    state[key] = state[key][:frames]
    model.load_state_dict(state, strict=False)
    model.eval()
    tokenizer = WhisperTokenizer.from_pretrained(model_name)

    def token(name):
        return tokenizer.convert_tokens_to_ids(name)

    prompt = [token("<|startoftranscript|>"), token("<|%s|>" % language), token("<|transcribe|>"),
              token("<|notimestamps|>")]
    end = token("<|endoftext|>")
    full_stop = tokenizer.encode(".", add_special_tokens=False)
    assert len(full_stop) == 1
    # Older tokenizers call it <|nocaptions|>; an unknown name would give the unknown token.
    no_speech = next(token(name) for name in ("<|nospeech|>", "<|nocaptions|>")
                     if name in tokenizer.get_vocab())

    with torch.no_grad():
        encoded = model.model.encoder(mel).last_hidden_state[0]

        def log_probs(sequence):
            ids = torch.tensor([sequence])
            logits = model(encoder_outputs=(encoded[None],), decoder_input_ids=ids).logits[0]
            return torch.log_softmax(logits.double(), dim=-1)

        def score(form):
            tokens = tokenizer.encode(" " + form, add_special_tokens=False)
            lp = log_probs(prompt + tokens + full_stop)
            n = len(prompt)
            total = sum(lp[n - 1 + i, t].item() for i, t in enumerate(tokens))
            after = lp[n - 1 + len(tokens)]
            ending = numpy.logaddexp(after[end].item(),
                                     after[full_stop[0]].item() + lp[n + len(tokens), end].item())
            return {"form": form, "tokens": tokens, "logprob": total + ending}

        results = []
        for phrase in phrases:
            forms = {phrase, phrase[:1].upper() + phrase[1:]}
            best = max((score(form) for form in sorted(forms)), key=lambda r: r["logprob"])
            results.append(dict(phrase=phrase, **best))

        suppress = set(config.suppress_tokens or [])
        begin_suppress = set(config.begin_suppress_tokens or [])
        # The greedy path, and its best ending: a prefix of it followed by the end of text.
        sequence = list(prompt)
        written, total = [], 0.0
        best_ending, ending_tokens = -math.inf, 0
        no_speech_probability = None
        longest = max(len(r["tokens"]) for r in results) + 8
        for step in range(longest):
            lp = log_probs(sequence)
            if no_speech_probability is None:
                no_speech_probability = math.exp(lp[0, no_speech].item())
            if step > 0 and total + lp[-1, end].item() > best_ending:
                best_ending, ending_tokens = total + lp[-1, end].item(), len(written)
            row = lp[-1].clone()
            row[end + 1:] = -math.inf
            for t in suppress | (begin_suppress if step == 0 else set()):
                row[t] = -math.inf
            best = int(torch.argmax(row))
            if best == end:
                break
            total += lp[-1, best].item()
            sequence.append(best)
            written.append(best)
        if best_ending == -math.inf:
            best_ending, ending_tokens = total, len(written)
        written, total = written[:ending_tokens], best_ending

    print(json.dumps({
        "model": model_name,
        "wav": wav.rsplit("/", 1)[-1],
        "language": language,
        "encoder_frames": frames,
        "encoder_rows": {str(r): [round(v, 5) for v in encoded[r, :8].tolist()]
                         for r in (0, frames // 2, frames - 1)},
        "encoder_mean_abs": round(encoded.abs().mean().item(), 6),
        "phrases": results,
        "transcript": tokenizer.decode(written),
        "transcript_logprob": total,
        "no_speech": no_speech_probability,
    }, indent=1, ensure_ascii=False))


if __name__ == "__main__":
    main()
