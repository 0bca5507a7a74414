#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drillbook::host {

// One command of the scripted driver, as read from a line of its input.
struct DriverCommand {
    enum class Kind {
        Nothing,  // a blank line or a comment: no command, no answer
        Startup,
        Show,
        Hide,
        Shutdown,
        Release,
        Move,                 // numbers: 1 to 4 values, left [top [width [height]]]
        Get,                  // name: left, top, width, height or id
        Set,                  // name: left, top, width or height; numbers: the value
        SetNavEnabled,        // name: button; flag
        SetToolbarEnabled,    // name: button; flag
        QueryNavEnabled,      // name: button
        QueryToolbarEnabled,  // name: button
        Press,                // panel, name
        Focus,                // panel, name
        Blur,                 // panel, name
        ClickQuestion,
        ClickAnswer,  // integers: the answer button's index
        Mic,          // flag
        SrMode,       // flag
        RecMode,      // flag
        Playback,
        SrSpeechStarted,
        SrAudioLevel,         // integers: level
        SrRecordingFinished,  // integers: status, reason
        SrResult,             // integers: status; name: the phrase
        SrPlaybackFinished,
        SrConnectResult,  // flag: what the next Connect returns
        SrHear,           // name: what the learner says
        Say,              // name: WAV file
        VideoEnd,
        Wait,  // integers: milliseconds
        Dump,
        Screenshot,  // name: PNG file
        Expect,      // name: dotted path into the dump; value: the JSON value wanted there
    };

    Kind kind = Kind::Nothing;
    // "background", "nav" or "toolbar" for Press, Focus and Blur.
    std::string panel;
    // The command's text argument: a button, property, phrase or file name.
    std::string name;
    std::vector<double> numbers;
    std::vector<std::int32_t> integers;
    bool flag = false;
    // Expect: the wanted value as JSON text.
    std::string value;
};

}  // namespace drillbook::host
