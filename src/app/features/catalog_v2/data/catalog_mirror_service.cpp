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
    QString itemId;
    QString profileId;
    std::optional<QString> streamId;
    std::optional<QString> sourceId;
};

QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

// Rows matching `clause` (which ends in "IN (%1)") for each list of at most 900 ids, after `leading`.
std::vector<Movie> rowsIn(DbSession &s, const QString &clause, const SqlParams &leading, const QList<SqlValue> &ids)
{
    std::vector<Movie> rows;
    for (qsizetype start = 0; start < ids.size(); start += CatalogMirrorService::kIdsPerStatement) {
        const QList<SqlValue> chunk = ids.mid(start, CatalogMirrorService::kIdsPerStatement);
        SqlParams params = leading;
        params.insert(params.end(), chunk.begin(), chunk.end());
        std::vector<Movie> found = s.select<MoviesTable>(clause.arg(placeholders(chunk.size())), params);
        rows.insert(rows.end(), found.begin(), found.end());
    }
    return rows;
}

// Rows of the profile whose `column` is one of `ids`.
std::vector<Movie> rowsWhere(DbSession &s, const QString &column, const QString &profileId, const QStringList &ids)
{
    QList<SqlValue> values;
    for (const QString &id : ids)
        values.append(SqlValue(id));
    return rowsIn(s, QStringLiteral("WHERE catalog_v2_profile_id = ? AND %1 IN (%2)").arg(column, QStringLiteral("%1")), {profileId}, values);
}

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
    values.sourceItemId = std::optional<QString>(trimmedOrNone(item.sourceItemId).value_or(input.itemId));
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
    values.catalogV2ItemId = std::optional<QString>(input.itemId);
    values.catalogV2ProfileId = std::optional<QString>(input.profileId);
    setSparse(values.catalogV2StreamId, input.streamId, inserting);
    setSparse(values.catalogV2SourceId, input.sourceId, inserting);
    values.catalogV2ContentType = std::optional<QString>(QStringLiteral("movie"));
    values.catalogV2SyncedAt = std::optional<QDateTime>(now);
    return values;
}

QString orNull(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("null"));
}

// Existing rows of one profile, by item id and by stream (alone, and with its source).
struct ExistingRows {
    QHash<QString, Movie> byItem;
    QHash<QString, Movie> byStream;

    static QString streamKey(const QString &streamId, const std::optional<QString> &sourceId)
    {
        return streamId + QChar(u'\0') + sourceId.value_or(QString());
    }

    const Movie *find(const Prepared &input) const
    {
        const auto item = byItem.constFind(input.itemId);
        const Movie *byId = item == byItem.cend() ? nullptr : &*item;
        const Movie *byStreamRow = nullptr;
        if (input.streamId) {
            const auto stream = byStream.constFind(input.sourceId ? streamKey(*input.streamId, input.sourceId) : *input.streamId);
            byStreamRow = stream == byStream.cend() ? nullptr : &*stream;
        }
        if (byId && byStreamRow && byId->id != byStreamRow->id)
            diagnostics().debug(kCategory, QStringLiteral("CatalogMirrorService identity collision for movie catalogV2ItemId=%1 streamId=%2 sourceId=%3 profileId=%4")
                                               .arg(input.itemId, orNull(input.streamId), orNull(input.sourceId), input.profileId));
        return byId ? byId : byStreamRow;
    }
};

ExistingRows existingRows(DbSession &s, const QString &profileId, const std::vector<Prepared> &group)
{
    QStringList itemIds;
    QStringList streamIds;
    for (const Prepared &input : group) {
        itemIds.append(input.itemId);
        if (input.streamId)
            streamIds.append(*input.streamId);
    }
    itemIds.removeDuplicates();
    streamIds.removeDuplicates();
    ExistingRows rows;
    for (const Movie &row : rowsWhere(s, QStringLiteral("catalog_v2_item_id"), profileId, itemIds))
        if (const std::optional<QString> id = trimmedOrNone(row.catalogV2ItemId))
            rows.byItem.insert(*id, row);
    for (const Movie &row : rowsWhere(s, QStringLiteral("catalog_v2_stream_id"), profileId, streamIds)) {
        const std::optional<QString> stream = trimmedOrNone(row.catalogV2StreamId);
        if (!stream)
            continue;
        if (!rows.byStream.contains(*stream))
            rows.byStream.insert(*stream, row);
        const QString withSource = ExistingRows::streamKey(*stream, trimmedOrNone(row.catalogV2SourceId));
        if (!rows.byStream.contains(withSource))
            rows.byStream.insert(withSource, row);
    }
    return rows;
}

// The local source of the item: never another one than the catalogue names, so a row whose source this
// profile does not have is refused instead of being filed (and later deleted) with an unrelated source.
qint64 playlistFor(const Prepared &input, const std::optional<LocalProfile> &local)
{
    if (input.item.playlistId > 0)
        return input.item.playlistId;
    const auto playlist = input.sourceId && local ? local->playlistsBySource.constFind(*input.sourceId) : QHash<QString, qint64>::const_iterator();
    if (!input.sourceId || !local || playlist == local->playlistsBySource.cend())
        throw std::invalid_argument(QStringLiteral("Catalog V2 mirror has no local source for sourceId=%1").arg(orNull(input.sourceId)).toStdString());
    return *playlist;
}

// Writes one item; returns the id of its row.
qint64 mirrorOne(DbSession &s, const Prepared &input, const std::optional<LocalProfile> &local, const ExistingRows &existing,
                 const QDateTime &now)
{
    if (const Movie *row = existing.find(input)) {
        const MoviesCompanion values = movieValues(input, false, now);
        if (!CatalogMirrorService::mirrorRowAlreadyHolds(*row, values))
            s.update(values, QStringLiteral("id = ?"), {row->id});
        return row->id;
    }
    const qint64 profileId = input.item.profileId > 0 ? input.item.profileId : (local ? local->id : 0);
    const qint64 playlistId = playlistFor(input, local);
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
    const ExistingRows existing = existingRows(s, profileId, group);
    QHash<QString, qint64> rowIds;
    QHash<QString, std::exception_ptr> failures;
    for (const Prepared &input : group) {
        if (rowIds.contains(input.itemId) || failures.contains(input.itemId))
            continue;
        if (profileFailure && (input.item.profileId <= 0 || input.item.playlistId <= 0)) {
            failures.insert(input.itemId, profileFailure);
            continue;
        }
        try {
            // One statement per item: a failed one leaves nothing behind, so no savepoint is needed.
            rowIds.insert(input.itemId, mirrorOne(s, input, local, existing, now));
        } catch (...) {
            diagnostics().debug(kCategory, QStringLiteral("CatalogMirrorService movie batch item failed catalogV2ItemId=%1 profileId=%2").arg(input.itemId, profileId));
            failures.insert(input.itemId, std::current_exception());
        }
    }
    QHash<qint64, Movie> reread;
    QList<SqlValue> ids;
    for (const qint64 id : rowIds)
        ids.append(SqlValue(id));
    for (const Movie &row : rowsIn(s, QStringLiteral("WHERE id IN (%1)"), {}, ids))
        reread.insert(row.id, row);
    for (const Prepared &input : group) {
        CatalogMovieMirrorResult &result = results[input.index];
        if (const auto failure = failures.constFind(input.itemId); failure != failures.cend())
            result.error = *failure;
        else if (const auto row = reread.constFind(rowIds.value(input.itemId)); row != reread.cend())
            result.row = *row;
        else
            result.error = std::make_exception_ptr(std::logic_error("Catalog V2 movie mirror row was not found"));
    }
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
            groups[*profileId].push_back(Prepared{index, item, *itemId, *profileId, trimmedOrNone(item.catalogV2StreamId),
                                                  trimmedOrNone(item.catalogV2SourceId)});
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
