#include "WindowLook.h"

#include "WindowAppearance.h"
#include "core/settings/LearnerSettings.h"
#include "platform/AppLook.h"
#include "platform/DesktopColorScheme.h"
#include "platform/SessionBus.h"

#include <QDBusConnection>

namespace kelvo::shell {

namespace {

QDBusConnection busAt(const QString& address) {
    if (address.isEmpty()) return platform::sessionBusIfAny();
    // Named by its address: a name already taken would give that bus back.
    return QDBusConnection::connectToBus(address, address);
}

} // namespace

WindowLook::WindowLook(settings::LearnerSettings& settings, WindowAppearance& appearance,
                       const QString& desktopBus, QObject* parent)
    : QObject(parent), settings_(settings), appearance_(appearance),
      desktop_(new platform::DesktopColorScheme(busAt(desktopBus), this)) {
    connect(desktop_, &platform::DesktopColorScheme::changed, this, &WindowLook::update);
    settings_.listen([this](const settings::StoredSettings&) { update(); });
}

void WindowLook::update() {
    const settings::Look look =
        settings::lookFor(settings::lookChoiceOf(settings_.now().LookChosen), desktop_->scheme());
    // The light look at start is the palette the program starts with: nothing to do.
    if (look == shown_ && (applied_ || look == settings::Look::Light)) return;
    shown_ = look;
    applied_ = true;
    platform::applyLook(look);
    settings_.change([look](settings::StoredSettings& s) { s.shared.look = look; });
    appearance_.reapplyColors();
    emit changed();
}

} // namespace kelvo::shell
