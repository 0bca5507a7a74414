// How long after a recording's end the voice comparison is on the screen: from the call that
// asks for it to the end of the widget's first paint of the result, for a 3 s answer against
// a model answer of the sample lesson, offscreen. Each model is analysed once and kept for
// the next answer to the same question; both cases are measured: an answer to a question
// whose model has not been analysed yet, and another answer to the same question. Prints the
// median and the 90th percentile of each, and the first comparison, asked for half a second
// after the view was made, as at the end of a learner's first short answer (the view is made
// as the learner starts speaking, and loads the voice module then).
// In recognition mode the verdict follows at once and its sounds hold the interface thread,
// so the screen has the comparison drawn first (DrawWhenReady): that case is timed to the end
// of the paint too, with the time the verdict waited for it.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtVoiceComparison.h"

namespace {

using drillbook::ControlLayout;
using drillbook::platform::QtVoiceComparison;
using drillbook::platform::VoiceComparisonWidget;

constexpr int kRuns = 40;

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// Milliseconds from Compare to the end of the paint that shows its result.
double TimeComparison(QtVoiceComparison& control, const std::string& model,
                      const std::string& answer) {
    VoiceComparisonWidget& widget = *control.Widget();
    QEventLoop loop;
    const auto drawn = QObject::connect(&widget, &VoiceComparisonWidget::comparisonDrawn, &loop,
                                        &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    control.Compare(model, answer, "at the ticket office");
    loop.exec();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(drawn);
    return ms;
}

// As TimeComparison, with the verdict coming at once: milliseconds to the end of the paint,
// and those of them that DrawWhenReady waited.
std::pair<double, double> TimeBeforeVerdict(QtVoiceComparison& control, const std::string& model,
                                            const std::string& answer) {
    bool drawn = false;
    const auto painted = QObject::connect(control.Widget(), &VoiceComparisonWidget::comparisonDrawn,
                                          [&] { drawn = true; });
    QElapsedTimer clock;
    clock.start();
    control.Compare(model, answer, "at the ticket office");
    const qint64 asked = clock.nsecsElapsed();
    control.DrawWhenReady();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double waited = static_cast<double>(clock.nsecsElapsed() - asked) / 1e6;
    QObject::disconnect(painted);
    if (!drawn) {
        std::fprintf(stderr, "the comparison was not drawn before the verdict\n");
        std::exit(1);
    }
    // The delivery posted for it finds it taken.
    QCoreApplication::processEvents();
    return {ms, waited};
}

void Report(const char* what, const std::vector<double>& ms) {
    std::printf("%-44s median %6.1f ms   90th percentile %6.1f ms   (%zu runs)\n", what,
                Percentile(ms, 0.5), Percentile(ms, 0.9), ms.size());
}

constexpr double kGoalMs = 100.0;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int runs = quick ? 2 : kRuns;

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("bench-voice-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    // A 3 s answer at the recogniser's 16 kHz, with the silence a capture starts and ends with.
    const std::string answer = (scratch / "answer.wav").string();
    const std::string said = (scratch / "said.wav").string();
    const std::string command = "espeak-ng -v en-us -s 110 -w '" + said +
                                "' 'at the ticket office, please' && sox '" + said +
                                "' -r 16000 '" + answer + "' pad 0.4 0.6";
    if (std::system(command.c_str()) != 0) return 1;
    const std::string model = DRILLBOOK_SAMPLE_LESSON "/audio/s1q1a1.wav";

    QWidget form;
    form.resize(640, 480);
    QtVoiceComparison control(&form, ControlLayout("VoiceView", 300, 5130, 5100, 1020), 15.0, 15.0);
    form.show();
    QEventLoop answering;
    QTimer::singleShot(500, &answering, &QEventLoop::quit);
    answering.exec();

    std::printf("first comparison, 0.5 s after the view was made %6.1f ms\n",
                TimeComparison(control, model, answer));
    std::vector<double> sameQuestion;
    for (int i = 0; i < runs; ++i) sameQuestion.push_back(TimeComparison(control, model, answer));
    std::vector<double> newQuestion;
    for (int i = 0; i < runs; ++i) {
        // Another file name: the model is analysed again.
        const std::string fresh = (scratch / ("model" + std::to_string(i) + ".wav")).string();
        std::filesystem::copy_file(model, fresh);
        newQuestion.push_back(TimeComparison(control, fresh, answer));
    }
    std::vector<double> beforeVerdict;
    std::vector<double> verdictWaited;
    for (int i = 0; i < runs; ++i) {
        const std::string fresh = (scratch / ("heard" + std::to_string(i) + ".wav")).string();
        std::filesystem::copy_file(model, fresh);
        const auto [ms, waited] = TimeBeforeVerdict(control, fresh, answer);
        beforeVerdict.push_back(ms);
        verdictWaited.push_back(waited);
    }
    Report("another answer to the same question", sameQuestion);
    Report("an answer to a new question", newQuestion);
    Report("recognition mode, new question: drawn", beforeVerdict);
    Report("recognition mode: the verdict waited", verdictWaited);
    const double worst = Percentile(newQuestion, 0.9);
    std::printf(
        "Voice comparison (3 s answer, new question): recording's end to drawn %.1f ms "
        "median, %.1f ms 90th percentile = %.2fx the goal of %.0f ms\n",
        Percentile(newQuestion, 0.5), worst, worst / kGoalMs, kGoalMs);
    std::filesystem::remove_all(scratch);
    return 0;
}
