/*
 * Finds the other versions of a catalogue film and turns them into options and channels. Loading
 * goes from the page's channel to its mirrored row, from there to the catalogue item, and, if that
 * item is only a single stream, on to the film that owns it. The streams are then filtered by
 * playability and hidden category before the choices are built. The two catalogue reads are
 * injected functions, so the loader itself knows only the database.
 */
#include "features/catalog_v2/data/catalog_v2_movie_versions_loader.h"

#include "core/database/tables/movies_table.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

namespace {

const QString kStreamPrefix = QStringLiteral("catalog-v2://stream/");

QString trimmed(const std::optional<QString> &text)
{
    return text ? TextSpaces::trimmed(*text) : QString();
}

// Looks by row id first, but accepts that row only if it belongs to the profile and has a
// non-blank catalogue item id. Otherwise the stream address decides, and the lowest row id wins
// among several matches, so repeated loads pick the same row.
std::optional<Movie> mirrorRow(DbSession &session, const Channel &movie, qint64 localProfileId)
{
    if (movie.id > 0)
        if (std::optional<Movie> row = session.selectOne<MoviesTable>(QStringLiteral("WHERE id = ? AND profile_id = ?"), {movie.id, localProfileId});
            row && !trimmed(row->catalogV2ItemId).isEmpty())
            return row;
    return session.selectOne<MoviesTable>(
        QStringLiteral("WHERE profile_id = ? AND stream_url = ? AND catalog_v2_item_id IS NOT NULL ORDER BY id LIMIT 1"),
        {localProfileId, TextSpaces::trimmed(movie.streamUrl)});
}

} // namespace

CatalogV2MovieVersionsLoader CatalogV2MovieVersionsLoader::forCatalog(CatalogV2Repository &catalog, AppDatabase &db)
{
    // Both functions hold the catalogue by reference, so it must outlive the loader made here.
    auto readItem = [&catalog](QString profileId, QString itemId, std::optional<std::chrono::seconds> maxAge) {
        return catalog.getItem(std::move(profileId), std::move(itemId), maxAge);
    };
    // This lambda is itself a coroutine and reads its capture from the closure, which lives in the
    // loader; the loader must therefore stay alive until the task has finished.
    auto findMovie = [&catalog](QString profileId, qint64 tmdbId) -> QCoro::Task<std::optional<CatalogV2Item>> {
        CatalogV2ItemsQuery query;
        query.limit = 1;
        query.profileId = std::move(profileId);
        query.type = CatalogV2ContentType::movie;
        query.tmdbId = tmdbId;
        const CatalogV2ItemsPage page = co_await catalog.listItems(std::move(query));
        co_return page.items.isEmpty() ? std::nullopt : std::optional<CatalogV2Item>(page.items.first());
    };
    return CatalogV2MovieVersionsLoader(db, std::move(readItem), std::move(findMovie));
}

QCoro::Task<std::optional<CatalogV2MovieVersionChoices>> CatalogV2MovieVersionsLoader::load(std::optional<QString> backendProfileId,
                                                                                           Channel movie, QSet<QString> hiddenCategories,
                                                                                           qint64 localProfileId)
{
    if (!isCatalogV2Movie(movie))
        co_return std::nullopt;
    const std::optional<Movie> row =
        co_await m_db.read([movie, localProfileId](DbSession &session) { return mirrorRow(session, movie, localProfileId); });
    const QString itemId = row ? trimmed(row->catalogV2ItemId) : QString();
    QString profileId = row ? trimmed(row->catalogV2ProfileId) : QString();
    // The profile stored with the row goes first, since the item id was stored beside it; the
    // caller's profile only fills a gap.
    if (profileId.isEmpty())
        profileId = trimmed(backendProfileId);
    if (itemId.isEmpty() || profileId.isEmpty())
        co_return CatalogV2MovieVersionChoices{};

    const CatalogV2Item item = co_await m_readItem(profileId, itemId, std::nullopt);
    const std::optional<CatalogV2Item> owner = co_await movieOfStream(item, profileId);
    // Refers into one of the two locals above, which both live until the coroutine ends.
    const QList<CatalogV2StreamSummary> &all = owner ? owner->streams : item.streams;
    QList<CatalogV2StreamSummary> playable;
    std::copy_if(all.begin(), all.end(), std::back_inserter(playable), [](const CatalogV2StreamSummary &s) { return s.isPlayable; });
    QList<CatalogV2StreamSummary> listed;
    // Unplayable streams are listed only when no stream is playable. Hidden categories are removed
    // after that choice: with one playable stream in a hidden category and two unplayable ones,
    // the list ends up empty.
    for (const CatalogV2StreamSummary &stream : playable.isEmpty() ? all : playable)
        if (!isInHiddenCategory(stream, hiddenCategories))
            listed.append(stream);
    co_return buildChoices(profileId, owner ? owner->id : item.id, movie, listed);
}

QCoro::Task<std::optional<CatalogV2Item>> CatalogV2MovieVersionsLoader::movieOfStream(CatalogV2Item item, QString profileId)
{
    // An item that stands for one provider stream: its film, found by TMDB id, lists all the versions.
    if (!item.id.startsWith(QLatin1String("stream:")))
        co_return std::nullopt;
    // The metadata's id is preferred whenever it is present, even if it is zero; zero or less then
    // means that no film can be looked up.
    const qint64 tmdbId = item.metadata.tmdbId.value_or(item.tmdbId.value_or(0));
    if (tmdbId <= 0)
        co_return std::nullopt;
    std::optional<CatalogV2Item> found = co_await m_findMovie(std::move(profileId), tmdbId);
    // A film without streams counts as not found, so the caller falls back to the streams of the
    // item it already has.
    if (found && found->streams.isEmpty())
        co_return std::nullopt;
    co_return found;
}

CatalogV2MovieVersionChoices CatalogV2MovieVersionsLoader::buildChoices(const QString &backendProfileId, const QString &itemId,
                                                                        const Channel &movie, const QList<CatalogV2StreamSummary> &streams)
{
    CatalogV2MovieVersionChoices choices;
    choices.profileId = backendProfileId;
    const QString pageUrl = TextSpaces::trimmed(movie.streamUrl);
    for (int i = 0; i < streams.size(); ++i) {
        const CatalogV2StreamSummary &stream = streams.at(i);
        const QString url = CatalogV2Ids::catalogV2StreamUrl(stream.streamId);
        SourceOption option;
        // Unnamed sources are numbered from one by their place in the list: index 2 becomes
        // "Source 3".
        option.sourceLabel = stream.sourceName.isEmpty() ? QStringLiteral("Source ") + QString::number(i + 1) : stream.sourceName;
        option.title = stream.rawName.isEmpty() ? std::nullopt : std::optional<QString>(stream.rawName);
        option.category = stream.categoryName ? std::optional<QString>(StringCleaner::cleanCategoryName(*stream.categoryName)) : std::nullopt;
        option.resolution = stream.quality;
        option.streamUrl = url;
        // The option's id is its index, the same key under which its channel is stored below.
        option.itemId = i;
        option.sourceItemId = itemId;
        choices.options.append(option);
        // The page's own stream keeps the channel as it came, including any resolved playback. If
        // no stream matches, the current index stays 0 and only the flag tells that nothing is
        // selected.
        if (url == pageUrl) {
            choices.channelsByIndex.insert(i, movie);
            choices.currentIndex = i;
            choices.hasCurrent = true;
            continue;
        }
        // Another version plays from its own stream, resolved when it is chosen.
        Channel version = movie.withPlayback(std::nullopt);
        version.streamUrl = url;
        choices.channelsByIndex.insert(i, version);
    }
    return choices;
}

bool CatalogV2MovieVersionsLoader::isCatalogV2Movie(const Channel &channel)
{
    return TextSpaces::trimmed(channel.streamUrl).startsWith(kStreamPrefix);
}

bool CatalogV2MovieVersionsLoader::isOtherVersion(const Channel &version, const Channel &page)
{
    return isCatalogV2Movie(version) && TextSpaces::trimmed(version.streamUrl) != TextSpaces::trimmed(page.streamUrl);
}

bool CatalogV2MovieVersionsLoader::isInHiddenCategory(const CatalogV2StreamSummary &stream, const QSet<QString> &hidden)
{
    if (hidden.isEmpty())
        return false;
    QString name = trimmed(stream.categoryName);
    // A stream without a category name is matched by its category id; with neither it is never
    // hidden.
    if (name.isEmpty())
        name = trimmed(stream.categoryId);
    return !name.isEmpty() && hidden.contains(name);
}
