#include "KeyHandling.h"

#include <QDialog>

namespace kelvo::platform {
namespace {

// Key events are handled on the GUI thread only.
int depth = 0;

} // namespace

KeyHandlerScope::KeyHandlerScope() {
    ++depth;
}

KeyHandlerScope::~KeyHandlerScope() {
    --depth;
}

bool insideKeyHandler() {
    return depth > 0;
}

int runModal(QDialog& dialog) {
    Q_ASSERT_X(!insideKeyHandler(), "runModal",
               "a modal dialog opened inside a key handler: queue it after the key");
    return dialog.exec();
}

} // namespace kelvo::platform
