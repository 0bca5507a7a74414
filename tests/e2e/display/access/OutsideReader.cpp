#include "OutsideReader.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <functional>

namespace drillbook::e2e {
namespace {

QStringList Strings(const QJsonValue& value) {
    QStringList strings;
    for (const QJsonValue& item : value.toArray()) strings << item.toString();
    return strings;
}

ReadObject Object(const QJsonObject& json) {
    return {json["path"].toString(),        json["role"].toString(), json["name"].toString(),
            json["description"].toString(), Strings(json["states"]), Strings(json["actions"])};
}

void StartReader(QProcess& process, const char* command) {
    // What goes wrong in the reader shows in the test's output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(DRILLBOOK_PYTHON, {DRILLBOOK_OUTSIDE_READER, command,
                                     QString::number(QCoreApplication::applicationPid())});
}

}  // namespace

std::vector<ReadObject> ReadTree() {
    QProcess reader;
    StartReader(reader, "tree");
    PumpUntil([&] { return reader.state() == QProcess::NotRunning; }, 30000);
    std::vector<ReadObject> tree;
    for (const QJsonValue& node : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        tree.push_back(Object(node.toObject()));
    }
    return tree;
}

ReadObject Find(const std::vector<ReadObject>& tree, const QString& role, const QString& name) {
    for (const ReadObject& object : tree) {
        if (object.role == role && object.name == name) return object;
    }
    return {"missing", role, name, {}, {}, {}};
}

OutsideListener::OutsideListener() {
    StartReader(process_, "listen");
    PumpUntil(
        [&] {
            ready_ = process_.canReadLine() && process_.readLine().trimmed() == "ready";
            return ready_ || process_.state() == QProcess::NotRunning;
        },
        15000);
    // The program learns of a new listener from a signal of the registry, after the reader has
    // registered: a name change of its window is raised until the reader hears one.
    QWidget* window = QApplication::activeWindow();
    ready_ = ready_ && window &&
             PumpUntil(
                 [&] {
                     QAccessibleEvent probe(window, QAccessible::NameChanged);
                     QAccessible::updateAccessibility(&probe);
                     Pump(50);
                     return !Events().empty();
                 },
                 10000);
    Clear();
}

OutsideListener::~OutsideListener() {
    process_.closeWriteChannel();
    // The event loop answers what the reader is still asking about the events it has heard.
    if (!PumpUntil([&] { return process_.state() == QProcess::NotRunning; }, 5000)) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

const std::vector<HeardEvent>& OutsideListener::Events() {
    while (process_.canReadLine()) {
        const QJsonObject json = QJsonDocument::fromJson(process_.readLine()).object();
        events_.push_back({json["type"].toString(), json["detail1"].toInt(), Object(json)});
    }
    return events_;
}

std::optional<HeardEvent> OutsideListener::FindHeard(
    const std::function<bool(const HeardEvent&)>& match) {
    for (const HeardEvent& event : Events()) {
        if (match(event)) return event;
    }
    return std::nullopt;
}

}  // namespace drillbook::e2e
