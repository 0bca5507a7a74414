/*
 * Estimates a phrase's duration from its word count: five words give 3 seconds.
 */
#include "SpeakingTime.h"

#include "platform/recognizer/PhraseGrammar.h"

namespace drillbook::lint {

double SlowSpeakingSeconds(const std::string& phrase) {
    return kSlowSecondsPerWord * static_cast<double>(platform::PhraseGrammar::Words(phrase).size());
}

}  // namespace drillbook::lint
