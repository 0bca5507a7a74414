#include "platform/qt/VideoBackend.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <iostream>

namespace drillbook::platform {
namespace {

// The folder of the object this code is linked into: the component, or a program that links
// the platform layer itself.
QString OwnFolder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&OwnFolder), &info) != 0 && info.dli_fname &&
        info.dli_fname[0] != '\0') {
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    }
    return QCoreApplication::applicationDirPath();
}

// Looked up once: the module stays loaded for the process's life, as the objects it makes may.
VideoBackendEntry Entry() {
    static const VideoBackendEntry entry = []() -> VideoBackendEntry {
        const QString path =
            QDir(OwnFolder()).filePath(QString(kVideoModuleFolder) + '/' + kVideoModuleName);
        void* module =
            ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) {
            const char* why = ::dlerror();
            std::cerr << "drillbook: cannot load the video module: " << (why ? why : "") << '\n';
            return nullptr;
        }
        auto* found = reinterpret_cast<VideoBackendEntry>(::dlsym(module, kVideoBackendEntry));
        if (!found) {
            std::cerr << "drillbook: " << path.toStdString() << " has no " << kVideoBackendEntry
                      << '\n';
        }
        return found;
    }();
    return entry;
}

}  // namespace

std::unique_ptr<VideoBackend> LoadVideoBackend(QWidget& owner, const VideoBackendEvents& events) {
    const VideoBackendEntry entry = Entry();
    if (!entry) return nullptr;
    return std::unique_ptr<VideoBackend>(entry(&owner, &events));
}

}  // namespace drillbook::platform
