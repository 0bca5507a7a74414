/*
 * Turns one line of driver input into a DriverCommand or an error message; nothing is carried out
 * here. The line is first cut into words that remember whether they were quoted, and a Parser made
 * for that one line then picks a handler by the first word. The handlers check the word count
 * before they read an argument, convert arguments through small helpers that return nullopt on bad
 * input, and fill the one command the Parser holds. Those helpers refuse quoted words, so numbers,
 * flags and keywords must be bare, while words kept as free text, such as FILE, may come either
 * way.
 */
#include "DriverCommandParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "JsonText.h"

namespace drillbook::host {
namespace {

using Kind = DriverCommand::Kind;

// The carriage return counts as a blank, so a line that ends in CR LF still gives "show" and not
// "show" with a stray character.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Unquoting drops the quotes, so the flag is the only thing that still tells the text "1" from the
// number 1.
struct Word {
    std::string text;
    bool quoted = false;
};

// Splits a line into words; nullopt with `error` set when a quoted word is malformed.
std::optional<std::vector<Word>> SplitWords(std::string_view line, std::string& error) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Trailing blanks end the loop here instead of adding an empty word.
        if (i >= line.size()) break;
        if (line[i] == '"') {
            std::size_t end = 0;
            // The code below relies on `end` being the position just after the closing quote.
            auto text = JsonUnquote(line, i, end);
            if (!text) {
                error = "malformed JSON string";
                return std::nullopt;
            }
            // Without this check "a"b would silently become two words.
            if (end < line.size() && !IsBlank(line[end])) {
                error = "a blank must follow a JSON string";
                return std::nullopt;
            }
            words.push_back({std::move(*text), true});
            i = end;
        } else {
            // A quote only matters at the start of a word: ab"c d" is cut into the bare words ab"c
            // and d".
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) ++i;
            words.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return words;
}

// The number must fill the whole word: for 1.5x the conversion stops at the x, short of `last`,
// and the word is refused.
std::optional<double> ParseNumber(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    double value = 0;
    const char* first = word.text.data();
    const char* last = first + word.text.size();
    // from_chars takes a leading minus but no plus. A lone + leaves an empty range, which
    // from_chars reports as an error.
    if (*first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars also reads inf and nan, so the finite check is what keeps them out of commands.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Works like ParseNumber but for 32-bit whole numbers: 1.5 stops at the point and is refused, and
// 2147483648 is refused as out of range instead of wrapping.
std::optional<std::int32_t> ParseInteger(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* first = word.text.data();
    const char* last = first + word.text.size();
    if (*first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

// Compares the text and not a value, so 01 and true are refused.
std::optional<bool> ParseZeroOne(const Word& word) {
    if (word.quoted) return std::nullopt;
    if (word.text == "0") return false;
    if (word.text == "1") return true;
    return std::nullopt;
}

std::optional<bool> ParseOnOff(const Word& word) {
    if (word.quoted) return std::nullopt;
    if (word.text == "on") return true;
    if (word.text == "off") return false;
    return std::nullopt;
}

// A quoted word never matches a keyword, even when its text is the same.
bool IsOneOf(const Word& word, std::initializer_list<std::string_view> names) {
    if (word.quoted) return false;
    for (const std::string_view name : names) {
        if (word.text == name) return true;
    }
    return false;
}

// Good for one Parse call only, because the handlers append to the vectors of `command_` and a
// second call would add to what the first left. The word list must not be empty, since Parse reads
// the first word unchecked.
class Parser {
  public:
    explicit Parser(std::vector<Word> words) : words_(std::move(words)) {}

    std::variant<DriverCommand, DriverParseError> Parse() {
        const std::string& verb = words_[0].text;
        // Refuses the verb even when its text names a command: "show" in quotes is an error.
        if (words_[0].quoted) return Fail("a command starts with a bare word");
        if (verb == "startup") return NoArguments(Kind::Startup);
        if (verb == "show") return NoArguments(Kind::Show);
        if (verb == "hide") return NoArguments(Kind::Hide);
        if (verb == "shutdown") return NoArguments(Kind::Shutdown);
        if (verb == "release") return NoArguments(Kind::Release);
        if (verb == "playback") return NoArguments(Kind::Playback);
        if (verb == "dump") return NoArguments(Kind::Dump);
        if (verb == "move") return Move();
        if (verb == "get") return Get();
        if (verb == "set") return Set();
        if (verb == "navenabled") return SetEnabled(Kind::SetNavEnabled);
        if (verb == "toolbarenabled") return SetEnabled(Kind::SetToolbarEnabled);
        if (verb == "navenabled?") return QueryEnabled(Kind::QueryNavEnabled);
        if (verb == "toolbarenabled?") return QueryEnabled(Kind::QueryToolbarEnabled);
        if (verb == "press") return PanelButton(Kind::Press);
        if (verb == "focus") return PanelButton(Kind::Focus);
        if (verb == "blur") return PanelButton(Kind::Blur);
        if (verb == "click") return Click();
        if (verb == "mic") return Switch(Kind::Mic);
        if (verb == "srmode") return Switch(Kind::SrMode);
        if (verb == "recmode") return Switch(Kind::RecMode);
        if (verb == "sr") return Recognizer();
        if (verb == "say") return FileArgument(Kind::Say);
        if (verb == "screenshot") return FileArgument(Kind::Screenshot);
        if (verb == "video") return Video();
        if (verb == "wait") return Wait();
        if (verb == "expect") return Expect();
        return Fail("unknown command " + JsonQuote(verb));
    }

  private:
    using Result = std::variant<DriverCommand, DriverParseError>;

    static Result Fail(std::string message) { return DriverParseError{std::move(message)}; }

    Result Usage(std::string_view usage) const { return Fail("usage: " + std::string(usage)); }

    // Copies the command into the result, so a handler has to fill `command_` completely before it
    // returns this.
    Result Done() const { return command_; }

    Result NoArguments(Kind kind) {
        if (words_.size() != 1) return Usage(words_[0].text);
        command_.kind = kind;
        return Done();
    }

    Result Move() {
        // Two to five words mean one to four numbers, in the order L, T, W, H. How many were given
        // shows only in the length of `numbers`: move 10 20 leaves {10, 20}. If a later word is
        // bad, the numbers already stored are dropped along with the Parser.
        if (words_.size() < 2 || words_.size() > 5) return Usage("move L [T [W [H]]]");
        for (std::size_t i = 1; i < words_.size(); ++i) {
            const auto value = ParseNumber(words_[i]);
            if (!value) return Fail("not a number: " + JsonQuote(words_[i].text));
            command_.numbers.push_back(*value);
        }
        command_.kind = Kind::Move;
        return Done();
    }

    Result Get() {
        if (words_.size() != 2 || !IsOneOf(words_[1], {"left", "top", "width", "height", "id"})) {
            return Usage("get left|top|width|height|id");
        }
        command_.kind = Kind::Get;
        command_.name = words_[1].text;
        return Done();
    }

    Result Set() {
        // The id that get accepts is not in this list, so set id 5 is answered with the usage
        // text.
        if (words_.size() != 3 || !IsOneOf(words_[1], {"left", "top", "width", "height"})) {
            return Usage("set left|top|width|height V");
        }
        const auto value = ParseNumber(words_[2]);
        if (!value) return Fail("not a number: " + JsonQuote(words_[2].text));
        command_.kind = Kind::Set;
        command_.name = words_[1].text;
        command_.numbers.push_back(*value);
        return Done();
    }

    // Serves two verbs, so the usage text is built from the verb as typed. NAME is passed on
    // unchecked, quoted or not, and an unknown name is not noticed here.
    Result SetEnabled(Kind kind) {
        if (words_.size() != 3) return Usage(words_[0].text + " NAME 0|1");
        const auto flag = ParseZeroOne(words_[2]);
        if (!flag) return Usage(words_[0].text + " NAME 0|1");
        command_.kind = kind;
        command_.name = words_[1].text;
        command_.flag = *flag;
        return Done();
    }

    Result QueryEnabled(Kind kind) {
        if (words_.size() != 2) return Usage(words_[0].text + " NAME");
        command_.kind = kind;
        command_.name = words_[1].text;
        return Done();
    }

    Result PanelButton(Kind kind) {
        // The panel has to be one of the three bare keywords, but the button's name is taken as it
        // comes.
        if (words_.size() != 3 || !IsOneOf(words_[1], {"background", "nav", "toolbar"})) {
            return Usage(words_[0].text + " background|nav|toolbar NAME");
        }
        command_.kind = kind;
        command_.panel = words_[1].text;
        command_.name = words_[2].text;
        return Done();
    }

    Result Click() {
        if (words_.size() == 2 && IsOneOf(words_[1], {"question"})) {
            command_.kind = Kind::ClickQuestion;
            return Done();
        }
        if (words_.size() == 3 && IsOneOf(words_[1], {"answer"})) {
            const auto index = ParseInteger(words_[2]);
            // Indexes count from 0, so click answer 0 passes and -1 does not. There is no upper
            // limit here, because the parser does not know how many answers are on show.
            if (!index || *index < 0)
                return Fail("not an answer index: " + JsonQuote(words_[2].text));
            command_.kind = Kind::ClickAnswer;
            command_.integers.push_back(*index);
            return Done();
        }
        return Usage("click question | click answer I");
    }

    Result Switch(Kind kind) {
        // The size test comes first so that a missing argument is never read; a wrong count and a
        // wrong word then end in the same usage message.
        const auto on = words_.size() == 2 ? ParseOnOff(words_[1]) : std::nullopt;
        if (!on) return Usage(words_[0].text + " on|off");
        command_.kind = kind;
        command_.flag = *on;
        return Done();
    }

    Result Recognizer() {
        static constexpr std::string_view kUsage =
            "sr speechstarted | sr audiolevel V | sr recordingfinished STATUS REASON | "
            "sr result STATUS TEXT | sr playbackfinished | sr connect 0|1 | sr hear TEXT";
        // The event name has to be bare, like the verb. Each test below pairs a name with its
        // exact word count, so a known event with too few or too many words drops through to the
        // usage text at the end.
        if (words_.size() < 2 || words_[1].quoted) return Usage(kUsage);
        const std::string& event = words_[1].text;
        if (event == "speechstarted" && words_.size() == 2) {
            command_.kind = Kind::SrSpeechStarted;
            return Done();
        }
        if (event == "playbackfinished" && words_.size() == 2) {
            command_.kind = Kind::SrPlaybackFinished;
            return Done();
        }
        if (event == "audiolevel" && words_.size() == 3) {
            return Integers(Kind::SrAudioLevel, 2);
        }
        if (event == "recordingfinished" && words_.size() == 4) {
            return Integers(Kind::SrRecordingFinished, 2);
        }
        if (event == "result" && words_.size() == 4) {
            // This event mixes a number and a text, so it cannot go through Integers: sr result 0
            // "good morning" stores 0 in `integers` and good morning in `name`.
            const auto status = ParseInteger(words_[2]);
            if (!status) return Fail("not a whole number: " + JsonQuote(words_[2].text));
            command_.kind = Kind::SrResult;
            command_.integers.push_back(*status);
            command_.name = words_[3].text;
            return Done();
        }
        if (event == "hear" && words_.size() == 3) {
            command_.kind = Kind::SrHear;
            command_.name = words_[2].text;
            return Done();
        }
        if (event == "connect" && words_.size() == 3) {
            const auto flag = ParseZeroOne(words_[2]);
            if (!flag) return Usage(kUsage);
            command_.kind = Kind::SrConnectResult;
            command_.flag = *flag;
            return Done();
        }
        return Usage(kUsage);
    }

    // The words from `first` on are whole numbers.
    Result Integers(Kind kind, std::size_t first) {
        // The caller has already checked the word count, so the loop only has to check that each
        // word is a whole number. With `first` at 2, sr recordingfinished 1 2 gives `integers` {1,
        // 2} in the order typed.
        for (std::size_t i = first; i < words_.size(); ++i) {
            const auto value = ParseInteger(words_[i]);
            if (!value) return Fail("not a whole number: " + JsonQuote(words_[i].text));
            command_.integers.push_back(*value);
        }
        command_.kind = kind;
        return Done();
    }

    Result FileArgument(Kind kind) {
        // An empty name can only arrive as a quoted "" and is refused here, unlike the empty NAME
        // that SetEnabled lets through.
        if (words_.size() != 2 || words_[1].text.empty()) return Usage(words_[0].text + " FILE");
        command_.kind = kind;
        command_.name = words_[1].text;
        return Done();
    }

    Result Video() {
        if (words_.size() != 2 || !IsOneOf(words_[1], {"end"})) return Usage("video end");
        command_.kind = Kind::VideoEnd;
        return Done();
    }

    Result Wait() {
        const auto ms = words_.size() == 2 ? ParseInteger(words_[1]) : std::nullopt;
        // The delay is held in 32 bits, so the longest wait is 2147483647 ms; anything above fails
        // in ParseInteger and gets this usage text too.
        if (!ms || *ms < 0) return Usage("wait MS (a whole number of milliseconds, 0 or more)");
        command_.kind = Kind::Wait;
        command_.integers.push_back(*ms);
        return Done();
    }

    Result Expect() {
        static constexpr std::string_view kUsage =
            "expect PATH VALUE (VALUE: \"text\", a number, true or false)";
        // PATH must be bare and VALUE is a single word, so a text with blanks in it has to be
        // quoted.
        if (words_.size() != 3 || words_[1].quoted || words_[1].text.empty()) return Usage(kUsage);
        const Word& wanted = words_[2];
        if (wanted.quoted) {
            // The value is kept as JSON text, and quoting it again keeps its type: "5" is stored
            // with its quotes and stays a string, while a bare 5 stays a number.
            command_.value = JsonQuote(wanted.text);
        } else if (wanted.text == "true" || wanted.text == "false" || ParseNumber(wanted)) {
            // ParseNumber served only as a test; the text is stored as typed, so 1.0 does not
            // become 1.
            command_.value = wanted.text;
        } else {
            return Usage(kUsage);
        }
        command_.kind = Kind::Expect;
        command_.name = words_[1].text;
        return Done();
    }

    std::vector<Word> words_;
    // Starts out with default values, and a field that the chosen handler does not fill keeps its
    // default.
    DriverCommand command_;
};

}  // namespace

// Looks for blank and comment lines before splitting, so a stray quote in a comment cannot make it
// an error. Only a # at the start counts: wait 5 # pause has four words and is answered with the
// usage of wait.
std::variant<DriverCommand, DriverParseError> ParseDriverCommand(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') return DriverCommand{};
    std::string error;
    auto words = SplitWords(line, error);
    if (!words) return DriverParseError{error};
    // The line has a non-blank character at this point, so a successful split gives at least one
    // word, as Parser needs.
    return Parser(std::move(*words)).Parse();
}

}  // namespace drillbook::host
