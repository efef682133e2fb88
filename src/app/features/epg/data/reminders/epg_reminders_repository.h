#pragma once

// Per profile, one reminder per guide programme the user asked to be reminded of: its channel, title,
// start and end, when to remind, the chosen action and where it stands ("scheduled", "triggered",
// "dismissed", "cancelled"). Reminders follow the account under their channel's key and start, so a
// re-imported source finds them again: every local write uploads the profile's shareable reminders, and
// the account sync adopts the backend's answer.
#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/database/tables/epg_reminders_table.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/sync/local_write_ledger.h"
#include "features/playlist/data/keyed_serial_queue.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>

#include <memory>
#include <optional>

class PreferencesStore;

struct EpgReminderSnapshot {
    QString channelKey;
    QString title;
    QDateTime programStart;
    std::optional<QDateTime> programEnd;
    QDateTime remindAt;
    QString action;
    QString status;
    std::optional<QDateTime> triggeredAt;
    QDateTime updatedAt;

    QJsonObject toJson() const;
    // None for an entry without key, title, start or remind time; throws std::invalid_argument for an
    // action or status outside the known ones.
    static std::optional<EpgReminderSnapshot> fromJson(const QJsonObject &entry, const QDateTime &now);
    // Key, start, status and remind time; the rest takes no part.
    QString signature() const;
};

// The live list of a profile's scheduled reminders by remind time.
class EpgRemindersWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<std::vector<EpgReminder>> &latest() const { return m_latest; }
    void publish(std::vector<EpgReminder> reminders);

signals:
    void remindersChanged();

private:
    std::optional<std::vector<EpgReminder>> m_latest;
};

class EpgRemindersRepository {
public:
    static inline const QString kScheduled = QStringLiteral("scheduled");
    static inline const QString kTriggered = QStringLiteral("triggered");
    static inline const QString kDismissed = QStringLiteral("dismissed");
    static inline const QString kCancelled = QStringLiteral("cancelled");

    struct Dependencies {
        AppDatabase &db;
        HttpClient &backend;
        SessionTokens &session;
        // For the language of the default title; none before the application's store exists.
        const PreferencesStore *preferences = nullptr;
        Clock &clock = Clock::system();
    };

    struct ReminderRequest {
        QString action;
        qint64 channelId = 0;
        qint64 profileId = 0;
        std::optional<QDateTime> programEnd;
        QDateTime programStart;
        int remindBeforeMinutes = 0;
        QString title;
    };

    explicit EpgRemindersRepository(Dependencies dependencies);

    // Throws std::invalid_argument for ids below 1 or an unsupported action, StateError when the row
    // cannot be read back.
    QCoro::Task<EpgReminder> upsertReminder(ReminderRequest request);
    QCoro::Task<std::optional<EpgReminder>> getReminderForProgram(qint64 channelId, qint64 profileId, QDateTime programStart);
    // Cancels the reminder of that start, else the scheduled one nearest to it within its minute.
    QCoro::Task<> cancelReminderForProgram(qint64 channelId, qint64 profileId, QDateTime programStart);
    QCoro::Task<> dismissReminder(qint64 reminderId);
    // Completes once the row is written; the upload follows in the background.
    QCoro::Task<> updateReminderStatus(qint64 reminderId, QString status, std::optional<QDateTime> triggeredAt = std::nullopt);
    QCoro::Task<std::optional<EpgReminder>> getReminderById(qint64 reminderId);
    QCoro::Task<std::vector<EpgReminder>> getDueScheduledReminders(QDateTime at, qint64 profileId);
    QCoro::Task<std::optional<EpgReminder>> getNextScheduledReminder(QDateTime at, qint64 profileId);
    std::unique_ptr<EpgRemindersWatch> watchScheduledReminders(qint64 profileId);
    QCoro::Task<std::vector<EpgReminder>> getScheduledReminders(qint64 profileId);
    // Moves the profile's scheduled reminders of each channel by its minutes (start, end and remind time,
    // which stays no earlier than now), so that they follow their programmes when the channel's offset
    // changes. A cancelled or dismissed reminder on the new start gives way.
    QCoro::Task<> shiftScheduledReminders(qint64 profileId, QHash<qint64, int> minutesByChannel);

    // Completes once the profile's upload (queued behind the earlier ones) has run; never fails;
    // completes at once while signed out.
    QCoro::Task<> syncToBackend(qint64 profileId);
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }
    // True when the local reminders changed; false on every error.
    QCoro::Task<bool> syncEpgReminders(QString backendProfileId, QString accessToken);

    static QString normalizeAction(const QString &action);
    static QString normalizeStatus(const QString &status);

private:
    QCoro::Task<> pushProfile(qint64 profileId);
    QCoro::Task<std::vector<EpgReminderSnapshot>> buildLocalSnapshots(qint64 profileId);
    // The entries become the reminders the account shares, except those written here since `written` began.
    // True when an entry came under a channel's former key, which the next push moves.
    QCoro::Task<bool> replaceLocalSyncableReminders(qint64 profileId, std::vector<EpgReminderSnapshot> entries, QSet<QString> written);
    QCoro::Task<bool> runFullSync(qint64 profileId, QString backendProfileId, QString accessToken);
    QString defaultTitle() const;

    AppDatabase &m_db;
    HttpClient &m_backend;
    SessionTokens &m_session;
    const PreferencesStore *m_preferences;
    Clock &m_clock;
    KeyedSerialQueue<qint64> m_pendingPushes;
    BackgroundWork m_background;
    // "<channel>@<minute of the start>" of the reminders written here, by profile.
    LocalWriteLedger m_writes;
};

// The per-profile defaults of a new reminder.
class EpgReminderPreferences {
public:
    static constexpr int kDefaultMinutesBefore = 5;
    static constexpr int kMaxMinutesBefore = 120;

    // "ignore" when so stored (any case, blanks around), else "watch".
    static QString defaultAction(const PreferencesStore &preferences, qint64 profileId);
    // 1 to 120; 0 or less gives 5.
    static int minutesBefore(const PreferencesStore &preferences, qint64 profileId);
};
