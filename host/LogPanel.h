#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <deque>

namespace drillbook::host {

// The host's log panel: the last kLines lines the host logged. Laying out a line of text is
// far dearer than keeping it, so lines wait until the event loop next runs and are then laid
// out together, only the last kLines of them: a lesson whose start-up gives a million notices
// costs the layout of kLines lines, not of a million.
class LogPanel : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr int kLines = 5000;

    explicit LogPanel(QWidget* parent = nullptr);

    void AppendLine(const QString& line);

  private:
    void ShowWaitingLines();

    std::deque<QString> waiting_;
    // More than kLines lines came since the panel last showed: none of what it shows stays.
    bool replaceAll_ = false;
    bool showScheduled_ = false;
};

}  // namespace drillbook::host
