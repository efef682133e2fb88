#pragma once

// The single live channels each local profile hides, in `hidden_channels`, mirrored to the backend
// account: every local change pushes the profile's complete list (queued per profile), and the account
// sync replaces the local list with the server's.
#include "core/database/app_database.h"
#include "core/database/tables/hidden_channels_table.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/sync/cloud_sync_steps.h"
#include "core/sync/local_write_ledger.h"
#include "core/sync/profile_push_queue.h"

#include <QJsonObject>
#include <QSet>

class PreferencesStore;

struct HiddenLiveTvChannelEntry {
    // As the list shows them, not normalised.
    QString groupName;
    QString channelName;
    QString normalizedKey;

    QJsonObject toBackendJson() const;
    bool operator==(const HiddenLiveTvChannelEntry &) const = default;
};

// As a step of the account sync it runs `refreshFromBackend`.
class HiddenLiveTvChannelsRepository final : public CloudSyncStep {
public:
    static inline const QString kPath = QStringLiteral("/hidden-channels");

    struct Dependencies {
        AppDatabase &db;
        // The shared backend client.
        HttpClient &backend;
        // The account's tokens as they are at the moment of a push.
        const SessionTokens &session;
        // Remembers a profile whose last push failed until its list reaches the backend.
        PreferencesStore &preferences;
    };

    explicit HiddenLiveTvChannelsRepository(Dependencies dependencies);

    static HiddenLiveTvChannelEntry buildEntry(const QString &channelName, const QString &groupName);

    // Most recently hidden first.
    QCoro::Task<QList<HiddenLiveTvChannelEntry>> getHiddenChannels(qint64 profileId);
    QCoro::Task<QSet<QString>> getHiddenChannelKeys(qint64 profileId);
    // Nothing when the profile already hides that key.
    QCoro::Task<> hideChannel(QString channelName, QString groupName, qint64 profileId);
    QCoro::Task<> showChannel(QString normalizedKey, qint64 profileId);
    // Shows every row whose channel name has the same name key, in any group; gives the keys removed.
    QCoro::Task<QSet<QString>> showChannelInEveryGroup(QString channelName, qint64 profileId);

    // Queues a push of the profile's complete list as stored when the push runs; never fails.
    SharedTask<> syncToBackend(QString backendProfileId, qint64 profileId);
    using BackendIdOf = std::function<QCoro::Task<std::optional<QString>>(qint64 profileId)>;
    // The same, once the profile's backend id is known: the look-up runs inside the queued push, so that
    // draining the pushes also waits for it. Skipped when the profile has no backend id.
    SharedTask<> syncToBackendOnceKnown(qint64 profileId, BackendIdOf backendIdOf);
    // Makes the local list the server's; true when it changed. A profile whose last push failed sends its
    // list first instead, so that the change it holds is not lost. Never throws.
    QCoro::Task<bool> refreshFromBackend(QString backendProfileId, QString accessToken);
    // The server's list; entries with an empty field are dropped. Failures are thrown.
    QCoro::Task<QList<HiddenLiveTvChannelEntry>> pullHiddenChannels(QString backendProfileId, QString accessToken);
    // Completes once every queued push has run.
    QCoro::Task<> drainPushes() { return m_pushes.drain(); }

    QCoro::Task<bool> sync(QString backendProfileId, QString accessToken) override { return refreshFromBackend(std::move(backendProfileId), std::move(accessToken)); }

private:
    QCoro::Task<> runPush(QString backendProfileId, qint64 profileId);
    // The entries become the profile's set, except the channels hidden or shown here since `written` began.
    QCoro::Task<> replaceAll(qint64 profileId, QList<HiddenLiveTvChannelEntry> entries, QSet<QString> written);
    QString unsentKey(qint64 profileId) const;

    AppDatabase &m_db;
    HttpClient &m_backend;
    const SessionTokens &m_session;
    PreferencesStore &m_preferences;
    ProfilePushQueue m_pushes;
    // The normalised keys of the channels hidden or shown, "~" and a name key for a name in every group.
    LocalWriteLedger m_writes;
};
