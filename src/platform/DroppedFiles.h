#pragma once
// Files dropped on the window, as a file manager drops them.

#include <QString>
#include <optional>

class QMimeData;

namespace kelvo::platform {

// The one local file a drop carries; none for no file, several, or a remote address.
std::optional<QString> droppedFile(const QMimeData* data);

} // namespace kelvo::platform
