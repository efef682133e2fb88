#pragma once

// Per profile, guide time shifts in whole minutes for a whole source ("SOURCE", a playlist) or one
// channel ("CHANNEL"); positive moves programmes later. A channel's own offset wins over its source's,
// even at 0. A removed offset stays as a row of 0 so that its removal reaches the other devices. Every
// change uploads the profile's shareable offsets (those whose source has a backend id, keyed by the
// playlist's backend id or the channel key) one push after the other; the account sync adopts the
// backend's answer.
#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/sync/local_write_ledger.h"
#include "features/epg/data/store/epg_offsets_source.h"
#include "features/playlist/data/keyed_serial_queue.h"

#include <QJsonObject>

struct EpgOffsetSnapshot {
    QString scopeType;
    QString scopeKey;
    qint64 offsetMinutes = 0;
    QDateTime updatedAt;

    QJsonObject toJson() const;
    // None for an entry that cannot be read; a missing or unreadable "updatedAt" gives `now`.
    static std::optional<EpgOffsetSnapshot> fromJson(const QJsonObject &entry, const QDateTime &now);
    // Type, key and minutes; the time stamp takes no part.
    QString signature() const;
};

class EpgOffsetsRepository final : public EpgOffsetsSource {
public:
    static inline const QString kSourceScope = QStringLiteral("SOURCE");
    static inline const QString kChannelScope = QStringLiteral("CHANNEL");

    struct Dependencies {
        AppDatabase &db;
        HttpClient &backend;
        SessionTokens &session;
        Clock &clock = Clock::system();
    };

    explicit EpgOffsetsRepository(Dependencies dependencies);

    QCoro::Task<QHash<qint64, int>> getEffectiveOffsetsForChannels(QSet<qint64> channelIds, qint64 profileId) override;
    QCoro::Task<int> getEffectiveOffsetForChannel(qint64 channelId, qint64 profileId) override;
    QCoro::Task<int> getMaxAbsoluteOffsetMinutes(qint64 profileId) override;

    // Throw std::invalid_argument for a scope other than "SOURCE" or "CHANNEL" (any case, blanks around).
    QCoro::Task<int> getOffsetMinutes(qint64 profileId, qint64 scopeId, QString scopeType);
    // Also throws for ids of 0 or less; 0 minutes removes the offset.
    QCoro::Task<> setOffsetMinutes(int offsetMinutes, qint64 profileId, qint64 scopeId, QString scopeType);
    QCoro::Task<> removeOffset(qint64 profileId, qint64 scopeId, QString scopeType);

    // Completes once the profile's push (queued behind the earlier ones) has run; never fails.
    QCoro::Task<> syncToBackend(qint64 profileId);
    // True when the local offsets changed.
    QCoro::Task<bool> syncEpgOffsets(QString backendProfileId, QString accessToken);

    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

    static QString normalizeScopeType(const QString &scopeType);

private:
    QCoro::Task<> pushProfile(qint64 profileId);
    QCoro::Task<> writeOffset(qint64 profileId, qint64 scopeId, QString scopeType, int minutes);
    QCoro::Task<std::vector<EpgOffsetSnapshot>> buildLocalSnapshots(qint64 profileId);
    // The entries become the offsets the account shares, except those set here since `written` began;
    // true when one came under a channel's former key, which the next push moves.
    QCoro::Task<bool> replaceLocalSyncableOffsets(qint64 profileId, std::vector<EpgOffsetSnapshot> entries, QSet<QString> written);
    QCoro::Task<bool> runFullSync(qint64 profileId, QString backendProfileId, QString accessToken);
    void startPush(qint64 profileId);

    AppDatabase &m_db;
    HttpClient &m_backend;
    SessionTokens &m_session;
    Clock &m_clock;
    KeyedSerialQueue<qint64> m_pendingPushes;
    BackgroundWork m_background;
    // The scopes whose offset was set here, by profile.
    LocalWriteLedger m_writes;
};
