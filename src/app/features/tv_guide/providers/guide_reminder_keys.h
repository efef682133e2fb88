#pragma once

// The reminder keys of the active profile's scheduled reminders, kept current for a guide view: every
// view matches its programmes to reminders through this one set.
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class EpgRemindersWatch;

class GuideReminderKeys : public QObject {
    Q_OBJECT

public:
    explicit GuideReminderKeys(QObject *parent = nullptr);
    ~GuideReminderKeys() override;

    // Without a profile or a reminders store the set stays empty.
    void watch(std::optional<qint64> profileId);
    const QSet<QString> &keys() const { return m_keys; }
    bool contains(const QString &key) const { return m_keys.contains(key); }

signals:
    void changed();

private:
    std::unique_ptr<EpgRemindersWatch> m_watch;
    QSet<QString> m_keys;
};
