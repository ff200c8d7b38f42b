#pragma once
// One Kelvo per settings file: a second start hands over to the first, whose window
// comes forward, and ends. Two running on one file would each write back its own
// settings at exit, the last undoing the other's changes.

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kelvo::platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key`: what the instances share (the settings file's path).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another instance runs: it has been asked to come forward, and this
    // one should end.
    bool isFirst() const { return first_; }

    // The local socket the first instance listens on, for `key`.
    static QString socketPath(const QString& key);

signals:
    // A second start asked this instance to bring its window forward.
    void comeForward();

private:
    void listen();
    void acceptSeconds();

    QByteArray path_;
    int listener_ = -1;
    QSocketNotifier* accepting_ = nullptr;
    bool first_ = true;
};

} // namespace kelvo::platform
