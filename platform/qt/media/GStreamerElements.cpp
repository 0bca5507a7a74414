#include "platform/qt/media/GStreamerElements.h"

#include <gst/gst.h>

#include <QByteArray>
#include <QtGlobal>

namespace drillbook::platform {

std::vector<std::string> MissingGStreamerElements(const std::vector<std::string>& elements) {
    // Qt takes the backend named by QT_MEDIA_BACKEND, and GStreamer when none is named.
    const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
    if (!backend.isEmpty() && backend != "gstreamer") return {};
    // The backend initialises GStreamer in the same way when it loads; a second call is a no-op.
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        g_clear_error(&error);
        return elements;
    }
    std::vector<std::string> missing;
    for (const std::string& name : elements) {
        GstElementFactory* factory = gst_element_factory_find(name.c_str());
        if (factory == nullptr) {
            missing.push_back(name);
        } else {
            gst_object_unref(factory);
        }
    }
    return missing;
}

}  // namespace drillbook::platform
