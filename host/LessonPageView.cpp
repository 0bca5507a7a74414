#include "LessonPageView.h"

#include <QImageReader>

#include <drillbook/lessonfolder/FilesInsideFolder.h>

namespace drillbook::host {

LessonPageView::LessonPageView(QWidget* parent) : QTextBrowser(parent) {
    // A page's small picture file must not decode into a huge image.
    constexpr int kPictureMegabytes = 32;
    QImageReader::setAllocationLimit(kPictureMegabytes);
}

QVariant LessonPageView::loadResource(int /*type*/, const QUrl& name) {
    // Refused is empty, not null: the document reads a file itself when it is given nothing.
    const QVariant refused = QByteArray();
    if (folder_.empty()) return refused;
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile()) return refused;
    std::string why;
    const std::optional<std::string> bytes =
        ReadFileInsideFolder(folder_, url.toLocalFile().toStdString(), kMaxFileBytes, why);
    if (!bytes) return refused;
    return QByteArray::fromStdString(*bytes);
}

}  // namespace drillbook::host
