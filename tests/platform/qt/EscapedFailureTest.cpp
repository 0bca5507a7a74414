// A failure that a handler of the screen lets through stops at the control that raised the
// event: it is reported on standard error and to a listening driver, and the event loop and the
// control go on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "platform/qt/DriverTrace.h"
#include "platform/qt/QtChoiceButton.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtTimer.h"
#include "support/Errors.h"

namespace drillbook::platform {
namespace {

using namespace testing;

// Collects the driver's trace and the standard error output for the length of a test.
class EscapedFailureTest : public ::testing::Test {
  protected:
    EscapedFailureTest() {
        DriverTrace::SetSink([this](const std::string& line) { trace.push_back(line); });
        ::testing::internal::CaptureStderr();
    }
    ~EscapedFailureTest() override {
        if (!stderrTaken_) ::testing::internal::GetCapturedStderr();
        DriverTrace::SetSink(nullptr);
    }
    // The lines of standard error that the component wrote; Qt's own warnings left out.
    std::vector<std::string> ComponentStderr() {
        stderrTaken_ = true;
        std::istringstream in(::testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("drillbook: ")) lines.push_back(line);
        }
        return lines;
    }

    std::vector<std::string> trace;

  private:
    bool stderrTaken_ = false;
};

struct ThrownRow {
    const char* name;
    std::function<void()> fail;
    const char* what;  // as reported
};

void PrintTo(const ThrownRow& row, std::ostream* out) { *out << row.name; }

class ClickThatFailsTest : public EscapedFailureTest,
                           public ::testing::WithParamInterface<ThrownRow> {};

TEST_P(ClickThatFailsTest, IsReportedAndTheNextClickStillReachesTheHandler) {
    QtFormWindow form(ControlLayout("frmDrillbook", 0, 0, 4500, 3000), 15, 15);
    QtChoiceButton button(form.Widget(), ControlLayout("btnAnswer(2)", 900, 600, 1800, 600), 15,
                          15);
    form.SetVisible(true);
    button.SetClickable(true);
    int clicks = 0;
    button.events.Click = [&] {
        ++clicks;
        GetParam().fail();
    };

    Click(*button.Widget(), {60, 20});
    Click(*button.Widget(), {60, 20});

    const std::string report = std::string("in btnAnswer(2).Click: ") + GetParam().what;
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ComponentStderr(), std::vector<std::string>(2, "drillbook: error " + report));
    EXPECT_EQ(trace, std::vector<std::string>(2, "error " + report));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClickThatFailsTest,
    ::testing::Values(
        ThrownRow{"AnIndexOutsideItsList", [] { throw SubscriptError(); }, "Invalid subscript."},
        ThrownRow{"AnyStandardException", [] { throw std::logic_error("no such answer"); },
                  "no such answer"},
        ThrownRow{"AnExceptionOfAnotherType", [] { throw 42; }, "an exception of unknown type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EscapedFailureTest, ATimerTickThatFailsLeavesTheEventLoopRunning) {
    QObject owner;
    QtTimer timer(&owner, TimerLayout{"tmrAnswer", 1, false});
    int ticks = 0;
    timer.events.Timer = [&] {
        ++ticks;
        throw Failure("the answer button has gone");
    };

    // Two ticks, each from Qt's own event loop: the first one's failure did not end it.
    for (int expected = 1; expected <= 2; ++expected) {
        timer.SetEnabled(true);
        const QDeadlineTimer deadline(5000);
        while (ticks < expected && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(trace,
              std::vector<std::string>(2, "error in tmrAnswer.Timer: the answer button has gone"));
    EXPECT_EQ(ComponentStderr(),
              std::vector<std::string>(
                  2, "drillbook: error in tmrAnswer.Timer: the answer button has gone"));
}

}  // namespace
}  // namespace drillbook::platform
