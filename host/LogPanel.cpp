/*
 * Collects lines in a queue and lays them out together from a queued call, which AppendLine posts
 * only when none is pending.
 */
#include "LogPanel.h"

#include <QMetaObject>
#include <QStringList>

namespace drillbook::host {

LogPanel::LogPanel(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // The oldest lines go: a lesson may give warnings without end.
    setMaximumBlockCount(kLines);
}

void LogPanel::AppendLine(const QString& line) {
    waiting_.push_back(line);
    if (waiting_.size() > static_cast<std::size_t>(kLines)) {
        waiting_.pop_front();
        replaceAll_ = true;
    }
    if (showScheduled_) return;
    showScheduled_ = true;
    QMetaObject::invokeMethod(this, &LogPanel::ShowWaitingLines, Qt::QueuedConnection);
}

void LogPanel::ShowWaitingLines() {
    // Lowered so that the next AppendLine posts a call again; left set, the panel would never show
    // another line.
    showScheduled_ = false;
    if (waiting_.empty()) return;
    const QString text = QStringList(waiting_.begin(), waiting_.end()).join('\n');
    if (replaceAll_) {
        setPlainText(text);
    } else {
        appendPlainText(text);
    }
    waiting_.clear();
    replaceAll_ = false;
}

}  // namespace drillbook::host
