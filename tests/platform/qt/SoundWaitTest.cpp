// The wait for a sound that holds the exercise back: the window's own events are handled while
// the sound plays, and nothing of the exercise (its timers, the sockets it reads, its controls'
// events, a person's input) runs until it has ended.
#include "platform/qt/SoundWait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "QtTestSupport.h"
#include "platform/qt/GuardedRaise.h"

namespace drillbook::platform {
namespace {

// A window that counts its paints and the keys it is given.
class CountingWindow : public QWidget {
  public:
    std::atomic<int> paints{0};
    std::atomic<int> keys{0};

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Waits, on the calling thread, until `done` holds; false when it did not within 20 s.
template <typename Done>
bool WaitFor(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs the event loop until `done` holds; false when it did not within 20 s.
template <typename Done>
bool PumpUntil(Done done) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class SoundWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(::pipe(pipe_), 0);
        window.resize(120, 80);
        window.show();
        ASSERT_TRUE(PumpUntil([this] { return window.paints > 0; }));
        // Its timer has fallen due and a socket it reads has data waiting when the sound
        // starts.
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
        timer.start(0);
        ASSERT_EQ(::write(pipe_[1], "x", 1), 1);
        notifier = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            if (::read(pipe_[0], &byte, 1) == 1) ++reads;
        });
    }
    void TearDown() override {
        notifier.reset();
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }

    // What of the exercise has run so far.
    struct Ran {
        int ticks;
        int reads;
        int raised;
        int keys;
        bool operator==(const Ran&) const = default;
        friend void PrintTo(const Ran& ran, std::ostream* os) {
            *os << "ticks " << ran.ticks << ", reads " << ran.reads << ", raised " << ran.raised
                << ", keys " << ran.keys;
        }
    };
    Ran SoFar() const { return {ticks, reads, raisedCount, window.keys}; }

    CountingWindow window;
    QTimer timer;
    std::unique_ptr<QSocketNotifier> notifier;
    std::atomic<int> ticks{0};
    std::atomic<int> reads{0};
    std::atomic<int> raisedCount{0};
    std::vector<int> raised;
    const std::function<void(int)> handler = [this](int n) {
        raised.push_back(n);
        ++raisedCount;
    };
    SoundWait wait;

  private:
    int pipe_[2] = {-1, -1};
};

TEST_F(SoundWaitTest, TheWindowPaintsWhileNothingOfTheExerciseRunsUntilTheSoundEnds) {
    const int paintsBefore = window.paints;
    Ran during{-1, -1, -1, -1};
    bool painted = false;
    wait.Run([&] {
        // Come while the sound plays: two events of a control, a result for a control to show,
        // a paint, a key typed.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                GuardedRaise("SR", "RecognitionResult", handler, 1);
                GuardedRaise("SR", "RecognitionResult", handler, 2);
                SoundWait::RunOrHold([&] { handler(3); });
                window.update();
                testing::PressKey(window, Qt::Key_A);
            },
            Qt::QueuedConnection);
        painted = WaitFor([&] { return window.paints > paintsBefore; });
        during = SoFar();
    });
    EXPECT_TRUE(painted) << "the window was not repainted while the sound played";
    EXPECT_EQ(during, (Ran{0, 0, 0, 0}));
    EXPECT_EQ(SoFar(), (Ran{0, 0, 0, 0})) << "something ran before the sound's caller went on";

    // Once the caller returns to the event loop: the timer ticks, the socket is read, the
    // controls' events come in their order; the key typed during the sound is gone.
    EXPECT_TRUE(PumpUntil([&] { return ticks == 1 && reads == 1 && raisedCount == 3; }))
        << "ticks " << ticks << ", reads " << reads << ", raised " << raisedCount;
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(window.keys, 0);
}

TEST_F(SoundWaitTest, AFailureOfTheSoundReachesItsCallerAfterTheWait) {
    EXPECT_THROW(wait.Run([] { throw std::runtime_error("no device"); }), std::runtime_error);
    EXPECT_FALSE(SoundWait::Holding());
    // The wait is over: a control's event runs at once again.
    GuardedRaise("SR", "RecognitionResult", handler, 3);
    EXPECT_EQ(raised, (std::vector<int>{3}));
}

}  // namespace
}  // namespace drillbook::platform
