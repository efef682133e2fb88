#pragma once

// The rows of the resolved-stream cache: per profile and title, the address that last played and how,
// valid for a day and only while the title's source address is unchanged. It keeps nothing in memory.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class AppDatabase;

using PlaybackHeaders = QList<QPair<QString, QString>>;

struct CachedPlaybackStreamConfig {
    QString playbackUrl;
    PlaybackHeaders headers;
    QString backend;
    bool preferSoftwareDecoder = false;
    std::optional<QString> mimeType;

    bool operator==(const CachedPlaybackStreamConfig &) const = default;
};

class PlaybackStreamCacheRepository {
public:
    static constexpr qint64 kValiditySeconds = 86400;

    explicit PlaybackStreamCacheRepository(AppDatabase &db);

    // None for no row, an expired row or one of another source address (both are deleted on the way).
    // Fails on a row whose headers do not read, after deleting it, so one bad row fails one lookup only.
    QCoro::Task<std::optional<CachedPlaybackStreamConfig>> getValid(QString cacheKey, QDateTime now, qint64 profileId,
                                                                    QString sourceUrl);
    // Writes nothing without a profile, a key or a playback address; replaces the profile's row of the key.
    QCoro::Task<> save(QString backend, QString cacheKey, PlaybackHeaders headers, std::optional<QString> mimeType,
                       QDateTime now, QString playbackUrl, bool preferSoftwareDecoder, qint64 profileId,
                       QString sourceUrl);
    QCoro::Task<> deleteEntry(QString cacheKey, qint64 profileId);
    // Removes every expired row of every profile; gives how many.
    QCoro::Task<int> purgeExpired(QDateTime now);

private:
    AppDatabase &m_db;
};
