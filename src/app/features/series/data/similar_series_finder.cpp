/*
 * `find` picks the path by whether the row can be read as a catalogue mirror. The catalogue path
 * ends with its own answer, even an empty one, whereas the TMDB path passes on to the category
 * when it has no recommendations. All paths drop hidden groups and the opened series through the
 * same filter before returning.
 */
#include "features/series/data/similar_series_finder.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_series_items.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "features/media_tab/similar_rows.h"
#include "features/playlist/data/series/series_repository.h"
#include "features/series/data/catalog_v2_series_item_reader.h"

namespace {

const QString kLogCategory = QStringLiteral("similarSeriesProvider");
// Compared with the stored group title, so it must match that text exactly.
const QString kUncategorized = QStringLiteral("Uncategorized");

QString groupOf(const SeriesData &row)
{
    return row.groupTitle;
}

} // namespace

QCoro::Task<QList<SeriesData>> SimilarSeriesFinder::find(SeriesData series, QSet<QString> hiddenGroups)
{
    if (catalogV2SeriesViewFromMirror(series))
        co_return co_await fromCatalogue(std::move(series), std::move(hiddenGroups));
    co_return co_await fromTmdb(std::move(series), std::move(hiddenGroups));
}

QCoro::Task<QList<SeriesData>> SimilarSeriesFinder::fromCatalogue(SeriesData series, QSet<QString> hiddenGroups)
{
    // Dereferenced without a check because `find` calls this only after the same conversion has
    // succeeded.
    const CatalogV2SeriesView view = *catalogV2SeriesViewFromMirror(series);
    if (!m_services.catalog || !m_services.mirror)
        co_return QList<SeriesData>();
    try {
        const QList<CatalogV2Item> items =
            co_await m_services.catalog->listSimilarItems(hiddenGroups.values(), catalogV2SeriesItemId(view.catalogItemId), view.catalogProfileId);
        QList<CatalogV2SeriesView> views;
        for (const CatalogV2Item &item : items)
            views << catalogV2SeriesViewFromItem(item, view.catalogProfileId);
        QList<SeriesData> rows;
        // A series that got no local row is left out, since there is nothing to open for it; the
        // others still show.
        for (const CatalogSeriesMirrorOutcome &outcome : co_await m_services.mirror->ensureSeriesMirrors(views)) {
            if (outcome.row)
                rows << *outcome.row;
        }
        // Filtering comes before the cut, so hidden entries do not use up the shown places: of 14
        // rows with 3 hidden, 10 remain instead of 7.
        co_return withoutHiddenOrOwn(rows, hiddenGroups, series.id, groupOf).mid(0, kShown);
    } catch (...) {
        // A failure ends in an empty list, not in the category, and only the error's type name is
        // logged.
        diagnostics().warning(kLogCategory, QStringLiteral("Catalog V2 similar series failed: ") + ErrorDescription(std::current_exception()).typeName);
    }
    co_return QList<SeriesData>();
}

QCoro::Task<QList<SeriesData>> SimilarSeriesFinder::fromTmdb(SeriesData series, QSet<QString> hiddenGroups)
{
    const QString tmdbId = series.tmdbId.value_or(QString()).trimmed();
    if (!tmdbId.isEmpty() && m_services.recommendations) {
        try {
            const QList<SeriesData> recommended = co_await m_services.recommendations(tmdbId, series.profileId);
            // TMDB's answer holds even when the filters leave nothing of it.
            if (!recommended.isEmpty())
                co_return withoutHiddenOrOwn(recommended, hiddenGroups, series.id, groupOf);
        } catch (...) {
            diagnostics().warning(kLogCategory, QStringLiteral("TMDB series recommendations failed, falling back to group: ")
                                                    + ErrorDescription(std::current_exception()).typeName);
        }
    }
    // Reached without an id, without the service, after an empty answer and after a failure. It
    // stands behind the try block because C++ does not allow co_await inside a catch handler.
    co_return co_await fromCategory(std::move(series), std::move(hiddenGroups));
}

QCoro::Task<QList<SeriesData>> SimilarSeriesFinder::fromCategory(SeriesData series, QSet<QString> hiddenGroups)
{
    SeriesListRequest request;
    // Hidden groups are already excluded in the query, so they do not fill the small page that is
    // read.
    request.excludedGroups = hiddenGroups;
    request.limit = kCategoryPage;
    request.profileId = series.profileId;
    request.sort = ChannelSortOption::alphabetical;
    request.group = series.groupTitle == kUncategorized ? QString() : series.groupTitle;
    const std::vector<SeriesData> page = co_await m_services.library.getSeriesPaginated(std::move(request));
    // The opened series may be on the page itself: a category of 6 that contains it gives 5.
    // Nothing here catches a failed read, so the error reaches the caller of `find`.
    co_return withoutHiddenOrOwn(QList<SeriesData>(page.begin(), page.end()), hiddenGroups, series.id, groupOf).mid(0, kShown);
}
