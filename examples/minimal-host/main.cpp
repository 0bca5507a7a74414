// minimal-host LESSON_DIR [--screenshot FILE --quit-after MS]: a QMainWindow with a plain
// QMdiArea, a manager over one lesson folder, and the Drillbook component loaded by dlopen.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QTimer>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <drillbook/DrillbookComponent.h>
#include <drillbook/lessonfolder/LessonFileReaders.h>
#include <drillbook/lessonfolder/LessonTitle.h>
#include <drillbook/lessonfolder/PrivateFolder.h>
#include <drillbook/lessonfolder/StaleRecordings.h>
#include <drillbook/tool/IToolTalk.h>
#include <drillbook/tool/ToolManager.h>

#ifndef DRILLBOOK_COMPONENT_PATH
// Used when the build gives no path of its own; dlopen searches the loader's directories for a
// name that holds no slash.
#define DRILLBOOK_COMPONENT_PATH DRILLBOOK_COMPONENT_SONAME
#endif

namespace {

using namespace drillbook;

// A file that cannot be opened gives an empty string: the stream then yields no characters and the
// range ends at once.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Serves one lesson folder; prints what the tool tells it.
class Manager : public ToolManager {
  public:
    // The slash is added here once, so the getters below can simply append: "lessons/a" gives
    // "lessons/a/pictures/".
    explicit Manager(std::string folder) : folder_(std::move(folder) + "/") {}

    void ToolShutDown(IToolTalk*) override { std::puts("ToolShutDown"); }
    void ReportError(IToolTalk*, std::int32_t code, const std::string& message) override {
        std::printf("ReportError %d %s\n", code, message.c_str());
    }
    void ResourceCommand(const std::string& name, std::int32_t action,
                         const std::optional<std::string>& resource) override {
        std::printf("ResourceCommand %s %d %s\n", name.c_str(), action,
                    resource.value_or("").c_str());
    }
    // The file is read again on each call, so an edit made while the host runs shows up the next
    // time the tool asks. Warnings about the text go to standard output and do not stop the load.
    std::shared_ptr<const SettingsCollection> GetSettings(IToolTalk*) override {
        host::SettingsFileContents contents =
            host::ReadSettingsText(ReadFile(folder_ + "settings.ini"), "settings.ini");
        for (const std::string& warning : contents.warnings) std::puts(warning.c_str());
        return contents.settings;
    }
    std::shared_ptr<const RulesCollection> GetRules(IToolTalk*) override {
        return std::make_shared<RulesCollection>(
            host::ReadRulesText(ReadFile(folder_ + "rules.txt")));
    }
    void NavigateTo(IToolTalk*, const std::string& name) override {
        std::printf("NavigateTo %s\n", name.c_str());
        // The zero timer runs the quit from the event loop, after the tool's own call has
        // returned. It also covers a call made during startup, when a direct quit would be lost
        // because exec() has not begun.
        if (name == "Main Menu") QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    void ToolbarCommand(IToolTalk*, const std::string& name) override {
        std::printf("ToolbarCommand %s\n", name.c_str());
    }
    std::string GetPicturePath(IToolTalk*) override { return folder_ + "pictures/"; }
    std::string GetAudioPath(IToolTalk*) override { return folder_ + "audio/"; }
    std::string GetScriptPath(IToolTalk*) override { return folder_ + "scripts/"; }
    std::string GetSpeechPath(IToolTalk*) override { return folder_ + "speech/"; }
    // "Temp" must be private to the user (0700) and end with "/": PrivateTempFolder is both.
    std::string GetToolFolder(const std::string&, const std::string& kind) override {
        // Any kind other than "Temp" gets the lesson's animation folder, and the tool's name plays
        // no part in the choice.
        return kind == "Temp" ? host::PrivateTempFolder() : folder_ + "anim/";
    }

  private:
    std::string folder_;
};

// Function must be the exact pointer type of the entry point, as the cast checks nothing. A name
// that is not found gives a null pointer, which the caller has to test before calling.
template <typename Function>
Function Symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(::dlsym(library, name));
}

}  // namespace

int main(int argc, char** argv) {
    // QApplication takes out the options that Qt itself understands, so the arguments are read
    // from it afterwards and the lesson folder is at index 1 even when such an option precedes it.
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: minimal-host LESSON_DIR [--screenshot FILE --quit-after MS]\n");
        return 2;
    }
    const std::string lesson = args.at(1).toStdString();
    host::RemoveStaleRecordings();

    // RTLD_NOW makes an unresolved function fail here instead of at its first call, and
    // RTLD_NODELETE keeps the code mapped for objects that may still need it at exit.
    void* library = ::dlopen(DRILLBOOK_COMPONENT_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        std::fprintf(stderr, "minimal-host: %s\n", ::dlerror());
        return 2;
    }
    // Nothing else of a component of another version is safe to call.
    const auto version = Symbol<drillbook_version_fn>(library, "drillbook_version");
    // The null test must stay first, since the other two operands call the function. Major and
    // interface numbers have to match exactly; minor and patch are not compared.
    if (!version || version()->major != DRILLBOOK_VERSION_MAJOR ||
        version()->interface_version != DRILLBOOK_INTERFACE_VERSION) {
        std::fprintf(stderr, "minimal-host: %s is not a component of version %d, interface %d\n",
                     DRILLBOOK_COMPONENT_PATH, DRILLBOOK_VERSION_MAJOR,
                     DRILLBOOK_INTERFACE_VERSION);
        return 2;
    }
    const auto create = Symbol<drillbook_create_tool_fn>(library, "drillbook_create_tool");
    const auto release = Symbol<drillbook_release_tool_fn>(library, "drillbook_release_tool");
    if (!create || !release) {
        std::fprintf(stderr, "minimal-host: %s lacks its entry points\n", DRILLBOOK_COMPONENT_PATH);
        return 2;
    }

    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(host::LessonTitle(lesson)));
    window.setCentralWidget(new QMdiArea);
    window.resize(700, 560);
    window.show();

    Manager manager(lesson);
    // The object is freed by the library that allocated it, and a null result never reaches the
    // release function. Being declared after the window and the manager, the tool is destroyed
    // before both on an early return.
    std::unique_ptr<IToolTalk, drillbook_release_tool_fn> tool(create(), release);
    // The parent handle is the QWidget* of the window that holds the QMdiArea.
    if (!tool || !tool->IToolTalk_Init(&manager, "Drillbook", &window)) return 1;
    tool->IToolTalk_Startup();

    const int at = args.indexOf("--quit-after");
    // indexOf gives -1 for an option that is absent, and the second test makes sure a value
    // follows. With "minimal-host LESSON --quit-after 500", at is 2 and 3 < 4, so the timer is set
    // to 500 ms. A screenshot is taken only together with this option.
    if (at > 0 && at + 1 < args.size()) {
        const QString shot = args.indexOf("--screenshot") > 0
                                 ? args.at(args.indexOf("--screenshot") + 1)
                                 : QString();
        // The file name is captured by value because it goes out of scope before the timer fires;
        // the window outlives exec() and can be captured by reference.
        QTimer::singleShot(args.at(at + 1).toInt(), [&window, shot] {
            if (!shot.isEmpty()) window.grab().save(shot);
            QApplication::quit();
        });
    }
    const int status = QApplication::exec();
    // Shutdown and release come while the manager and the window still exist, since the tool was
    // given pointers to both.
    tool->IToolTalk_Shutdown();
    tool.reset();
    // Objects passed to deleteLater() are normally deleted by the running event loop. That loop
    // has ended, so their deletion is carried out here, before the window goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
