#pragma once
// The look of the window, kept as the learner's choice and the desktop's preference
// say: put on at start, and again at once whenever either changes.

#include "core/settings/Looks.h"

#include <QObject>

namespace kelvo::platform {
class DesktopColorScheme;
}
namespace kelvo::settings {
class LearnerSettings;
}

namespace kelvo::shell {

class WindowAppearance;

class WindowLook : public QObject {
    Q_OBJECT
public:
    // `desktopBus`: the address of the bus where the desktop portal is asked; empty:
    // the session bus.
    WindowLook(settings::LearnerSettings& settings, WindowAppearance& appearance,
               const QString& desktopBus, QObject* parent);

    settings::Look shown() const { return shown_; }
    platform::DesktopColorScheme& desktop() { return *desktop_; }

signals:
    // Another look was put on the window.
    void changed();

private:
    void update();

    settings::LearnerSettings& settings_;
    WindowAppearance& appearance_;
    platform::DesktopColorScheme* desktop_;
    settings::Look shown_ = settings::Look::Light;
    bool applied_ = false;
};

} // namespace kelvo::shell
