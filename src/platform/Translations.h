#pragma once
// Qt's own dialogs and buttons (Yes, No, Cancel, the file dialog) in Chinese, whatever
// the system's language.

namespace kelvo::platform {

// Loads Qt's simplified-Chinese translations into the application; false when they
// are not installed (the standard texts then stay in English).
bool installChineseTranslations();

} // namespace kelvo::platform
