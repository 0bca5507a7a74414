/*
 * Passes trace lines to one process-wide callback, which is empty until SetSink installs one;
 * setting an empty sink stops the tracing.
 */
#include "platform/qt/DriverTrace.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <utility>

namespace drillbook::platform {
namespace {
DriverTrace::Sink& CurrentSink() {
    static DriverTrace::Sink sink;
    return sink;
}
}  // namespace

void DriverTrace::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

bool DriverTrace::Active() { return static_cast<bool>(CurrentSink()); }

void DriverTrace::Emit(const std::string& line) {
    if (CurrentSink()) CurrentSink()(line);
}

std::string DriverTrace::Quote(const std::string& text) {
    // The text is wrapped in an array so that QJsonDocument can write it, and the brackets are cut
    // off afterwards: a"b becomes ["a\"b"], then "a\"b".
    const QJsonArray wrapped{QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))};
    const QByteArray json = QJsonDocument(wrapped).toJson(QJsonDocument::Compact);
    // "[" literal "]"
    return json.mid(1, json.size() - 2).toStdString();
}

}  // namespace drillbook::platform
