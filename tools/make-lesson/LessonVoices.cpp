/*
 * Chooses the voice names for a lesson's questions, answers and feedback. ChooseVoices settles the
 * fallback first, since VoiceOf needs it for the questions and the answers, and the feedback last,
 * since it may follow the questions. A voice asked for by name must exist, so Check passes the
 * failure on; one derived from a locale may be missing, which only leaves a note.
 */
#include "LessonVoices.h"

#include <cctype>
#include <stdexcept>

namespace drillbook::maker {
namespace {

// The espeak-ng voice of a locale ("en_US" is "en-us").
std::string VoiceOfLocale(std::string locale) {
    for (char& c : locale) {
        c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return locale;
}

void Check(SpeechSynthesizer& speech, const std::string& voice, const std::string& option) {
    try {
        speech.SetVoice(voice);
    } catch (const std::runtime_error& failure) {
        // The option goes in front so that the message tells which of several voices failed.
        throw std::runtime_error(option + " " + voice + ": " + failure.what());
    }
}

std::string VoiceOf(const std::string& own, const std::string& option, const std::string& locale,
                    const std::string& part, const std::string& fallback, SpeechSynthesizer& speech,
                    std::vector<std::string>& notes) {
    if (!own.empty()) {
        Check(speech, own, option);
        return own;
    }
    if (!locale.empty()) {
        try {
            // SetVoice serves as the test: its exception means the fallback is used. The language
            // goes before --speak: with --speak en-us and answers in de_DE, de-de is tried first.
            speech.SetVoice(VoiceOfLocale(locale));
            return VoiceOfLocale(locale);
        } catch (const std::runtime_error&) {
            notes.push_back("espeak-ng has no voice for the " + part + "' language \"" + locale +
                            "\": " + fallback + " reads them (" + option + " chooses another)");
        }
    }
    return fallback;
}

}  // namespace

LessonVoices ChooseVoices(const VoiceRequest& request, SpeechSynthesizer& speech,
                          std::vector<std::string>& notes) {
    // One voice is enough to give all parts one: with just --answer-voice, the questions and the
    // feedback still get theirs from the locale or en-us.
    if (!request.AnyVoice()) return {};
    const std::string fallback = request.everything.empty() ? "en-us" : request.everything;
    if (!request.everything.empty()) Check(speech, request.everything, "--speak");
    LessonVoices voices;
    voices.questions = VoiceOf(request.questions, "--question-voice", request.questionLocale,
                               "questions", fallback, speech, notes);
    voices.answers = VoiceOf(request.answers, "--answer-voice", request.answerLocale, "answers",
                             fallback, speech, notes);
    voices.feedback = request.feedback.empty() ? voices.questions : request.feedback;
    if (!request.feedback.empty()) Check(speech, request.feedback, "--feedback-voice");
    return voices;
}

}  // namespace drillbook::maker
