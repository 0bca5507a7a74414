#pragma once

#include <string>

namespace drillbook::lint {

// A slow learner's pace, in seconds a word (100 words a minute; fluent speech is about 150).
inline constexpr double kSlowSecondsPerWord = 0.6;

// The seconds a slow learner takes to say `phrase`, counted in the words the recogniser hears:
// the longest utterance the recogniser takes (sr.utterancetimeout, from the start of speech)
// must be at least this long, or the rest of the phrase is heard as another utterance.
double SlowSpeakingSeconds(const std::string& phrase);

}  // namespace drillbook::lint
