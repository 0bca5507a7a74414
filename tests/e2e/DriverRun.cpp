#include "DriverRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace drillbook::e2e {

std::vector<std::string> DriverRun::Starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

int DriverRun::Find(const std::string& line, int from) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i] == line) return i;
    }
    return -1;
}

std::string DriverRun::Transcript() const {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text + "--- stderr:\n" + errors;
}

DriverRun RunDriver(const std::string& component, const std::string& lesson,
                    const std::string& input, const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [name, value] : environment) {
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    process.setProcessEnvironment(env);
    QStringList args{"--driver", "--component", QString::fromStdString(component)};
    for (const std::string& argument : arguments) args << QString::fromStdString(argument);
    args << QString::fromStdString(lesson);
    process.start(DRILLBOOK_HOST_EXECUTABLE, args);
    DriverRun run;
    if (!process.waitForStarted(10000)) return run;
    process.write(QByteArray::fromStdString(input));
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.errors = "timed out\n";
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        run.lines.push_back(line.toStdString());
    }
    run.errors += QString::fromUtf8(process.readAllStandardError()).toStdString();
    return run;
}

}  // namespace drillbook::e2e
