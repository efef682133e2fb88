#include "features/catalog_v2/data/catalog_mirror_service.h"

#include "features/catalog_v2/data/catalog_mirror_rows.h"

#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/text_spaces.h"

#include <QHash>

#include <stdexcept>

using namespace CatalogMirrorRows;

namespace {

const QString kCategory = QStringLiteral("[CatalogMirror]");

// The columns the mirror writes and compares, besides the sync time.
#define ORVIK_MIRRORED_MOVIE_FIELDS(FIELD)                                                                                   \
    FIELD(name) FIELD(streamUrl) FIELD(group) FIELD(logo) FIELD(duration) FIELD(sourceItemId) FIELD(tmdbId) FIELD(tmdbTitle)  \
    FIELD(overview) FIELD(releaseDate) FIELD(posterPath) FIELD(backdropPath) FIELD(logoPath) FIELD(genres)                    \
    FIELD(productionCompanies) FIELD(resolution) FIELD(rating) FIELD(runtime) FIELD(catalogV2ItemId) FIELD(catalogV2ProfileId) \
    FIELD(catalogV2StreamId) FIELD(catalogV2SourceId) FIELD(catalogV2ContentType)

struct Prepared {
    int index = 0;
    MovieItem item;
    Identity identity;
};

// A value the row keeps when the catalogue sends none.
template <typename T> void setSparse(Value<std::optional<T>> &field, const std::optional<T> &value, bool inserting)
{
    if (inserting || value)
        field = value;
}

void setSparseText(Value<std::optional<QString>> &field, const std::optional<QString> &value, bool inserting)
{
    setSparse(field, value && !TextSpaces::trimmed(*value).isEmpty() ? value : std::nullopt, inserting);
}

MoviesCompanion movieValues(const Prepared &input, bool inserting, const QDateTime &now)
{
    const MovieItem &item = input.item;
    MoviesCompanion values;
    values.name = item.name;
    values.streamUrl = item.streamUrl;
    values.group = item.group;
    setSparseText(values.logo, item.logo, inserting);
    if (inserting || item.duration >= 1)
        values.duration = item.duration;
    values.sourceItemId = std::optional<QString>(trimmedOrNone(item.sourceItemId).value_or(input.identity.itemId));
    setSparseText(values.tmdbId, item.tmdbId, inserting);
    setSparseText(values.tmdbTitle, item.tmdbTitle, inserting);
    setSparseText(values.overview, item.overview, inserting);
    setSparseText(values.releaseDate, item.releaseDate, inserting);
    setSparseText(values.posterPath, item.posterPath, inserting);
    setSparseText(values.backdropPath, item.backdropPath, inserting);
    setSparseText(values.logoPath, item.logoPath, inserting);
    setSparseText(values.genres, item.genres, inserting);
    setSparseText(values.productionCompanies, item.productionCompanies, inserting);
    setSparseText(values.resolution, item.resolution, inserting);
    setSparse(values.rating, item.rating, inserting);
    setSparse(values.runtime, item.runtime, inserting);
    values.catalogV2ItemId = std::optional<QString>(input.identity.itemId);
    values.catalogV2ProfileId = std::optional<QString>(input.identity.profileId);
    setSparse(values.catalogV2StreamId, input.identity.streamId, inserting);
    setSparse(values.catalogV2SourceId, input.identity.sourceId, inserting);
    values.catalogV2ContentType = std::optional<QString>(QStringLiteral("movie"));
    values.catalogV2SyncedAt = std::optional<QDateTime>(now);
    return values;
}

// Writes one item; returns the id of its row.
qint64 mirrorOne(DbSession &s, const Prepared &input, const std::optional<LocalProfile> &local, const ExistingRows<Movie> &existing,
                 const QDateTime &now)
{
    if (const Movie *row = existing.find(input.identity, "movie")) {
        const MoviesCompanion values = movieValues(input, false, now);
        if (!CatalogMirrorService::mirrorRowAlreadyHolds(*row, values))
            s.update(values, QStringLiteral("id = ?"), {row->id});
        return row->id;
    }
    const qint64 profileId = input.item.profileId > 0 ? input.item.profileId : (local ? local->id : 0);
    const qint64 playlistId = input.item.playlistId > 0 ? input.item.playlistId : playlistForSource(input.identity.sourceId, local ? &*local : nullptr);
    MoviesCompanion values = movieValues(input, true, now);
    values.profileId = profileId;
    values.playlistId = playlistId;
    return s.insert(values);
}

void mirrorGroup(DbSession &s, const QString &profileId, const std::vector<Prepared> &group, const QDateTime &now,
                 QList<CatalogMovieMirrorResult> &results)
{
    std::optional<LocalProfile> local;
    std::exception_ptr profileFailure;
    try {
        local = localProfile(s, profileId);
    } catch (...) {
        profileFailure = std::current_exception();
    }
    std::vector<Identity> identities;
    for (const Prepared &input : group)
        identities.push_back(input.identity);
    const ExistingRows<Movie> existing = ExistingRows<Movie>::read<MoviesTable>(s, profileId, identities);
    QHash<QString, qint64> rowIds;
    QHash<QString, std::exception_ptr> failures;
    for (const Prepared &input : group) {
        if (rowIds.contains(input.identity.itemId) || failures.contains(input.identity.itemId))
            continue;
        if (profileFailure && (input.item.profileId <= 0 || input.item.playlistId <= 0)) {
            failures.insert(input.identity.itemId, profileFailure);
            continue;
        }
        try {
            // One statement per item: a failed one leaves nothing behind, so no savepoint is needed.
            rowIds.insert(input.identity.itemId, mirrorOne(s, input, local, existing, now));
        } catch (...) {
            diagnostics().debug(kCategory, QStringLiteral("CatalogMirrorService movie batch item failed catalogV2ItemId=%1 profileId=%2").arg(input.identity.itemId, profileId));
            failures.insert(input.identity.itemId, std::current_exception());
        }
    }
    settleOutcomes<MoviesTable>(s, group, rowIds, failures, "movie", results);
}

} // namespace

bool CatalogMirrorService::mirrorRowAlreadyHolds(const Movie &row, const MoviesCompanion &values)
{
#define ORVIK_MIRROR_HOLDS(field)                                                                                              \
    if (values.field.present() && !(values.field.get() == row.field))                                                         \
        return false;
    ORVIK_MIRRORED_MOVIE_FIELDS(ORVIK_MIRROR_HOLDS)
#undef ORVIK_MIRROR_HOLDS
    return true;
}

QCoro::Task<QList<CatalogMovieMirrorResult>> CatalogMirrorService::ensureMovieMirrors(QList<MovieItem> items)
{
    if (items.isEmpty())
        co_return QList<CatalogMovieMirrorResult>();
    const QDateTime now = m_clock.now();
    auto job = [items, now](DbSession &s) {
        QList<CatalogMovieMirrorResult> results(items.size());
        std::vector<QString> order;
        QHash<QString, std::vector<Prepared>> groups;
        for (int index = 0; index < items.size(); ++index) {
            const MovieItem &item = items.at(index);
            const std::optional<QString> itemId = trimmedOrNone(item.stableItemId);
            const std::optional<QString> profileId = trimmedOrNone(item.catalogV2ProfileId);
            if (!itemId || !profileId) {
                results[index].error = std::make_exception_ptr(std::invalid_argument("Catalog V2 movie mirror requires item and profile ids"));
                continue;
            }
            if (!groups.contains(*profileId))
                order.push_back(*profileId);
            groups[*profileId].push_back(
                Prepared{index, item, Identity{*itemId, *profileId, trimmedOrNone(item.catalogV2StreamId), trimmedOrNone(item.catalogV2SourceId)}});
        }
        for (const QString &profileId : order)
            mirrorGroup(s, profileId, groups.value(profileId), now, results);
        return results;
    };
    std::exception_ptr failure;
    try {
        co_return co_await m_db.write(std::move(job));
    } catch (...) {
        failure = std::current_exception();
    }
    QList<CatalogMovieMirrorResult> failed(items.size());
    for (CatalogMovieMirrorResult &result : failed)
        result.error = failure;
    co_return failed;
}

QCoro::Task<Movie> CatalogMirrorService::ensureMovieMirror(MovieItem item)
{
    const QList<CatalogMovieMirrorResult> results = co_await ensureMovieMirrors({item});
    if (results.first().error)
        std::rethrow_exception(results.first().error);
    co_return *results.first().row;
}
