/*
 * Keeps resolved streams in one database table, each row found by profile and cache key. A save
 * stamps the row with a hash of the source address and an expiry. A lookup hands the row back only
 * while both still hold and otherwise deletes it, so stale rows vanish as they are met;
 * purgeExpired clears those that are not asked for again. Headers travel as JSON text in one
 * column.
 */
#include "features/player/data/playback_stream_cache_repository.h"

#include "core/database/app_database.h"
#include "core/database/tables/playback_stream_cache_entries_table.h"
#include "core/errors/format_exception.h"
#include "features/player/domain/playback_stream_cache_policy.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Its placeholders are positional: lookup and delete both have to bind the profile first and the
// key second.
const QString kWhereKey = QStringLiteral("profile_id = ? AND cache_key = ?");

// A JSON object holds one value per name, so of two pairs with the same name the later one is
// stored. The pairs also come back sorted by name, not in the order they were given.
QString headersToJson(const PlaybackHeaders &headers)
{
    QJsonObject object;
    for (const auto &[name, value] : headers)
        object.insert(name, value);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A JSON object gives its text entries; any other JSON value none. Text that is not JSON fails.
PlaybackHeaders headersFromJson(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw FormatException(QStringLiteral("Cached playback headers are not JSON: ") + error.errorString());
    PlaybackHeaders headers;
    const QJsonObject object = document.object();
    // An entry that is not a string goes through QVariant, so a number 5 is read as "5".
    for (auto it = object.begin(); it != object.end(); ++it)
        headers.append({it.key(), it.value().isString() ? it.value().toString() : it.value().toVariant().toString()});
    return headers;
}

} // namespace

PlaybackStreamCacheRepository::PlaybackStreamCacheRepository(AppDatabase &db)
    : m_db(db)
{
}

QCoro::Task<std::optional<CachedPlaybackStreamConfig>>
PlaybackStreamCacheRepository::getValid(QString cacheKey, QDateTime now, qint64 profileId, QString sourceUrl)
{
    if (profileId <= 0 || cacheKey.trimmed().isEmpty())
        co_return std::nullopt;
    auto job = [=](DbSession &session) {
        return session.selectOne<PlaybackStreamCacheEntriesTable>(
            QStringLiteral("WHERE ") + kWhereKey + QStringLiteral(" LIMIT 1"), {profileId, cacheKey});
    };
    const std::optional<PlaybackStreamCacheEntry> row = co_await m_db.read(std::move(job));
    if (!row)
        co_return std::nullopt;
    // The expiry moment itself counts as expired: a row saved at noon is refused at noon the next
    // day exactly. purgeExpired uses the matching "<=", so the two agree on which rows are dead.
    if (row->sourceUrlHash != PlaybackStreamCachePolicy::stableSourceUrlHash(sourceUrl) || !(row->expiresAt > now)) {
        co_await deleteEntry(cacheKey, profileId);
        co_return std::nullopt;
    }
    PlaybackHeaders headers;
    // C++ forbids co_await inside a catch handler. The exception is therefore parked here, and the
    // row is deleted after the handler, before the rethrow.
    std::exception_ptr unreadable;
    try {
        headers = headersFromJson(row->headersJson);
    } catch (...) {
        unreadable = std::current_exception();
    }
    if (unreadable) {
        co_await deleteEntry(cacheKey, profileId);
        std::rethrow_exception(unreadable);
    }
    co_return CachedPlaybackStreamConfig{row->playbackUrl, headers, row->backend, row->preferSoftwareDecoder,
                                         row->mimeType};
}

QCoro::Task<> PlaybackStreamCacheRepository::save(QString backend, QString cacheKey, PlaybackHeaders headers,
                                                  std::optional<QString> mimeType, QDateTime now, QString playbackUrl,
                                                  bool preferSoftwareDecoder, qint64 profileId, QString sourceUrl)
{
    if (profileId <= 0 || cacheKey.trimmed().isEmpty() || playbackUrl.trimmed().isEmpty())
        co_return;
    // Only the hash of the source address is stored, so getValid has to hash its own argument the
    // same way to compare.
    PlaybackStreamCacheEntriesCompanion values = PlaybackStreamCacheEntriesCompanion::insert(
        profileId, cacheKey, PlaybackStreamCachePolicy::stableSourceUrlHash(sourceUrl), playbackUrl, backend, now,
        now.addSecs(kValiditySeconds));
    values.headersJson = headersToJson(headers);
    values.preferSoftwareDecoder = preferSoftwareDecoder;
    values.mimeType = mimeType;
    values.isLive = false;
    auto job = [values](DbSession &session) { session.insert(values, OnConflict::replace); };
    co_await m_db.write(std::move(job));
}

QCoro::Task<> PlaybackStreamCacheRepository::deleteEntry(QString cacheKey, qint64 profileId)
{
    auto job = [=](DbSession &session) {
        session.remove<PlaybackStreamCacheEntriesTable>(kWhereKey, {profileId, cacheKey});
    };
    co_await m_db.write(std::move(job));
}

QCoro::Task<int> PlaybackStreamCacheRepository::purgeExpired(QDateTime now)
{
    auto job = [now](DbSession &session) {
        return int(session.remove<PlaybackStreamCacheEntriesTable>(QStringLiteral("expires_at <= ?"), {now}));
    };
    co_return co_await m_db.write(std::move(job));
}
