/*
 * Gives the exercise screen its starting geometry: constants that pair the name of a control with
 * its place and size, plus an entry for each of the two timers. Controls inside the background
 * panel use the panel's coordinates, so their place in the window is the panel's offset plus their
 * own: the video's left edge lies at 840 + 2325 = 3165 twips. Being inline, each constant is one
 * object shared by the sources that include it.
 */
#pragma once

#include <array>

#include "screen/controls/ControlLayout.h"

namespace drillbook::layout {

// The exercise window as designed, in twips. Controls of the window are placed relative to
// its client area; the video, pictures and labels relative to the background panel.
inline const ControlLayout kForm{"frmDrillbook", 0, 0, 6570, 4035};

inline const ControlLayout kBackground{"rosBackground", 840, 105, 4080, 2850};
inline const ControlLayout kNav{"rosNav", 90, 690, 600, 450};
inline const ControlLayout kToolbar{"rosToolbar", 105, 1290, 600, 450};
inline const ControlLayout kQuestion{"btnQues", 5070, 210, 1290, 450};
// The tops are 615 and then 540 twips apart, so a button's place cannot be computed from its
// index.
inline const std::array<ControlLayout, 3> kAnswers{{
    {"btnAnswer(0)", 5130, 840, 1230, 405},
    {"btnAnswer(1)", 5130, 1455, 1230, 405},
    {"btnAnswer(2)", 5145, 1995, 1230, 405},
}};
inline const ControlLayout kSpeechPanel{"SpeechPanel", 5280, 3435, 1125, 360};
inline const ControlLayout kAudio{"mmAudio", 90, 3495, 3540, 330};

inline const ControlLayout kVideo{"Orvmovie", 2325, 2040, 1020, 510};
inline const ControlLayout kPhoto{"imgPhoto", 180, 90, 1275, 840};
inline const ControlLayout kSet2Cover{"imgSet2Cover", 300, 1350, 885, 240, false};
inline const ControlLayout kSet3Cover{"imgSet3Cover", 285, 1755, 885, 195, false};
inline const ControlLayout kSet4Cover{"imgSet4Cover", 285, 2040, 885, 225, false};
inline const ControlLayout kSet5Cover{"imgSet5cover", 315, 2415, 870, 255, false};
inline const ControlLayout kPrompt =
    ControlLayout("lblPrompt", 3330, 2130, 390, 375).WithFont("Arial", 9.75f, true);
inline const ControlLayout kQuestionNumber{"lblQuesNum", 1830, 1170, 810, 375};

inline const TimerLayout kAnswerTimer{"tmrAnswer", 0, false};
// Runs once per "Main Menu" press: rosNav_ButtonPress enables it and its tick disables it before
// the take-down.
inline const TimerLayout kExitTimer{"tmrExit", 500, false};

}  // namespace drillbook::layout
