#pragma once
// The desktop's colour-scheme preference, as GNOME and KDE publish it through the
// desktop portal (org.freedesktop.appearance color-scheme), read over D-Bus and
// followed while it changes. No portal, no bus: no preference.

#include <QDBusConnection>
#include <QObject>
#include <cstdint>
#include <optional>

class QDBusVariant;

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
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection bus_;
    std::optional<std::uint32_t> scheme_;
};

} // namespace kelvo::platform
