#pragma once
// The desktop's colour-scheme preference, as GNOME and KDE publish it through the
// desktop portal (org.freedesktop.appearance color-scheme), read over D-Bus and
// followed while it changes. No portal, no bus: no preference.

#include <QDBusConnection>
#include <QObject>
#include <cstdint>
#include <optional>

class QDBusMessage;

namespace kelvo::platform {

class DesktopColorScheme : public QObject {
    Q_OBJECT
public:
    explicit DesktopColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(),
                                QObject* parent = nullptr);

    // 0 no preference, 1 prefers dark, 2 prefers light; none when nobody says.
    std::optional<std::uint32_t> scheme() const { return scheme_; }

signals:
    void changed();

private slots:
    // SettingChanged(group, key, value) of the portal's Settings.
    void settingChanged(const QDBusMessage& message);

private:
    QDBusConnection bus_;
    std::optional<std::uint32_t> scheme_;
};

} // namespace kelvo::platform
