#include "features/catalog_v2/data/catalog_series_mirror.h"

#include "features/catalog_v2/data/catalog_mirror_rows.h"

#include <stdexcept>

using namespace CatalogMirrorRows;

namespace {

std::optional<QString> textOrNone(const QString &text)
{
    return trimmedOrNone(std::optional<QString>(text));
}

SeriesCompanion seriesValues(const CatalogV2SeriesView &view, const std::optional<QString> &tmdbId, const QDateTime &now)
{
    SeriesCompanion values;
    values.name = view.title;
    if (!view.groupTitle.isEmpty())
        values.groupTitle = view.groupTitle;
    values.logo = textOrNone(view.poster);
    values.posterPath = textOrNone(view.poster);
    values.tmdbId = trimmedOrNone(tmdbId);
    values.catalogV2ItemId = std::optional<QString>(view.catalogItemId);
    values.catalogV2ProfileId = std::optional<QString>(view.catalogProfileId);
    values.catalogV2StreamId = textOrNone(view.catalogStreamId);
    values.catalogV2SourceId = textOrNone(view.catalogSourceId);
    values.catalogV2ContentType = std::optional<QString>(QStringLiteral("series"));
    values.catalogV2SyncedAt = std::optional<QDateTime>(now);
    return values;
}

} // namespace

QCoro::Task<SeriesData> CatalogSeriesMirror::ensureSeriesMirror(CatalogV2SeriesView view, std::optional<QString> tmdbId)
{
    if (view.catalogItemId.trimmed().isEmpty() || view.catalogProfileId.trimmed().isEmpty())
        throw std::invalid_argument("Catalog V2 series mirror requires an item and a profile id");
    const QDateTime now = m_clock.now();
    auto job = [view, tmdbId, now](DbSession &s) {
        const std::optional<SeriesData> existing = s.selectOne<SeriesTable>(
            QStringLiteral("WHERE catalog_v2_profile_id = ? AND catalog_v2_item_id = ? ORDER BY id LIMIT 1"),
            {view.catalogProfileId, view.catalogItemId});
        SeriesCompanion values = seriesValues(view, tmdbId, now);
        if (existing) {
            s.update(values, QStringLiteral("id = ?"), {existing->id});
            return *s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {existing->id});
        }
        const LocalProfile local = localProfile(s, view.catalogProfileId);
        const auto playlist = local.playlistsBySource.constFind(view.catalogSourceId);
        if (playlist == local.playlistsBySource.cend())
            throw std::invalid_argument(
                QStringLiteral("Catalog V2 series mirror has no local source for sourceId=%1").arg(view.catalogSourceId).toStdString());
        values.profileId = local.id;
        values.playlistId = *playlist;
        const qint64 id = s.insert(values);
        return *s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {id});
    };
    co_return co_await m_db.write(std::move(job));
}
