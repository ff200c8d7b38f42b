#pragma once
// The desktop's colour-scheme preference, as GNOME and KDE publish it through the
// desktop portal (org.freedesktop.appearance color-scheme), read over D-Bus and
// followed while it changes. No portal, no bus: no preference. Nothing here waits on the
// bus: the answer comes as `changed`.

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

class QDBusMessage;

namespace kelvo::platform {

class DesktopColorScheme : public QObject {
    Q_OBJECT
public:
    explicit DesktopColorScheme(QDBusConnection bus, QObject* parent = nullptr);

    // 0 no preference, 1 prefers dark, 2 prefers light; none when nobody says.
    std::optional<std::uint32_t> scheme() const { return scheme_; }
    // The portal has been asked and the bus has answered (with the scheme, or that there is
    // no portal running).
    bool asked() const { return asked_; }

    // Changes that come closer together than this are taken as one, the last: a
    // misbehaving desktop service may send thousands a second.
    static constexpr int kCoalesceMillis = 250;

signals:
    void changed();

private slots:
    // SettingChanged(group, key, value) of the portal's Settings.
    void settingChanged(const QDBusMessage& message);

private:
    void read();
    void take(std::optional<std::uint32_t> scheme);

    QDBusConnection bus_;
    std::optional<std::uint32_t> scheme_;
    bool asked_ = false;
    std::optional<std::uint32_t> latest_; // the last one said, taken when the timer ends
    QTimer* settle_;
};

} // namespace kelvo::platform
