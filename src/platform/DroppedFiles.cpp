/*
 * Accepts a drop only when it carries exactly one local file URL, and gives its path.
 */
#include "DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace kelvo::platform {

std::optional<QString> droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    return urls.front().toLocalFile();
}

} // namespace kelvo::platform
