#pragma once

#include <cstdint>

#include "screen/controls/ControlTypes.h"

namespace drillbook {

// Whether and where the exercise window shows the learner's answer beside the model answer,
// in pixels of the window, and its colours (red + 256 green + 65536 blue). Off unless a
// lesson asks for it.
struct VoiceComparisonSetup {
    bool enabled = false;
    std::int16_t left = 8;
    std::int16_t top = 8;
    std::int16_t width = 320;
    std::int16_t height = 160;
    Color modelColor = 0xA05020;   // rgb(32,80,160)
    Color answerColor = 0x1070D0;  // rgb(208,112,16)
    Color backColor = 0xFFFFFF;    // rgb(255,255,255)
};

}  // namespace drillbook
