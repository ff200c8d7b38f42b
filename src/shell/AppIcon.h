#pragma once
// Kelvo's icon: a key cap with the character 字, drawn rather than shipped.

#include <QIcon>

namespace kelvo::shell {

QIcon appIcon();

} // namespace kelvo::shell
