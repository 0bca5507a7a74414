#include "platform/recognizer/ScriptedCapture.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>

#include "platform/recognizer/SphinxDecoder.h"

namespace drillbook::platform {

bool ScriptedCapture::Requested() { return qEnvironmentVariableIsSet(kVariable); }

ScriptedCapture::ScriptedCapture(ScriptedMicrophone::Pace pace,
                                 std::function<void(const std::string&)> log)
    : microphone_(SphinxDecoder::kSampleRate, pace), log_(std::move(log)) {}

bool ScriptedCapture::Say(const std::string& path) {
    if (microphone_.Say(path)) return true;
    log_("cannot read the sound file \"" + path + "\" to capture");
    return false;
}

void ScriptedCapture::TakeNamedFile() {
    // Qt's environment functions share one lock, so the host may set the variable on its
    // thread while the capture reads it on this one.
    const QByteArray path = qgetenv(kVariable);
    if (path.isEmpty()) return;
    qputenv(kVariable, QByteArray());
    Say(path.toStdString());
}

void ScriptedCapture::StartCapture() { microphone_.StartCapture(); }

bool ScriptedCapture::Read(std::int16_t* samples, std::size_t count) {
    TakeNamedFile();
    return microphone_.Read(samples, count);
}

}  // namespace drillbook::platform
