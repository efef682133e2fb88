/*
 * Stores favourites in the local database and turns the stored rows back into lists of channels,
 * movies and series. A change first resolves the profile and item ids in a read, is recorded with
 * the sync and its outbox, is written to the table, and only then is sent in the background.
 * Listing runs the other way: rows are read newest first and matched with the catalogue inside one
 * read, and an unmatched favourite becomes a placeholder whose id is the negated favourite id.
 * Movies and series share one template path, which may replace placeholders through the hydration
 * once that read has ended. Both the sync and the hydration may be absent.
 */
#include "features/favorites/data/favorites_repository.h"

#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/favorites_table.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/clock.h"
#include "core/utils/credential_free_address.h"
#include "core/utils/integer_text.h"
#include "features/favorites/data/catalog/favorite_catalog_hydration.h"
#include "features/favorites/data/favorite_duplicate_cleanup.h"
#include "features/favorites/data/favorite_item_ids.h"
#include "features/favorites/data/favorite_vod_resolution.h"
#include "features/favorites/data/sync/favorites_sync.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/profile/data/profile_id_text.h"

#include <QHash>
#include <QSet>

namespace {

const QString kLogName = QStringLiteral("FavRepo");

// The end of a sync, for the release to wait on; its caller hears of its failure.
QCoro::Task<> endOf(SharedTask<bool> sync)
{
    // A result and an exception both count as an end here: the value is dropped and the error
    // swallowed, so the background tracker does not report a failure that the caller of
    // syncFavorites already receives.
    try {
        co_await sync;
    } catch (...) {
    }
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(kLogName, message);
}

std::optional<ChannelRecord> oneChannel(DbSession &session, const QString &where, const SqlParams &params)
{
    // `where` follows an AND, so an OR inside it needs its own parentheses; without them it would
    // match rows of other profiles. The profile id must be the first of `params`.
    return session.selectOne<ChannelsTable>(QStringLiteral("WHERE profile_id = ? AND ") + where + QStringLiteral(" LIMIT 1"), params);
}

// Several channels carry one guide id: the one named like the favourite, else the first.
std::optional<ChannelRecord> channelByGuideId(DbSession &session, qint64 profileId, const QString &guideId,
                                              const QString &favoriteName)
{
    // Every channel with the guide id is read, not just one, because the name comparison below has
    // to see them all.
    std::vector<ChannelRecord> rows = session.select<ChannelsTable>(
        QStringLiteral("WHERE profile_id = ? AND (tvg_id = ? OR epg_channel_id = ?)"), {profileId, guideId, guideId});
    if (rows.empty())
        return std::nullopt;
    // Only the row's side is lower-cased here, so `favoriteName` must arrive in lower case, as
    // channelOfFavorite passes it. With channels "News HD" and "News" under one guide id, the
    // favourite "news" picks the second; with no equal name the first row is taken.
    if (rows.size() > 1 && !favoriteName.isEmpty())
        for (ChannelRecord &row : rows)
            if (row.name.toLower() == favoriteName || row.originalName.value_or(QString()).toLower() == favoriteName)
                return std::move(row);
    return std::move(rows.front());
}

// The form of the id picks one lookup, and a miss there gives no channel instead of trying the
// next form. Prefixes are tested first, then a decimal row id, then an address; what remains is
// taken as a bare guide id. The order matters: a bare "1234" is looked up as row id 1234, while
// "tvg:1234" is looked up as a guide id.
std::optional<ChannelRecord> channelOfFavorite(DbSession &session, const Favorite &favorite, qint64 profileId)
{
    const QString id = favorite.itemId.trimmed();
    const QString name = favorite.itemName.trimmed().toLower();
    if (id.isEmpty())
        return std::nullopt;
    if (id.startsWith(u"tvg:"))
        return channelByGuideId(session, profileId, FavoriteItemIds::stripPrefix(id), name);
    if (id.startsWith(u"url:"))
        return CatalogAddressLookup::rowByAddress<ChannelsTable>(session, profileId, FavoriteItemIds::stripPrefix(id));
    // The name is compared as it was stored, without lower-casing, against either name column;
    // `rest` is bound twice, once for each placeholder.
    if (id.startsWith(u"name:")) {
        const QString rest = FavoriteItemIds::stripPrefix(id);
        return oneChannel(session, QStringLiteral("(name = ? OR original_name = ?)"), {profileId, rest, rest});
    }
    if (const std::optional<qint64> number = readIntegerText(id))
        return oneChannel(session, QStringLiteral("id = ?"), {profileId, *number});
    // A bare address goes through CredentialFreeAddress before the lookup, whereas the "url:" form
    // above is looked up just as it was stored.
    if (FavoriteItemIds::looksLikeUrl(id))
        return CatalogAddressLookup::rowByAddress<ChannelsTable>(session, profileId, CredentialFreeAddress::of(id));
    return channelByGuideId(session, profileId, id, name);
}

// Starts from the full conversion, then blanks the catch-up fields and the original name, so the
// favourites list does not carry them even when the catalogue row does.
Channel favoriteChannelOf(const ChannelRecord &row)
{
    Channel channel = CatalogRowConversions::channelFromDb(row);
    channel.catchupType.clear();
    channel.catchupDays.reset();
    channel.catchupSource.clear();
    channel.originalName.clear();
    return channel;
}

// The negated id keeps a placeholder apart from rows with positive ids and leads back to its
// favourite: favourite 42 becomes channel -42, and removeFavorite turns "-42" into row 42 again.
// Changing the sign convention here means changing it there too.
Channel placeholderOf(const Favorite &favorite)
{
    Channel channel;
    channel.id = -favorite.id;
    channel.playlistId = 0;
    channel.name = favorite.itemName;
    channel.group = QString::fromLatin1(FavoritesRepository::kVirtualListGroup);
    channel.logo = favorite.imageUrl.value_or(QString());
    channel.duration = Channel::kLiveDuration;
    channel.isFavorite = true;
    channel.createdAt = favorite.createdAt;
    return channel;
}

} // namespace

// The database, clock and sync are borrowed, so they must outlive the repository and the
// background work it has started; the hydration is shared.
FavoritesRepository::FavoritesRepository(AppDatabase &db, const Clock &clock, FavoritesSync *sync,
                                         std::shared_ptr<FavoriteCatalogHydration> hydration)
    : m_db(db)
    , m_clock(clock)
    , m_sync(sync)
    , m_hydration(std::move(hydration))
{
}

// An empty result means either that there is no sync or that the sync knows no backend id for the
// profile. The two differ for a change, so callers test m_sync again before they queue it as
// unlinked.
QCoro::Task<std::optional<QString>> FavoritesRepository::backendProfileIdOf(qint64 localProfileId)
{
    if (!m_sync)
        co_return std::nullopt;
    co_return co_await m_sync->backendProfileIdOf(localProfileId);
}

// m_sync is used without a test because callers come here only with a backend id, and
// backendProfileIdOf gives one only when a sync exists. Running through m_background lets
// drainBackgroundWork wait for the send; a failure becomes a log text and does not reach whoever
// made the change.
void FavoritesRepository::startSending(qint64 localProfileId, const QString &backendProfileId)
{
    m_background.run(m_sync->sendPendingWrites(localProfileId, backendProfileId), kLogName, [](const QString &error) {
        return QStringLiteral("[ERROR] [FavRepo] Backend sync FAILED with error: ") + error;
    });
}

QCoro::Task<bool> FavoritesRepository::syncFavorites(QString profileId)
{
    if (!m_sync)
        co_return false;
    // Waited for when the repository is released: a sync left running would end on a sync that is gone.
    const auto sync = SharedTask<bool>::start(m_sync->syncFavorites(std::move(profileId)));
    // One shared task is awaited in two places, by the tracker through endOf and by the caller
    // below, so the sync runs once and both learn when it ends.
    m_background.track(SharedTask<>::start(endOf(sync)));
    co_return co_await sync;
}

QCoro::Task<> FavoritesRepository::addFavorite(QString itemId, QString itemName, QString itemType, QString profileId)
{
    developerLog(QStringLiteral("[DEBUG] [FavRepo] Adding favorite: id=%1, name=%2, type=%3, profileId=%4")
                     .arg(CredentialFreeAddress::ofItemId(itemId), itemName, itemType, profileId));
    auto identify = [=](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        // An item for which the local catalogue gives no stable id is stored under the id it was
        // passed with.
        return std::pair{profile, FavoriteItemIds::stableIdFromLocal(session, itemId, itemType).value_or(itemId)};
    };
    const std::pair<qint64, QString> identity = co_await m_db.read(std::move(identify));
    const qint64 profile = identity.first;
    const QString stableId = identity.second;
    const std::optional<QString> backendProfileId = co_await backendProfileIdOf(profile);
    const FavoritesOutbox::Change queued{.adds = {FavoritesOutbox::entryOf(itemType, stableId)}};
    // The write is noted under the local profile id, linked or not, while the outbox entry below
    // goes under the backend id when there is one and under the local profile otherwise.
    if (m_sync)
        m_sync->writes().note(QString::number(profile), queued.adds);
    if (backendProfileId)
        m_sync->outbox().update(*backendProfileId, queued);
    else if (m_sync)
        m_sync->outbox().updateUnlinked(profile, queued);
    // Taken once, so that the creation and update times of the row are equal.
    const QDateTime now = m_clock.now().toUTC();
    struct Added {
        qint64 rowId = 0;
        QStringList deletedDuplicates;
    };
    auto job = [=](DbSession &session) {
        Added added;
        const std::optional<QString> image = FavoriteItemIds::imageUrlFromLocal(session, itemId, itemType);
        // Rows that hold the same item under another id are deleted in the same job that stores
        // the new row, so the item ends up under its stable id alone. Only ids whose deletion
        // removed a row are reported for the log.
        for (const QString &duplicate : FavoriteItemIds::duplicateIds(session, itemId, itemName, itemType, stableId, profile))
            if (session.remove<FavoritesTable>(QStringLiteral("profile_id = ? AND item_type = ? AND item_id = ?"),
                                               {profile, itemType, duplicate}) > 0)
                added.deletedDuplicates.append(duplicate);
        // Storing replaces the whole row, so what must survive is read first. The old image is
        // kept when the catalogue offers none, and the sync version carries over: a row at version
        // 7 stays at 7, a new one starts at 1. The creation time is not kept, so adding an item
        // again moves it to the top of the newest-first lists.
        const std::optional<Favorite> existing = session.selectOne<FavoritesTable>(
            QStringLiteral("WHERE profile_id = ? AND item_type = ? AND item_id = ?"), {profile, itemType, stableId});
        FavoritesCompanion row = FavoritesCompanion::insert(profile, itemType, stableId, itemName);
        row.imageUrl = image ? image : (existing ? existing->imageUrl : std::nullopt);
        row.syncVersion = existing ? existing->syncVersion : 1;
        row.updatedAt = std::optional<QDateTime>(now);
        row.createdAt = now;
        added.rowId = session.insert(row, OnConflict::replace);
        return added;
    };
    const Added added = co_await m_db.write(std::move(job));
    for (const QString &duplicate : added.deletedDuplicates)
        developerLog(QStringLiteral("🗑️ [FavRepo] Deleted duplicate with itemId: ") + duplicate);
    developerLog(QStringLiteral("[OK] [FavRepo] Favorite added successfully! Row ID: %1").arg(added.rowId));
    if (backendProfileId)
        startSending(profile, *backendProfileId);
}

// Deletes the item under every id it may have been stored under, since a favourite can date from
// before its stable id was known. Queueing comes before the deletion and sending after it, as in
// addFavorite.
QCoro::Task<> FavoritesRepository::removeFavorite(QString itemId, QString itemType, QString profileId)
{
    auto identify = [=](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        return std::pair{profile, FavoriteItemIds::removalCandidateIds(session, itemId, itemType, profile)};
    };
    const std::pair<qint64, QStringList> identity = co_await m_db.read(std::move(identify));
    const qint64 profile = identity.first;
    const QStringList candidates = identity.second;
    // A placeholder names its favourite row by its negated id: that row goes even when its stored id
    // is blank and matches no candidate.
    const std::optional<qint64> number = readIntegerText(itemId);
    // "-42" gives row 42; a positive number, zero or text that is no number gives 0, which stands
    // for no placeholder row.
    const qint64 placeholderRow = number && *number < 0 ? -*number : 0;
    if (candidates.isEmpty() && placeholderRow == 0)
        co_return;
    const std::optional<QString> backendProfileId = co_await backendProfileIdOf(profile);
    // A removal is queued for each candidate, matching the local deletion below. When only a
    // placeholder row is known, the list stays empty and just the local row goes.
    FavoritesOutbox::Change queued;
    for (const QString &candidate : candidates)
        queued.removals.append(FavoritesOutbox::entryOf(itemType, candidate));
    if (m_sync)
        m_sync->writes().note(QString::number(profile), queued.removals);
    if (backendProfileId)
        m_sync->outbox().update(*backendProfileId, queued);
    else if (m_sync)
        m_sync->outbox().updateUnlinked(profile, queued);
    auto job = [=](DbSession &session) {
        // Profile and kind are part of the condition, so a negated id that belongs to another
        // profile or another kind deletes nothing.
        if (placeholderRow > 0)
            session.remove<FavoritesTable>(QStringLiteral("id = ? AND profile_id = ? AND item_type = ?"), {placeholderRow, profile, itemType});
        if (candidates.isEmpty())
            return;
        // andIn extends `params` with the candidates, so the profile and kind must already be in
        // it, in the order of their placeholders, and the clause must be built before the query
        // runs.
        SqlParams params{profile, itemType};
        const QString in = CatalogSql::andIn(QStringLiteral("item_id"), candidates, params);
        session.remove<FavoritesTable>(QStringLiteral("profile_id = ? AND item_type = ?") + in, params);
    };
    co_await m_db.write(std::move(job));
    if (backendProfileId)
        startSending(profile, *backendProfileId);
}

// The test and the removal use the same candidate ids, so an item stored under another form of its
// id is switched off and not added a second time.
QCoro::Task<bool> FavoritesRepository::toggleFavorite(QString itemId, QString itemName, QString itemType,
                                                      QString profileId)
{
    if (co_await isFavorite(itemId, itemType, profileId)) {
        co_await removeFavorite(itemId, itemType, profileId);
        co_return false;
    }
    co_await addFavorite(itemId, itemName, itemType, profileId);
    co_return true;
}

QCoro::Task<bool> FavoritesRepository::isFavorite(QString itemId, QString itemType, QString profileId)
{
    // Answered before any database work, because "default" names no profile that could be
    // resolved.
    if (profileId == ProfileIdText::kDefault)
        co_return false;
    auto read = [=](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        const QStringList candidates = FavoriteItemIds::removalCandidateIds(session, itemId, itemType, profile);
        // Without candidates the IN condition would have no values, so the answer is given here.
        if (candidates.isEmpty())
            return false;
        SqlParams params{profile, itemType};
        const QString in = CatalogSql::andIn(QStringLiteral("item_id"), candidates, params);
        return session.queryOne(QStringLiteral("SELECT 1 FROM favorites WHERE profile_id = ? AND item_type = ?") + in + QStringLiteral(" LIMIT 1"),
                                params)
            .has_value();
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<QList<Channel>> FavoritesRepository::getFavoriteChannels(QString profileId)
{
    developerLog(QStringLiteral("[SCAN] [FavRepo] Getting favorite channels for profileId: ") + profileId);
    if (profileId == ProfileIdText::kDefault)
        co_return QList<Channel>{};
    // Carries the favourites that found no channel and the row count out of the read, so that
    // logging happens after it.
    struct Resolved {
        QList<Channel> channels;
        qsizetype favoriteCount = 0;
        QStringList unresolved;
    };
    auto read = [profileId](DbSession &session) {
        Resolved resolved;
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        const std::vector<Favorite> rows = session.select<FavoritesTable>(
            QStringLiteral("WHERE profile_id = ? AND item_type = 'CHANNEL' ORDER BY created_at DESC"), {profile});
        resolved.favoriteCount = qsizetype(rows.size());
        // Holds channel ids and negated favourite ids. Rows come newest first, so when two
        // favourites lead to channel 7 the newer keeps its place and the older is skipped;
        // placeholders have distinct keys and do not displace each other.
        QSet<qint64> seen;
        for (const Favorite &favorite : rows) {
            const std::optional<ChannelRecord> channel = channelOfFavorite(session, favorite, profile);
            const qint64 key = channel ? channel->id : -favorite.id;
            if (seen.contains(key))
                continue;
            seen.insert(key);
            if (!channel)
                resolved.unresolved.append(QStringLiteral("%1 (%2)").arg(favorite.itemId, favorite.itemName));
            resolved.channels.append(channel ? favoriteChannelOf(*channel) : placeholderOf(favorite));
        }
        return resolved;
    };
    const Resolved resolved = co_await m_db.read(std::move(read));
    for (const QString &favorite : resolved.unresolved)
        developerLog(QStringLiteral("[WARN] [FavRepo] Cannot resolve channel favorite: %1 - showing placeholder").arg(favorite));
    developerLog(QStringLiteral("[OK] [FavRepo] getFavoriteChannels -> %1 items (DB entries: %2)")
                     .arg(resolved.channels.size())
                     .arg(resolved.favoriteCount));
    co_return QList<Channel>(resolved.channels);
}

namespace {

// The favourite rows of a kind, newest first, paged when a limit is given.
std::vector<Favorite> favoriteRows(DbSession &session, qint64 profileId, const QString &itemType, std::optional<int> limit, int offset)
{
    QString clause = QStringLiteral("WHERE profile_id = ? AND item_type = ? ORDER BY created_at DESC");
    SqlParams params{profileId, itemType};
    // Without a limit the offset is ignored as well. The two values are appended in the order
    // LIMIT, OFFSET, and a negative offset counts as 0.
    if (limit) {
        clause += QStringLiteral(" LIMIT ? OFFSET ?");
        params.emplace_back(qint64(*limit));
        params.emplace_back(qint64(std::max(offset, 0)));
    }
    return session.select<FavoritesTable>(clause, params);
}

// The favourite rows of a kind and what the local catalogue made of them.
template <typename Row> struct LocalResolution {
    qint64 profileId = 0;
    // Kept beside the rows because a placeholder holds only part of its favourite, and the
    // hydration needs the whole of it.
    std::vector<Favorite> favorites;
    std::vector<Row> rows;
};

// Gathers what differs between movies and series, so that one template serves both. `resolve` runs
// synchronously inside the database read; `hydrate` is a member coroutine awaited after it.
template <typename Row> struct ItemsOfKind {
    QString itemType;
    // "movie" or "series", in the log line of a placeholder.
    QString word;
    std::vector<Row> (*resolve)(DbSession &, qint64, const std::vector<Favorite> &);
    QCoro::Task<std::optional<Row>> (FavoriteCatalogHydration::*hydrate)(Favorite, qint64, QString);
};

// The catalogue's row for one placeholder. A lookup or mirror that fails costs only this favourite: it
// stays a placeholder, shown and removable like any other.
template <typename Row>
QCoro::Task<std::optional<Row>> hydrated(FavoriteCatalogHydration &hydration, const ItemsOfKind<Row> &kind, Favorite favorite,
                                         qint64 localProfileId, QString profileId)
{
    // A failure gives the same empty result as a lookup without a match, so the caller handles
    // both by keeping the placeholder.
    try {
        co_return co_await (hydration.*kind.hydrate)(favorite, localProfileId, profileId);
    } catch (...) {
        developerLog(QStringLiteral("[WARN] [FavRepo] Catalogue lookup of %1 favorite %2 failed: %3")
                         .arg(kind.word)
                         .arg(favorite.id)
                         .arg(redactedErrorText(std::current_exception())));
    }
    co_return std::nullopt;
}

// Each placeholder that the hydration finds a row for gives way to that row, unless the row is listed already.
template <typename Row>
QCoro::Task<std::vector<Row>> withHydratedPlaceholders(LocalResolution<Row> local, FavoriteCatalogHydration &hydration,
                                                       ItemsOfKind<Row> kind, QString profileId)
{
    QHash<qint64, Favorite> favorites;
    for (const Favorite &favorite : local.favorites)
        favorites.insert(favorite.id, favorite);
    // Filled from all local rows before the loop starts, so a hydrated row is also recognised when
    // its local twin comes later. If placeholder -5 hydrates to row 12 and row 12 stands further
    // down, the placeholder is dropped and row 12 keeps its own place.
    QSet<qint64> listed;
    for (const Row &row : local.rows)
        if (row.id > 0)
            listed.insert(row.id);
    std::vector<Row> rows;
    // Placeholders are hydrated one after another, and a found row takes the place of its
    // placeholder, which keeps the newest-first order.
    for (Row &row : local.rows) {
        if (row.id < 0 && favorites.contains(-row.id)) {
            if (std::optional<Row> found = co_await hydrated(hydration, kind, favorites.value(-row.id), local.profileId, profileId)) {
                if (!listed.contains(found->id)) {
                    listed.insert(found->id);
                    rows.push_back(std::move(*found));
                }
                // Reached for any found row, listed already or not: in both cases the placeholder
                // must not be added below.
                continue;
            }
        }
        rows.push_back(std::move(row));
    }
    co_return rows;
}

// Works in two stages: one database read that yields favourites and matched rows, then the
// hydration, which has to be awaited and so cannot run inside the synchronous read callback.
template <typename Row>
QCoro::Task<std::vector<Row>> favoriteItems(AppDatabase &db, FavoriteCatalogHydration *hydration, ItemsOfKind<Row> kind, QString profileId,
                                            std::optional<int> limit, int offset)
{
    // A limit of 0 or less asks for nothing and must not reach the query.
    if ((limit && *limit <= 0) || profileId == ProfileIdText::kDefault)
        co_return std::vector<Row>{};
    auto read = [profileId, limit, offset, kind](DbSession &session) {
        LocalResolution<Row> local;
        local.profileId = ProfileIdText::resolveLocal(session, profileId);
        local.favorites = favoriteRows(session, local.profileId, kind.itemType, limit, offset);
        local.rows = kind.resolve(session, local.profileId, local.favorites);
        return local;
    };
    LocalResolution<Row> local = co_await db.read(std::move(read));
    std::vector<Row> rows;
    if (hydration)
        rows = co_await withHydratedPlaceholders(std::move(local), *hydration, kind, profileId);
    else
        rows = std::move(local.rows);
    // Checked after the hydration, so only favourites that are still placeholders are logged.
    for (const Row &row : rows)
        if (row.id < 0)
            developerLog(QStringLiteral("[WARN] [FavRepo] Cannot resolve %1 favorite: %2 - showing placeholder").arg(kind.word, row.name));
    co_return rows;
}

} // namespace

QCoro::Task<std::vector<Movie>> FavoritesRepository::getFavoriteMovies(QString profileId, std::optional<int> limit, int offset)
{
    // The type text is compared with the stored item_type, which addFavorite writes just as its
    // caller passes it, so adding must use this same spelling. The same holds for "SERIES" and
    // 'CHANNEL'.
    const ItemsOfKind<Movie> movies{QStringLiteral("MOVIE"), QStringLiteral("movie"), &FavoriteVodResolution::resolveMovies,
                                    &FavoriteCatalogHydration::hydrateMovie};
    co_return co_await favoriteItems(m_db, m_hydration.get(), movies, std::move(profileId), limit, offset);
}

QCoro::Task<std::vector<SeriesData>> FavoritesRepository::getFavoriteSeries(QString profileId, std::optional<int> limit, int offset)
{
    const ItemsOfKind<SeriesData> series{QStringLiteral("SERIES"), QStringLiteral("series"), &FavoriteVodResolution::resolveSeries,
                                         &FavoriteCatalogHydration::hydrateSeries};
    co_return co_await favoriteItems(m_db, m_hydration.get(), series, std::move(profileId), limit, offset);
}

// Counts stored rows without matching them to the catalogue, so the number can exceed the length
// of the list: two favourites that name one movie count as 2 but are shown as one.
QCoro::Task<qint64> FavoritesRepository::countOf(QString profileId, QString itemType)
{
    if (profileId == ProfileIdText::kDefault)
        co_return 0;
    auto read = [profileId, itemType](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        return session.scalar(QStringLiteral("SELECT COUNT(id) FROM favorites WHERE profile_id = ? AND item_type = ?"), {profile, itemType})
            .integer();
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<qint64> FavoritesRepository::getFavoriteMoviesCount(QString profileId)
{
    co_return co_await countOf(std::move(profileId), QStringLiteral("MOVIE"));
}

QCoro::Task<qint64> FavoritesRepository::getFavoriteSeriesCount(QString profileId)
{
    co_return co_await countOf(std::move(profileId), QStringLiteral("SERIES"));
}

QCoro::Task<qint64> FavoritesRepository::cleanupAllDuplicateFavorites(QString profileId)
{
    developerLog(QStringLiteral("🧹 [FavRepo] Starting cleanup of duplicate favorites..."));
    // The profile is resolved inside the write job, so the lookup and the deletion share one
    // session.
    auto job = [profileId](DbSession &session) {
        return FavoriteDuplicateCleanup::run(session, ProfileIdText::resolveLocal(session, profileId));
    };
    const qint64 deleted = co_await m_db.write(std::move(job));
    developerLog(QStringLiteral("[OK] [FavRepo] Cleanup complete. Deleted %1 duplicates.").arg(deleted));
    co_return deleted;
}
