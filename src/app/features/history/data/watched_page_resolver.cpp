/*
 * Splits each row id into prefix and value, asks the repository once for everything the page
 * names, then walks the rows again to pick their items. Both passes share the list from lookupsOf,
 * so the branches that fill the query and those that find the match must read a value the same
 * way. The FirstIndex maps built between the passes let the result follow the rows' order and not
 * the repository's. Movies and series take the same path with different identities, and both end
 * in their dedupe function.
 */
#include "features/history/data/watched_page_resolver.h"

#include "core/utils/credential_free_address.h"
#include "core/utils/integer_text.h"
#include "features/playlist/data/playlist_repository.h"

#include <QHash>

namespace {

// One row's id with its prefix, if any, and the value after it.
struct WatchedLookup {
    // Empty for an id without one of kPrefixes; what the id is then gets judged from the value.
    QString prefix;
    QString value;
};

// No prefix here begins another, so at most one fits an id and their order does not matter. A
// "tvg:" id fits none and keeps its whole text as the value.
const QStringList kPrefixes{QStringLiteral("url:"), QStringLiteral("src:"), QStringLiteral("tmdb:"), QStringLiteral("name:")};

// Gives one lookup per row, in row order, leaving out rows whose id is blank or only a prefix. "
// tmdb:603 " becomes "tmdb:" and "603".
std::vector<WatchedLookup> lookupsOf(const std::vector<PlaybackProgressData> &rows)
{
    std::vector<WatchedLookup> lookups;
    for (const PlaybackProgressData &row : rows) {
        const QString key = row.itemId.trimmed();
        const QString value = WatchedPageResolver::stripKnownPrefix(key).trimmed();
        if (key.isEmpty() || value.isEmpty())
            continue;
        QString prefix;
        for (const QString &known : kPrefixes)
            if (key.startsWith(known))
                prefix = known;
        lookups.push_back({prefix, value});
    }
    return lookups;
}

// Case matters: only these two lower-case schemes make unprefixed text an address.
bool isWebAddress(const QString &text)
{
    return text.startsWith(QStringLiteral("http://")) || text.startsWith(QStringLiteral("https://"));
}

// An absent value becomes empty text, which FirstIndex does not store, so an item lacking an id is
// simply not indexed by it.
QString trimmedOf(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

// Keys to items, the first item of a key kept.
template <typename Item> class FirstIndex {
public:
    // A later item under a taken key is dropped: where two films share a title, the one the
    // repository gave first answers for it.
    void add(const QString &key, const Item &item)
    {
        if (!key.isEmpty() && !m_items.contains(key))
            m_items.insert(key, item);
    }
    // The pointer looks into the hash and is good only until the next add, so callers finish
    // adding before they search.
    const Item *find(const QString &key) const
    {
        const auto it = m_items.constFind(key);
        return it == m_items.constEnd() ? nullptr : &*it;
    }

private:
    QHash<QString, Item> m_items;
};

template <typename Item, typename KeyOf> QList<Item> firstOfEachKey(const QList<Item> &items, KeyOf keyOf)
{
    QSet<QString> seen;
    QList<Item> kept;
    for (const Item &item : items)
        if (const QString key = keyOf(item); !seen.contains(key)) {
            seen.insert(key);
            kept.append(item);
        }
    return kept;
}

} // namespace

namespace WatchedPageResolver {

// Takes off one prefix at most: "name:url:x" gives "url:x".
QString stripKnownPrefix(const QString &itemId)
{
    for (const QString &prefix : kPrefixes)
        if (itemId.startsWith(prefix))
            return itemId.mid(prefix.size());
    return itemId;
}

// The rows come by value so that the coroutine's frame owns them across the wait; `playlists` is a
// reference and must outlive the awaited call.
QCoro::Task<QList<MovieItem>> resolveMovies(std::vector<PlaybackProgressData> rows, PlaylistRepository &playlists, qint64 profileId)
{
    const std::vector<WatchedLookup> lookups = lookupsOf(rows);
    if (lookups.empty())
        co_return QList<MovieItem>{};
    MovieLookup query{.profileId = profileId};
    // The prefix is tested before the number: "name:300" asks for the title "300", while a bare
    // "300" asks for row 300.
    for (const WatchedLookup &lookup : lookups) {
        if (lookup.prefix == u"url:")
            query.streamUrls.insert(lookup.value);
        else if (lookup.prefix == u"tmdb:")
            query.tmdbIds.insert(lookup.value);
        else if (lookup.prefix == u"src:")
            query.sourceItemIds.insert(lookup.value);
        else if (lookup.prefix == u"name:")
            query.names.insert(lookup.value);
        else if (const std::optional<qint64> id = readIntegerText(lookup.value))
            query.ids.insert(*id);
        else if (isWebAddress(lookup.value))
            query.streamUrls.insert(lookup.value);
        else
            query.names.insert(lookup.value);
    }
    const QList<MovieItem> movies = co_await playlists.getMovieItemsByIdsOrUrls(std::move(query));
    if (movies.isEmpty())
        co_return QList<MovieItem>{};

    FirstIndex<MovieItem> byId, byUrl, byTmdb, bySource, byName;
    for (const MovieItem &movie : movies) {
        byId.add(QString::number(movie.id), movie);
        byUrl.add(movie.streamUrl.trimmed(), movie);
        // A history id may hold the address without its login, so each movie is indexed under both
        // forms.
        byUrl.add(CredentialFreeAddress::of(movie.streamUrl.trimmed()), movie);
        byTmdb.add(trimmedOf(movie.tmdbId), movie);
        bySource.add(trimmedOf(movie.sourceItemId), movie);
        byName.add(movie.name.trimmed().toLower(), movie);
    }
    QList<MovieItem> found;
    for (const WatchedLookup &lookup : lookups) {
        const MovieItem *movie = nullptr;
        if (lookup.prefix == u"url:")
            movie = byUrl.find(lookup.value);
        else if (lookup.prefix == u"tmdb:")
            movie = byTmdb.find(lookup.value);
        else if (lookup.prefix == u"src:")
            movie = bySource.find(lookup.value);
        else if (lookup.prefix == u"name:")
            movie = byName.find(lookup.value.toLower());
        // A bare number is a row id of this device; another film's TMDB id it may equal is no match.
        else if (const std::optional<qint64> id = readIntegerText(lookup.value))
            movie = byId.find(QString::number(*id));
        else if (isWebAddress(lookup.value))
            movie = byUrl.find(lookup.value);
        else
            movie = byName.find(lookup.value.toLower());
        // A row without a match leaves no gap, so the list can be shorter than the page.
        if (movie)
            found.append(*movie);
    }
    // Two rows can name one film, say one by "tmdb:603" and one by its address; the earlier row
    // keeps its place.
    co_return dedupeMovies(found);
}

QCoro::Task<QList<SeriesData>> resolveSeries(std::vector<PlaybackProgressData> rows, PlaylistRepository &playlists, qint64 profileId)
{
    const std::vector<WatchedLookup> lookups = lookupsOf(rows);
    if (lookups.empty())
        co_return QList<SeriesData>{};
    SeriesLookup query{.profileId = profileId};
    // Series have no address branch: the value of a "url:" id is tried as a number, then as a
    // name.
    for (const WatchedLookup &lookup : lookups) {
        if (lookup.prefix == u"tmdb:")
            query.tmdbIds.insert(lookup.value);
        else if (lookup.prefix == u"src:")
            query.xtreamIds.insert(lookup.value);
        else if (lookup.prefix == u"name:")
            query.names.insert(lookup.value);
        else if (const std::optional<qint64> id = readIntegerText(lookup.value))
            query.ids.insert(*id);
        else
            query.names.insert(lookup.value);
    }
    const std::vector<SeriesData> series = co_await playlists.getSeriesByLookup(std::move(query));
    if (series.empty())
        co_return QList<SeriesData>{};

    FirstIndex<SeriesData> byId, byTmdb, byXtream, byName;
    for (const SeriesData &one : series) {
        byId.add(QString::number(one.id), one);
        byTmdb.add(trimmedOf(one.tmdbId), one);
        byXtream.add(trimmedOf(one.xtreamId), one);
        byName.add(one.name.trimmed().toLower(), one);
    }
    QList<SeriesData> found;
    // The number test comes before the name branch here, so it must pass over "name:" ids itself:
    // "name:1923" is sought as a title, not as row 1923.
    for (const WatchedLookup &lookup : lookups) {
        const SeriesData *one = nullptr;
        if (lookup.prefix == u"tmdb:")
            one = byTmdb.find(lookup.value);
        else if (lookup.prefix == u"src:")
            one = byXtream.find(lookup.value);
        else if (const std::optional<qint64> id = lookup.prefix == u"name:" ? std::nullopt : readIntegerText(lookup.value))
            one = byId.find(QString::number(*id));
        else
            one = byName.find(lookup.value.toLower());
        if (one)
            found.append(*one);
    }
    co_return dedupeSeries(found);
}

QList<MovieItem> dedupeMovies(const QList<MovieItem> &movies)
{
    // The prefixes keep the kinds of key apart, so a film titled "603" never meets TMDB id 603.
    // Only the first identity a film has counts: two entries of one title, one with a TMDB id and
    // one without, both stay.
    return firstOfEachKey(movies, [](const MovieItem &movie) {
        if (const QString tmdb = trimmedOf(movie.tmdbId); !tmdb.isEmpty())
            return QStringLiteral("tmdb:") + tmdb;
        if (const QString url = movie.streamUrl.trimmed(); !url.isEmpty())
            return QStringLiteral("url:") + url;
        return QStringLiteral("name:") + movie.name.trimmed().toLower();
    });
}

QList<SeriesData> dedupeSeries(const QList<SeriesData> &series)
{
    // Without TMDB ids, two series of one name fold together even when their xtreamId differs.
    return firstOfEachKey(series, [](const SeriesData &one) {
        if (const QString tmdb = trimmedOf(one.tmdbId); !tmdb.isEmpty())
            return QStringLiteral("tmdb:") + tmdb;
        return QStringLiteral("name:") + one.name.trimmed().toLower();
    });
}

} // namespace WatchedPageResolver
