// A stand-in component for the host's own tests: a tool object with a plain window that
// makes the manager calls, trace lines and message boxes a test asks for through its
// settings, so the host's manager, window and driver protocol are checked without the real
// screen.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QWidget>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <drillbook/DrillbookComponent.h>
#include <drillbook/tool/IToolTalk.h>
#include <drillbook/tool/ToolManager.h>

namespace {

using drillbook::IToolTalk;
using drillbook::ToolManager;

// Shared by the whole component and null until the host sets a sink; lines traced before that are
// dropped.
void (*g_sink)(const char*, void*) = nullptr;
void* g_context = nullptr;

void Trace(const std::string& line) {
    if (g_sink) g_sink(line.c_str(), g_context);
}

class FakeTool : public IToolTalk {
  public:
    // Fetches the settings before anything else, because the later calls depend on them, and asks
    // for the Temp folder only when there are settings. A missing collection is reported but still
    // returns true, so the tool stays usable.
    bool IToolTalk_Init(ToolManager* mgr, const std::string& toolId,
                        drillbook::WindowHandle parent) override {
        mgr_ = mgr;
        id_ = toolId;
        settings_ = mgr_->GetSettings(this);
        auto* host = static_cast<QWidget*>(parent);
        auto* area = host->findChild<QMdiArea*>("MDIClient");
        window_ = std::make_unique<QWidget>();
        window_->setObjectName("frmDrillbook");
        window_->resize(200, 100);
        // Hiding the subwindow keeps the tool out of sight until Show. The subwindow becomes the
        // Qt parent of a widget that window_ also owns, so the tool must be destroyed before the
        // host's window. Without an MDI area the widget stays a top-level window.
        if (area) area->addSubWindow(window_.get())->hide();
        if (!settings_) {
            mgr_->ReportError(this, 0, "Empty Collection");
        } else if (auto temp = mgr_->GetToolFolder(id_, "Temp"); !temp.empty()) {
            Trace("temp " + temp);
        }
        return true;
    }
    void IToolTalk_Startup() override {
        const auto rules = mgr_->GetRules(this);
        // Null and empty rules count the same: error 11 is reported and the window is not shown.
        if (!rules || rules->empty()) {
            mgr_->ReportError(this, 11, "Missing Rules");
            return;
        }
        IToolTalk_Show();
    }
    void IToolTalk_Shutdown() override { mgr_->ToolShutDown(this); }
    void IToolTalk_Show() override {
        // In an MDI area the parent is the subwindow that Init hid; a child is visible only once
        // its parent is shown too.
        if (window_->parentWidget()) window_->parentWidget()->show();
        window_->show();
        // Nothing is put between path and file name, so the audio path has to end in a slash, as
        // in "audio/hello.wav".
        Trace("play \"" + mgr_->GetAudioPath(this) + "hello.wav\"");
        if (const auto help = Setting("help")) mgr_->ResourceCommand("Help", 1, *help);
        mgr_->ResourceCommand("Culture Tips", 0, std::nullopt);
        if (const auto page = Setting("open")) mgr_->ResourceCommand("Culture Tips", 2, *page);
        if (const auto text = Setting("messagebox")) {
            QMessageBox box(QMessageBox::NoIcon, "Drillbook", QString::fromStdString(*text),
                            QMessageBox::Ok);
            // Runs a nested event loop and returns only once the box is dismissed, so the line
            // traced after it proves the dismissal.
            box.exec();
            Trace("messagebox closed");
        }
    }
    void IToolTalk_Hide() override { window_->hide(); }
    void IToolTalk_Move(float left, std::optional<float> top, std::optional<float> width,
                        std::optional<float> height) override {
        left_ = left;
        // An absent argument keeps the old value: a move with only a left of 1440 leaves the
        // height at 1500.
        top_ = top.value_or(top_);
        width_ = width.value_or(width_);
        height_ = height.value_or(height_);
    }
    void IToolTalk_SetNavEnabled(const std::string& name, bool value) override {
        nav_[name] = value;
    }
    // A name that was never set reads as false, and the lookup adds it to the map.
    bool IToolTalk_NavEnabled(const std::string& name) override { return nav_[name]; }
    void IToolTalk_SetToolbarEnabled(const std::string& name, bool value) override {
        // Setting Exit, to either value, calls back into the manager before the value is stored,
        // which lets a test see a manager call made in the middle of a command.
        if (name == "Exit") mgr_->ToolbarCommand(this, name);
        toolbar_[name] = value;
    }
    bool IToolTalk_ToolbarEnabled(const std::string& name) override { return toolbar_[name]; }
    std::string IToolTalk_ID() const override { return id_; }
    float IToolTalk_Left() override { return left_; }
    void IToolTalk_SetLeft(float value) override { left_ = value; }
    float IToolTalk_Top() override { return top_; }
    void IToolTalk_SetTop(float value) override { top_ = value; }
    float IToolTalk_Width() override { return width_; }
    void IToolTalk_SetWidth(float value) override {
        // Thrown before the assignment, so the old width survives; the text is what the driver
        // prints after "error".
        if (value < 0) throw std::runtime_error("a negative width");
        width_ = value;
    }
    float IToolTalk_Height() override { return height_; }
    void IToolTalk_SetHeight(float value) override { height_ = value; }

  private:
    std::optional<std::string> Setting(const std::string& key) const {
        return settings_ ? settings_->Item(key) : std::nullopt;
    }

    ToolManager* mgr_ = nullptr;
    std::string id_;
    std::shared_ptr<const drillbook::SettingsCollection> settings_;
    std::unique_ptr<QWidget> window_;
    // The starting width and height are what a test reads back before it sets anything.
    float left_ = 0, top_ = 0, width_ = 3000, height_ = 1500;
    std::map<std::string, bool> nav_, toolbar_;
};

}  // namespace

extern "C" {
// FAKE_MAJOR_VERSION and FAKE_INTERFACE_VERSION, when defined, stand for a component of another
// major version or built for another interface.
#if defined(FAKE_MAJOR_VERSION) || defined(FAKE_INTERFACE_VERSION)
#define FAKE_OTHER_VERSION 1
#endif
#ifndef FAKE_MAJOR_VERSION
#define FAKE_MAJOR_VERSION DRILLBOOK_VERSION_MAJOR
#endif
#ifndef FAKE_INTERFACE_VERSION
#define FAKE_INTERFACE_VERSION DRILLBOOK_INTERFACE_VERSION
#endif
// The static object keeps the returned pointer valid after the call.
DRILLBOOK_EXPORT const drillbook_version_info* drillbook_version() {
    static const drillbook_version_info info{FAKE_MAJOR_VERSION, DRILLBOOK_VERSION_MINOR,
                                             DRILLBOOK_VERSION_PATCH, FAKE_INTERFACE_VERSION,
                                             "fake"};
    return &info;
}
DRILLBOOK_EXPORT IToolTalk* drillbook_create_tool() {
#ifdef FAKE_OTHER_VERSION
    // A host must never come this far with a component of another version.
    std::abort();
#endif
    return new FakeTool();
}
// The tool is deleted in the module that allocated it with new.
DRILLBOOK_EXPORT void drillbook_release_tool(IToolTalk* tool) { delete tool; }
// The context is handed back unchanged with each line; a null sink turns tracing off.
DRILLBOOK_EXPORT void drillbook_set_event_sink(void (*sink)(const char*, void*), void* context) {
    g_sink = sink;
    g_context = context;
}
}
