#include "IniSettingsStore.h"

#include <QSettings>

namespace kelvo::platform {
namespace {
QString keyOf(std::string_view key) {
    return QStringLiteral("Set/") +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
} // namespace

IniSettingsStore::IniSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("KelvoType"),
                                            QStringLiteral("KelvoType"))) {}

IniSettingsStore::IniSettingsStore(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

IniSettingsStore::~IniSettingsStore() = default;

std::optional<std::string> IniSettingsStore::value(std::string_view key) const {
    const QVariant v = settings_->value(keyOf(key));
    if (!v.isValid()) return std::nullopt;
    // A value holding commas comes back as a list; it was one text when written.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(',')).toStdString();
    return v.toString().toStdString();
}

void IniSettingsStore::setValue(std::string_view key, std::string_view text) {
    settings_->setValue(keyOf(key),
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool IniSettingsStore::flush() {
    // QSettings writes through a temporary file renamed over the old one.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool IniSettingsStore::writable() const {
    return settings_->isWritable();
}

QString IniSettingsStore::path() const {
    return settings_->fileName();
}

} // namespace kelvo::platform
