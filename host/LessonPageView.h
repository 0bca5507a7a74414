#pragma once

#include <QTextBrowser>

#include <cstdint>

#include <string>

namespace drillbook::host {

// The viewer of a lesson's resource pages. A page is outside input like the rest of the
// lesson: it and everything it refers to (pictures, style sheets) is read only from regular
// files inside the lesson folder, and only up to a bound; a reference to anything else
// (another folder, file:///etc/..., a device, a FIFO) shows nothing.
class LessonPageView : public QTextBrowser {
    Q_OBJECT

  public:
    explicit LessonPageView(QWidget* parent = nullptr);

    // The folder pages may read from; empty = none.
    void setLessonFolder(const std::string& folder) { folder_ = folder; }

    QVariant loadResource(int type, const QUrl& name) override;

    // The largest file a page reads.
    static constexpr std::uint64_t kMaxFileBytes = 16ull * 1024 * 1024;

  private:
    std::string folder_;
};

}  // namespace drillbook::host
