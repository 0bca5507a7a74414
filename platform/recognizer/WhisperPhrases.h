#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/recognizer/CaptureSession.h"
#include "platform/recognizer/LivePhrases.h"

namespace drillbook::platform {

class WhisperUtteranceDecoder;

// The phrases a capture judged by Whisper listens for: those in force as the capture starts
// (or a fixed list, for measurements), then anew whenever they change. Used by the capture
// thread once it runs.
class WhisperPhrases : public CaptureSession::Grammar {
  public:
    WhisperPhrases(WhisperUtteranceDecoder& decoder, LivePhrases& live);
    WhisperPhrases(WhisperUtteranceDecoder& decoder, std::vector<std::string> fixed);

    bool Changed() const override;
    bool Use(SphinxDecoder& decoder) override;
    // A phrase that no other phrase goes on from ("new york" while "new york city" is one is
    // not), compared as Whisper's verdict compares them.
    bool EndsPhrase(const std::string& words) const override;
    bool IsPhrase(const std::string& words) const override;

  private:
    WhisperUtteranceDecoder& decoder_;
    LivePhrases* live_ = nullptr;
    unsigned version_ = 0;
    std::vector<std::string> phrases_;
};

}  // namespace drillbook::platform
