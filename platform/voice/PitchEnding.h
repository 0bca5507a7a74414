#pragma once

#include "platform/voice/VoiceTrack.h"

namespace drillbook::platform {

// Which way a voice's pitch goes at the end of what was said.
enum class PitchEnding { Unknown, Rose, Fell, Level };

// From the last stretch of voiced frames (the final quarter of the voiced time, at least a
// fifth of a second) against the voice's median: more than two semitones above it, the voice
// rose; below, it fell. A slope within the last word would miss a voice that steps up onto its
// last word and sinks a little within it, as a question often does. Unknown when too little is
// voiced to tell.
PitchEnding EndingOf(const VoiceTrack& track);

const char* EndingWord(PitchEnding ending);

}  // namespace drillbook::platform
