#pragma once

// Episode progress kept in step with the account. Every local save or removal waits in the profile's
// outbox (preferences) until the backend took it, so nothing saved offline or while a push failed is
// lost; the sync sends the outbox, then pulls the account's whole list and merges it: the later play
// wins, and a local row that the backend no longer has goes only when it is not waiting to be sent. An
// episode that several entries name (homes that matched its series differently) goes by the key that
// goes first (EntryIdRule) on every home, and the account forgets the others once it holds that one.
// The first sync of a profile on this device sends every row it has instead of judging any stale.
#include "core/concurrency/background_task.h"
#include "core/sync/local_write_ledger.h"
#include "features/playlist/data/keyed_serial_queue.h"

#include <QCoro/QCoroTask>

#include <QStringList>

class AppDatabase;
class Clock;
class HttpClient;
class PreferencesStore;
class SessionTokens;

class EpisodeProgressSync {
public:
    struct Dependencies {
        AppDatabase &db;
        HttpClient &backend;
        SessionTokens &session;
        PreferencesStore &preferences;
        const Clock &clock;
    };

    explicit EpisodeProgressSync(Dependencies dependencies);

    // Queues the episode's row for the backend, then sends the outbox without being awaited.
    QCoro::Task<> queuePush(qint64 profileId, qint64 episodeId);
    // Queues the removal under the episode's key; call it while the episode's row still exists.
    QCoro::Task<> queueRemoval(qint64 profileId, qint64 episodeId);
    // Takes back the episode's queued removal and queues its row instead, which the backend gets again
    // if the removal went already.
    QCoro::Task<> withdrawRemoval(qint64 profileId, qint64 episodeId);
    // The episodes' rows are about to change here: a merge of a list asked for before leaves them as
    // they are. Called as the write is queued.
    void noteWrite(qint64 profileId, const QList<qint64> &episodeIds);
    // True when local rows changed; never fails. `profileId` is a backend profile id or a local id in decimal.
    QCoro::Task<bool> sync(QString profileId);

    QStringList pendingPushes(const QString &backendProfileId) const;
    QStringList pendingRemovals(const QString &backendProfileId) const;
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

private:
    // The backend profile of the local one (none when there is none) and every key of the episode.
    QCoro::Task<std::pair<std::optional<QString>, QStringList>> removalTargetOf(qint64 profileId, qint64 episodeId);
    void queue(const QString &key, const QString &value);
    void dequeue(const QString &key, const QString &value);
    void startFlush(const QString &backendProfileId);
    QCoro::Task<> flush(QString backendProfileId);
    QCoro::Task<> sendOutbox(QString backendProfileId);
    // The keys a merge retired go once the episodes it kept under another key are on the account, so
    // that a home that syncs meanwhile finds each episode under one key or the other.
    QCoro::Task<> retireOnceKept(QString backendProfileId, QStringList retired, QStringList keptEpisodes);
    QCoro::Task<> adoptRetiredKeys(qint64 localProfileId, QString backendProfileId);
    bool hasAccessToken() const;

    AppDatabase &m_db;
    HttpClient &m_backend;
    SessionTokens &m_session;
    PreferencesStore &m_preferences;
    const Clock &m_clock;
    KeyedSerialQueue<QString> m_flushes;
    LocalWriteLedger m_writes;
    BackgroundWork m_background;
};
