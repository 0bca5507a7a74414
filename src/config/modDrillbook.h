#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/VoiceComparisonSetup.h"
#include "content/RulesRecords.h"
#include "screen/controls/ControlTypes.h"
#include "support/RandomGenerator.h"

namespace drillbook {

// One caption drawn on the background panel.
struct LabelRecord {
    std::int16_t FontIndex = 0;
    std::int16_t FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    Color ForeColor = 0;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::string Caption;
};

// The state that the tool object and its screen share: one instance per loaded component,
// seen by every tool object of the process. Written while the tool initialises and starts,
// read by the screen afterwards; never cleared.
struct modDrillbook {
    // Folders end with their path separator.
    std::string gPicturePath;
    std::string gScriptPath;
    std::string gAudioPath;
    std::string gSpeechPath;
    std::string gAnimPath;
    std::string gRecordFile;
    std::string gInitPic;

    std::int16_t gTotalSets = 0;
    std::vector<SetRecord> gSets;
    std::vector<QuestionRecord> gQuestions;

    std::string gSrLang;
    bool gSrMode = false;
    std::string gSrVocabFile;
    std::int16_t gMaxAudFeedback = 0;
    std::string gRightWav;
    std::string gWrongWav;
    std::string gNotUnderstoodWav;
    std::string gPromptTextInit;
    std::string gPromptTextEnd;
    std::vector<LabelRecord> gLabels;
    Color gAnswerRightColor = 0;
    VoiceComparisonSetup gVoiceComparison;

    // Serves every random choice: the answer orders of the parse and the feedback sounds.
    RandomGenerator gRandom;
};

}  // namespace drillbook
