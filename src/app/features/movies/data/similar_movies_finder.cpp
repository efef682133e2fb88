/*
 * Chooses the source of similar films from the film itself, asks it and filters the answer before
 * handing it back. find() ends at once for a live row, passes a film whose stream address yields a
 * catalogue item id to fromCatalogue(), and otherwise needs a TMDB id and a recommendations
 * service. Both paths finish in withoutHiddenOrOwn() and turn an exception into a log line and an
 * empty list, so a caller cannot tell "none" from "failed".
 */
#include "features/movies/data/similar_movies_finder.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_movie_items.h"
#include "features/media_tab/similar_rows.h"

namespace {

const QString kLogCategory = QStringLiteral("similarChannelsProvider");

QString groupOf(const Movie &row)
{
    return row.group;
}

} // namespace

QCoro::Task<QList<Movie>> SimilarMoviesFinder::find(Movie movie, QSet<QString> hiddenGroups)
{
    // A live channel has no similar films.
    if (movie.duration < 0)
        co_return QList<Movie>();
    // The catalogue's answer is final: an empty one does not fall through to the TMDB
    // recommendations below.
    if (const std::optional<QString> similarItemId = CatalogV2Ids::catalogV2SimilarItemIdFromUrl(movie.streamUrl))
        co_return co_await fromCatalogue(std::move(movie), *similarItemId, std::move(hiddenGroups));
    const QString tmdbId = movie.tmdbId.value_or(QString()).trimmed();
    if (tmdbId.isEmpty() || !m_services.recommendations)
        co_return QList<Movie>();
    try {
        const QList<Movie> recommended = co_await m_services.recommendations(tmdbId, movie.profileId);
        co_return withoutHiddenOrOwn(recommended, hiddenGroups, movie.id, groupOf);
    } catch (...) {
        DiagnosticsLogger::developerLog(kLogCategory, QStringLiteral("TMDB movie recommendations failed: ") + ErrorDescription(std::current_exception()).text);
    }
    co_return QList<Movie>();
}

QCoro::Task<QList<Movie>> SimilarMoviesFinder::fromCatalogue(Movie movie, QString similarItemId, QSet<QString> hiddenGroups)
{
    const QString backendProfileId = movie.catalogV2ProfileId.value_or(QString()).trimmed();
    if (backendProfileId.isEmpty() || !m_services.catalog || !m_services.mirror)
        co_return QList<Movie>();
    try {
        const QList<CatalogV2Item> items = co_await m_services.catalog->listSimilarItems(hiddenGroups.values(), similarItemId, backendProfileId);
        QList<MovieItem> similar;
        for (const CatalogV2Item &item : items)
            similar << catalogV2MovieItemFromItem(item, backendProfileId);
        QList<Movie> rows;
        // A mirror result can come without a local row; such an item is dropped, since its page
        // could not be opened.
        for (const CatalogMovieMirrorResult &result : co_await m_services.mirror->ensureMovieMirrors(similar)) {
            if (result.row)
                rows << *result.row;
        }
        // The hidden groups already went to the catalogue query, but the film's own row is taken
        // out here, by its local id.
        co_return withoutHiddenOrOwn(rows, hiddenGroups, movie.id, groupOf);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Catalog V2 similar movies failed: ") + ErrorDescription(std::current_exception()).typeName);
    }
    co_return QList<Movie>();
}
