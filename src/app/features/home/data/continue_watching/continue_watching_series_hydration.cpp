/*
 * Finds the server catalogue's entry for a series known by its name or TMDB id and has it mirrored
 * as a SeriesData row. The outer method guards the inner one: an exception is logged and becomes
 * an empty result, so a caller cannot tell a failure from a series that was not found. The id is
 * tried first, the name searches run only while no item is chosen, and the mirror is called only
 * once there is one.
 */
#include "features/home/data/continue_watching/continue_watching_series_hydration.h"

#include "core/concurrency/background_task.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_series_items.h"
#include "features/home/domain/continue_watching/episode_history_lookup.h"
#include "features/home/domain/home_catalog_candidates.h"
#include "features/home/domain/home_section_result.h"

namespace {

// A null value lets the log tell a missing text from an empty one.
QVariant textOrNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// The trimmed name unless it is the placeholder "Episode", then its match key, without repeats.
QStringList nameSearches(const QString &seriesName)
{
    QStringList searches;
    const QString name = TextSpaces::trimmed(seriesName);
    if (!name.isEmpty() && name.compare(QLatin1String("episode"), Qt::CaseInsensitive) != 0)
        searches.append(name);
    // The test for repeats is case-sensitive, so "Dark" is searched as "Dark" and then as "dark".
    if (const QString key = normalizeSeriesMatchKey(name); !key.isEmpty() && !searches.contains(key))
        searches.append(key);
    return searches;
}

} // namespace

QCoro::Task<std::optional<SeriesData>> ContinueWatchingSeriesHydration::hydrate(QString catalogueProfileId, QString seriesName,
                                                                                std::optional<QString> seriesTmdbId)
{
    if (TextSpaces::trimmed(catalogueProfileId).isEmpty())
        co_return std::nullopt;
    try {
        // Awaited inside the try block, so that exceptions of the inner coroutine arrive here. The
        // arguments are passed as copies, which leaves the name and id intact for the log entry
        // below.
        co_return co_await hydrateUnguarded(catalogueProfileId, seriesName, seriesTmdbId);
    } catch (...) {
        logHomeDebug(QStringLiteral("continue_watching_series_hydrate_failed"), {{QStringLiteral("tmdbId"), textOrNull(seriesTmdbId)},
                                                                                 {QStringLiteral("seriesName"), seriesName},
                                                                                 {QStringLiteral("error"), redactedErrorText(std::current_exception())}});
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<SeriesData>> ContinueWatchingSeriesHydration::hydrateUnguarded(QString profile, QString seriesName,
                                                                                         std::optional<QString> seriesTmdbId)
{
    if (!co_await m_catalog.isCatalogAvailable())
        co_return std::nullopt;
    std::optional<CatalogV2Item> item;
    bool isNumber = false;
    // Text that is not a number clears `isNumber`, and zero or a negative id fails the next test;
    // in both cases the search goes on by name.
    const qint64 tmdbId = TextSpaces::trimmed(seriesTmdbId.value_or(QString())).toLongLong(&isNumber);
    if (isNumber && tmdbId >= 1) {
        CatalogV2ItemsQuery byTmdbId{.limit = 1, .profileId = profile, .type = CatalogV2ContentType::series, .tmdbId = tmdbId};
        const CatalogV2ItemsPage page = co_await m_catalog.listItems(std::move(byTmdbId));
        if (!page.items.isEmpty())
            item = page.items.front();
    }
    for (const QString &search : nameSearches(seriesName)) {
        if (item)
            break;
        CatalogV2ItemsQuery byName{.limit = kNameSearchSize, .profileId = profile, .type = CatalogV2ContentType::series, .query = search};
        const CatalogV2ItemsPage page = co_await m_catalog.listItems(std::move(byName));
        // Candidates are judged against the name from the history, not against the search text. If
        // none on this page fits, the next search is tried.
        item = HomeCatalogCandidates::pickItemByName(page.items, seriesName);
    }
    if (!item) {
        logHomeDebug(QStringLiteral("continue_watching_series_hydrate_empty"),
                     {{QStringLiteral("tmdbId"), textOrNull(seriesTmdbId)}, {QStringLiteral("seriesName"), seriesName}});
        co_return std::nullopt;
    }
    CatalogV2SeriesView view = catalogV2SeriesViewFromItem(*item, profile);
    // The caller needs a SeriesData like those from the local tables, so the catalogue item is not
    // returned itself but the row that the mirror gives for it.
    const SeriesData row = co_await m_mirror.ensureSeriesMirror(std::move(view));
    logHomeDebug(QStringLiteral("continue_watching_series_hydrated"), {{QStringLiteral("itemId"), item->id},
                                                                       {QStringLiteral("mirrorSeriesId"), row.id},
                                                                       {QStringLiteral("tmdbId"), textOrNull(row.tmdbId)},
                                                                       {QStringLiteral("seriesName"), seriesName}});
    co_return row;
}
