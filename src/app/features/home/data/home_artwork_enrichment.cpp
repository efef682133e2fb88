/*
 * Fills the gaps of one movie or series row from the server catalogue. Both kinds go through
 * enrichRow, which reads the row into a common shape, asks for one catalogue item, works out which
 * columns differ and writes just those. The request runs between two database jobs, so neither job
 * waits for the catalogue. A failed request is logged and counts as no item, while a database
 * error goes on to the caller.
 */
#include "features/home/data/home_artwork_enrichment.h"

#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/database/db_session.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/domain/home_catalog_candidates.h"

namespace {

// What movie and series rows have in common here. A series row leaves streamUrl empty, so its
// catalogue item is looked up by TMDB id alone.
struct RowArtwork {
    std::optional<QString> streamUrl;
    std::optional<QString> backdropPath;
    std::optional<QString> logoPath;
    std::optional<QString> tmdbTitle;
    std::optional<QString> tmdbId;
};

// The columns to write; none chosen when the catalogue brings nothing new.
struct ArtworkUpdate {
    std::optional<QString> backdropPath;
    std::optional<QString> logoPath;
    std::optional<QString> tmdbTitle;
    std::optional<QString> tmdbId;

    bool isEmpty() const { return !backdropPath && !logoPath && !tmdbTitle && !tmdbId; }
};

QString trimmed(const std::optional<QString> &text)
{
    return TextSpaces::trimmed(text.value_or(QString()));
}

// The TMDB id is not part of the test: a row with backdrop, logo and title but no id counts as
// complete and is not looked up, so its id stays blank.
bool isComplete(const RowArtwork &row)
{
    return !trimmed(row.backdropPath).isEmpty() && !trimmed(row.logoPath).isEmpty() && !trimmed(row.tmdbTitle).isEmpty();
}

// Compares the row with the item, column by column. Backdrop, title and id only fill a blank, but
// a differing logo overwrites. A row with backdrop A, logo B and no title, met by an item with
// backdrop C, logo D and title T, gets logo D and title T and keeps backdrop A.
ArtworkUpdate updateFor(const RowArtwork &row, const CatalogV2Item &item)
{
    const HomeCardArtwork artwork = HomeCatalogCandidates::movieArtwork(item);
    const std::optional<QString> backdrop = firstNonEmpty({artwork.backdropPath});
    const std::optional<QString> logo = firstNonEmpty({artwork.logoPath});
    const std::optional<QString> title = firstNonEmpty({artwork.tmdbTitle});
    // The id in the item's metadata goes before the one on the item itself.
    const std::optional<qint64> tmdbId = item.metadata.tmdbId ? item.metadata.tmdbId : item.tmdbId;
    ArtworkUpdate update;
    if (trimmed(row.backdropPath).isEmpty() && backdrop)
        update.backdropPath = backdrop;
    // The catalogue's title logo replaces the row's.
    if (logo && *logo != trimmed(row.logoPath))
        update.logoPath = logo;
    if (trimmed(row.tmdbTitle).isEmpty() && title)
        update.tmdbTitle = title;
    // The row holds its TMDB id as text, hence the conversion: 603 is stored as "603".
    if (trimmed(row.tmdbId).isEmpty() && tmdbId)
        update.tmdbId = QString::number(*tmdbId);
    return update;
}

// One template serves both tables because their companions share these field names. A field left
// unset here keeps its column out of the write.
template <typename Companion> Companion companionOf(const ArtworkUpdate &update)
{
    Companion values;
    if (update.backdropPath)
        values.backdropPath = update.backdropPath;
    if (update.logoPath)
        values.logoPath = update.logoPath;
    if (update.tmdbTitle)
        values.tmdbTitle = update.tmdbTitle;
    if (update.tmdbId)
        values.tmdbId = update.tmdbId;
    return values;
}

// An error and an empty page look the same to the caller, which lets catalogueItemOf go on to the
// TMDB id after a failed stream look-up. The error itself only reaches the log, redacted and after
// failureLine.
QCoro::Task<std::optional<CatalogV2Item>> firstItem(CatalogV2Repository &catalog, CatalogV2ItemsQuery query, QString failureLine)
{
    try {
        const CatalogV2ItemsPage page = co_await catalog.listItems(std::move(query));
        if (!page.items.isEmpty())
            co_return page.items.front();
    } catch (...) {
        DiagnosticsLogger::developerLog(QStringLiteral("Home"), failureLine + redactedErrorText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<CatalogV2Item>> catalogueItemOf(CatalogV2Repository &catalog, QString profile, CatalogV2ContentType type,
                                                          RowArtwork row)
{
    CatalogV2ItemsQuery query;
    query.limit = 1;
    query.profileId = profile;
    query.type = type;
    if (row.streamUrl) {
        if (const std::optional<QString> providerId = CatalogV2Ids::xtreamProviderStreamIdFromUrl(*row.streamUrl)) {
            // The stream id goes into a copy, so that the later TMDB query is not narrowed by it
            // as well.
            CatalogV2ItemsQuery byStream = query;
            byStream.providerStreamId = *providerId;
            if (std::optional<CatalogV2Item> item =
                    co_await firstItem(catalog, byStream, QStringLiteral("[HomeArtworkEnrich] providerStreamId lookup failed: ")))
                co_return item;
        }
    }
    bool isNumber = false;
    // A blank or non-numeric id such as "tt0133" leaves isNumber false and ends the search, as do
    // 0 and negative numbers; "603" goes on as 603.
    const qint64 tmdbId = trimmed(row.tmdbId).toLongLong(&isNumber);
    if (!isNumber || tmdbId <= 0)
        co_return std::nullopt;
    query.tmdbId = tmdbId;
    co_return co_await firstItem(catalog, query, QStringLiteral("[HomeArtworkEnrich] tmdbId lookup failed: "));
}

RowArtwork rowArtwork(const Movie &row)
{
    return RowArtwork{row.streamUrl, row.backdropPath, row.logoPath, row.tmdbTitle, row.tmdbId};
}

RowArtwork rowArtwork(const SeriesData &row)
{
    return RowArtwork{std::nullopt, row.backdropPath, row.logoPath, row.tmdbTitle, row.tmdbId};
}

// Gives false for each case in which nothing is written: a blank profile, an unknown or complete
// row, no item, or an item that brings nothing new. `profile` belongs to the catalogue and only
// narrows the request; the local row is found by its id alone.
template <typename Table, typename Companion>
QCoro::Task<bool> enrichRow(AppDatabase &db, CatalogV2Repository &catalog, QString profile, CatalogV2ContentType type, qint64 id)
{
    if (TextSpaces::trimmed(profile).isEmpty())
        co_return false;
    auto read = [id](DbSession &s) -> std::optional<RowArtwork> {
        const auto rows = s.select<Table>(QStringLiteral("WHERE id = ?"), {id});
        return rows.empty() ? std::nullopt : std::optional(rowArtwork(rows.front()));
    };
    const std::optional<RowArtwork> row = co_await db.read(std::move(read));
    if (!row || isComplete(*row))
        co_return false;
    const std::optional<CatalogV2Item> item = co_await catalogueItemOf(catalog, profile, type, *row);
    if (!item)
        co_return false;
    const ArtworkUpdate update = updateFor(*row, *item);
    if (update.isEmpty())
        co_return false;
    // Only the chosen values and the id go into the write job, so columns that changed during the
    // request are not put back to what was read before it.
    const Companion values = companionOf<Companion>(update);
    co_await db.write([values, id](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {id}); });
    co_return true;
}

} // namespace

HomeArtworkEnrichment::HomeArtworkEnrichment(AppDatabase &db, CatalogV2Repository &catalog)
    : m_db(db)
    , m_catalog(catalog)
{
}

QCoro::Task<bool> HomeArtworkEnrichment::enrichMovie(QString backendProfileId, qint64 movieId)
{
    return enrichRow<MoviesTable, MoviesCompanion>(m_db, m_catalog, std::move(backendProfileId), CatalogV2ContentType::movie, movieId);
}

QCoro::Task<bool> HomeArtworkEnrichment::enrichSeries(QString backendProfileId, qint64 seriesId)
{
    return enrichRow<SeriesTable, SeriesCompanion>(m_db, m_catalog, std::move(backendProfileId), CatalogV2ContentType::series, seriesId);
}

// A series counts as mirrored when it has a catalogue item id or when its content type is "series"
// in whatever case; either one drops it. For ids 7, 3, 9 with 3 mirrored the result is 7, 9. Ids
// without a row in the profile drop out too.
QCoro::Task<QList<qint64>> HomeArtworkEnrichment::localSeries(qint64 profileId, QList<qint64> seriesIds)
{
    if (seriesIds.isEmpty())
        co_return QList<qint64>{};
    auto read = [profileId, seriesIds](DbSession &s) {
        QStringList ids;
        for (const qint64 id : seriesIds)
            ids.append(QString::number(id));
        QSet<qint64> local;
        for (const SeriesData &row : s.select<SeriesTable>(QStringLiteral("WHERE profile_id = ? AND id IN (%1)").arg(ids.join(u',')), {profileId}))
            if (trimmed(row.catalogV2ItemId).isEmpty() && trimmed(row.catalogV2ContentType).toLower() != QLatin1String("series"))
                local.insert(row.id);
        // The query sets no order, so the result is rebuilt by walking the ids as they were given;
        // one given twice is kept twice.
        QList<qint64> kept;
        for (const qint64 id : seriesIds)
            if (local.contains(id))
                kept.append(id);
        return kept;
    };
    co_return co_await m_db.read(std::move(read));
}
