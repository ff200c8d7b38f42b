#pragma once
// Why a file could not be written, in the words a learner reads.

#include <QString>

namespace kelvo::platform {

// `error` is the errno of the failed step.
QString describeWriteError(int error);

} // namespace kelvo::platform
