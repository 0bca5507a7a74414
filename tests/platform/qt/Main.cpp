#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/AccessibleControls.h"

namespace {

// Controls leave their widgets' deletion to the event loop, which the tests do not run: the
// widgets go after each test.
class DeleteLaterWidgets : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Qt Multimedia's GStreamer backend keeps state for the whole process. Its allocations are
// suppressed by library (tests/lsan.supp), which needs the whole stack of each allocation:
// the fast unwinder stops at the first library built without frame pointers.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif

// The widgets need one application object for the whole run; without a platform named, they
// run on the offscreen one (also while the test runner lists the tests).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the control factory does before it makes any control: a widget's accessible object is
    // made once, when first asked for.
    drillbook::platform::InstallAccessibleControls();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeleteLaterWidgets);
    return RUN_ALL_TESTS();
}
