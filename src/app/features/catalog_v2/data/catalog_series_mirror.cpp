#include "features/catalog_v2/data/catalog_series_mirror.h"

#include "features/catalog_v2/data/catalog_mirror_rows.h"

#include "core/database/tables/seasons_table.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include <stdexcept>

using namespace CatalogMirrorRows;

namespace {

const QString kCategory = QStringLiteral("[CatalogMirror]");

// The columns the mirrors write and compare, besides the sync time.
#define ORVIK_MIRRORED_SERIES_FIELDS(FIELD)                                                                                    \
    FIELD(name) FIELD(groupTitle) FIELD(logo) FIELD(posterPath) FIELD(plot) FIELD(rating) FIELD(tmdbId) FIELD(tmdbTitle)       \
    FIELD(backdropPath) FIELD(logoPath) FIELD(trailerKey) FIELD(catalogV2ItemId) FIELD(catalogV2ProfileId) FIELD(catalogV2StreamId) \
    FIELD(catalogV2SourceId) FIELD(catalogV2ContentType)
#define ORVIK_MIRRORED_EPISODE_FIELDS(FIELD)                                                                                   \
    FIELD(seasonId) FIELD(episodeNumber) FIELD(name) FIELD(streamId) FIELD(streamUrl) FIELD(duration) FIELD(cover) FIELD(plot) \
    FIELD(catalogV2EpisodeId) FIELD(catalogV2ProviderEpisodeId) FIELD(catalogV2ProfileId) FIELD(catalogV2SourceId)           \
    FIELD(catalogV2SeriesItemId) FIELD(catalogV2ParentItemId) FIELD(catalogV2SeasonNumber) FIELD(catalogV2EpisodeNumber)

#define ORVIK_MIRROR_HOLDS(field)                                                                                              \
    if (values.field.present() && !(values.field.get() == row.field))                                                         \
        return false;

std::optional<QString> textOrNone(const QString &text)
{
    return trimmedOrNone(std::optional<QString>(text));
}

struct Prepared {
    int index = 0;
    CatalogV2SeriesView view;
    Identity identity;
};

SeriesCompanion seriesValues(const Prepared &input, const QDateTime &now)
{
    const CatalogV2SeriesView &view = input.view;
    SeriesCompanion values;
    values.name = view.title;
    if (!view.groupTitle.isEmpty())
        values.groupTitle = view.groupTitle;
    values.logo = textOrNone(view.poster);
    values.posterPath = textOrNone(view.poster);
    values.plot = view.overview;
    values.rating = view.rating;
    values.tmdbId = trimmedOrNone(view.tmdbId);
    values.tmdbTitle = textOrNone(view.title) ? textOrNone(view.title) : trimmedOrNone(view.titleEn);
    values.backdropPath = view.backdropUrl;
    values.logoPath = view.logoUrl;
    // A view without a trailer never clears the one found before.
    if (const std::optional<QString> trailer = trimmedOrNone(view.trailerKey))
        values.trailerKey = trailer;
    values.catalogV2ItemId = std::optional<QString>(input.identity.itemId);
    values.catalogV2ProfileId = std::optional<QString>(input.identity.profileId);
    values.catalogV2StreamId = input.identity.streamId;
    values.catalogV2SourceId = input.identity.sourceId;
    values.catalogV2ContentType = std::optional<QString>(QStringLiteral("series"));
    values.catalogV2SyncedAt = std::optional<QDateTime>(now);
    return values;
}

// Writes one view; returns the id of its row.
qint64 mirrorOne(DbSession &s, const Prepared &input, const LocalProfile &local, const ExistingRows<SeriesData> &existing,
                 const QDateTime &now)
{
    SeriesCompanion values = seriesValues(input, now);
    if (const SeriesData *row = existing.find(input.identity, "series")) {
        if (!CatalogSeriesMirror::mirrorRowAlreadyHolds(*row, values))
            s.update(values, QStringLiteral("id = ?"), {row->id});
        return row->id;
    }
    values.profileId = local.id;
    values.playlistId = playlistForSource(input.identity.sourceId, &local);
    return s.insert(values);
}

void mirrorGroup(DbSession &s, const QString &profileId, const std::vector<Prepared> &group, const QDateTime &now,
                 QList<CatalogSeriesMirrorOutcome> &outcomes)
{
    LocalProfile local;
    try {
        local = localProfile(s, profileId);
    } catch (...) {
        for (const Prepared &input : group)
            outcomes[input.index].error = std::current_exception();
        return;
    }
    std::vector<Identity> identities;
    for (const Prepared &input : group)
        identities.push_back(input.identity);
    const ExistingRows<SeriesData> existing = ExistingRows<SeriesData>::read<SeriesTable>(s, profileId, identities);
    QHash<QString, qint64> rowIds;
    QHash<QString, std::exception_ptr> failures;
    for (const Prepared &input : group) {
        const QString &itemId = input.identity.itemId;
        if (rowIds.contains(itemId) || failures.contains(itemId))
            continue;
        try {
            rowIds.insert(itemId, mirrorOne(s, input, local, existing, now));
        } catch (...) {
            diagnostics().debug(kCategory,
                                QStringLiteral("CatalogMirrorService series batch item failed catalogV2ItemId=%1 profileId=%2").arg(itemId, profileId));
            failures.insert(itemId, std::current_exception());
        }
    }
    settleOutcomes<SeriesTable>(s, group, rowIds, failures, "series", outcomes);
}

SeasonsData seasonRow(DbSession &s, const SeriesData &series, qint64 seasonNumber)
{
    if (std::optional<SeasonsData> season = s.selectOne<SeasonsTable>(
            QStringLiteral("WHERE profile_id = ? AND series_id = ? AND season_number = ? ORDER BY id LIMIT 1"),
            {series.profileId, series.id, seasonNumber}))
        return *season;
    SeasonsCompanion values;
    values.profileId = series.profileId;
    values.seriesId = series.id;
    values.seasonNumber = seasonNumber;
    values.name = QStringLiteral("Season ") + QString::number(seasonNumber);
    const qint64 id = s.insert(values);
    return *s.selectOne<SeasonsTable>(QStringLiteral("WHERE id = ?"), {id});
}

struct EpisodeIdentity {
    QString profileId;
    QString episodeId;
    std::optional<QString> providerEpisodeId;
    std::optional<QString> seriesItemId;
    std::optional<QString> sourceId;
};

// The row found by episode id, else by provider episode (and source), else by series, numbers (and source).
std::optional<EpisodesData> existingEpisode(DbSession &s, const EpisodeIdentity &id, const CatalogV2EpisodeView &episode)
{
    const auto withSource = [&id](QString clause, SqlParams params) {
        if (id.sourceId) {
            clause += QStringLiteral(" AND catalog_v2_source_id = ?");
            params.push_back(*id.sourceId);
        }
        return std::make_pair(clause + QStringLiteral(" ORDER BY id LIMIT 1"), params);
    };
    std::vector<EpisodesData> found;
    if (auto row = s.selectOne<EpisodesTable>(QStringLiteral("WHERE catalog_v2_profile_id = ? AND catalog_v2_episode_id = ? ORDER BY id LIMIT 1"),
                                              {id.profileId, id.episodeId}))
        found.push_back(*row);
    if (id.providerEpisodeId) {
        const auto [clause, params] = withSource(QStringLiteral("WHERE catalog_v2_profile_id = ? AND catalog_v2_provider_episode_id = ?"),
                                                 {id.profileId, *id.providerEpisodeId});
        if (auto row = s.selectOne<EpisodesTable>(clause, params))
            found.push_back(*row);
    }
    if (id.seriesItemId) {
        const auto [clause, params] = withSource(
            QStringLiteral("WHERE catalog_v2_profile_id = ? AND catalog_v2_series_item_id = ? AND catalog_v2_season_number = ? AND "
                           "catalog_v2_episode_number = ?"),
            {id.profileId, *id.seriesItemId, qint64(episode.seasonNumber), qint64(episode.episodeNumber)});
        if (auto row = s.selectOne<EpisodesTable>(clause, params))
            found.push_back(*row);
    }
    if (found.empty())
        return std::nullopt;
    for (const EpisodesData &row : found)
        if (row.id != found.front().id) {
            diagnostics().debug(kCategory, QStringLiteral("CatalogMirrorService identity collision for episode catalogV2EpisodeId=%1 providerEpisodeId=%2 "
                                                          "sourceId=%3 profileId=%4 seriesItemId=%5 season=%6 episode=%7")
                                               .arg(id.episodeId, orNull(id.providerEpisodeId), orNull(id.sourceId), id.profileId,
                                                    orNull(id.seriesItemId))
                                               .arg(episode.seasonNumber)
                                               .arg(episode.episodeNumber));
            break;
        }
    return found.front();
}

EpisodesCompanion episodeValues(const CatalogV2EpisodeView &episode, const EpisodeIdentity &id, qint64 seasonId, const QDateTime &now)
{
    EpisodesCompanion values;
    values.seasonId = seasonId;
    values.episodeNumber = qint64(episode.episodeNumber);
    values.name = episode.title;
    values.streamId = id.providerEpisodeId;
    values.streamUrl = CatalogV2Ids::catalogV2EpisodeUrl(id.episodeId);
    values.duration = episode.runningTimeSeconds.value_or(0);
    values.cover = textOrNone(episode.stillImageUrl);
    values.plot = episode.overview;
    values.catalogV2EpisodeId = std::optional<QString>(id.episodeId);
    values.catalogV2ProviderEpisodeId = id.providerEpisodeId;
    values.catalogV2ProfileId = std::optional<QString>(id.profileId);
    values.catalogV2SourceId = id.sourceId;
    values.catalogV2SeriesItemId = id.seriesItemId;
    values.catalogV2ParentItemId = id.seriesItemId;
    values.catalogV2SeasonNumber = std::optional<qint64>(episode.seasonNumber);
    values.catalogV2EpisodeNumber = std::optional<qint64>(episode.episodeNumber);
    values.catalogV2SyncedAt = std::optional<QDateTime>(now);
    return values;
}

} // namespace

bool CatalogSeriesMirror::mirrorRowAlreadyHolds(const SeriesData &row, const SeriesCompanion &values)
{
    ORVIK_MIRRORED_SERIES_FIELDS(ORVIK_MIRROR_HOLDS)
    return true;
}

bool CatalogSeriesMirror::mirrorRowAlreadyHolds(const EpisodesData &row, const EpisodesCompanion &values)
{
    ORVIK_MIRRORED_EPISODE_FIELDS(ORVIK_MIRROR_HOLDS)
    return true;
}

QCoro::Task<QList<CatalogSeriesMirrorOutcome>> CatalogSeriesMirror::ensureSeriesMirrors(QList<CatalogV2SeriesView> views)
{
    if (views.isEmpty())
        co_return QList<CatalogSeriesMirrorOutcome>();
    const QDateTime now = m_clock.now();
    auto job = [views, now](DbSession &s) {
        QList<CatalogSeriesMirrorOutcome> outcomes;
        std::vector<QString> order;
        QHash<QString, std::vector<Prepared>> groups;
        for (int index = 0; index < views.size(); ++index) {
            const CatalogV2SeriesView &view = views.at(index);
            outcomes.append(CatalogSeriesMirrorOutcome{view, std::nullopt, nullptr});
            const std::optional<QString> itemId = textOrNone(view.catalogItemId);
            const std::optional<QString> profileId = textOrNone(view.catalogProfileId);
            if (!itemId || !profileId) {
                outcomes.last().error = std::make_exception_ptr(std::invalid_argument("Catalog V2 series mirror requires item and profile ids"));
                continue;
            }
            if (!groups.contains(*profileId))
                order.push_back(*profileId);
            groups[*profileId].push_back(
                Prepared{index, view, Identity{*itemId, *profileId, textOrNone(view.catalogStreamId), textOrNone(view.catalogSourceId)}});
        }
        for (const QString &profileId : order)
            mirrorGroup(s, profileId, groups.value(profileId), now, outcomes);
        return outcomes;
    };
    co_return co_await m_db.write(std::move(job));
}

QCoro::Task<SeriesData> CatalogSeriesMirror::ensureSeriesMirror(CatalogV2SeriesView view)
{
    const QList<CatalogSeriesMirrorOutcome> outcomes = co_await ensureSeriesMirrors({view});
    if (outcomes.first().error)
        std::rethrow_exception(outcomes.first().error);
    co_return *outcomes.first().row;
}

QCoro::Task<EpisodesData> CatalogSeriesMirror::ensureEpisodeMirror(CatalogV2EpisodeView episode, qint64 seriesId)
{
    const QDateTime now = m_clock.now();
    const std::optional<QString> profileId = textOrNone(episode.catalogProfileId);
    const std::optional<QString> episodeId = trimmedOrNone(episode.catalogEpisodeId);
    if (!profileId || !episodeId)
        throw std::invalid_argument("Catalog V2 episode mirror requires episode and profile ids");
    const EpisodeIdentity id{*profileId, *episodeId, trimmedOrNone(episode.providerEpisodeId), textOrNone(episode.seriesItemId),
                             trimmedOrNone(episode.sourceId)};
    auto job = [episode, id, seriesId, now](DbSession &s) {
        const std::optional<SeriesData> series = s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {seriesId});
        if (!series)
            throw std::invalid_argument(QStringLiteral("Catalog V2 episode mirror has no series id=%1").arg(seriesId).toStdString());
        const SeasonsData season = seasonRow(s, *series, episode.seasonNumber);
        EpisodesCompanion values = episodeValues(episode, id, season.id, now);
        if (const std::optional<EpisodesData> existing = existingEpisode(s, id, episode)) {
            if (mirrorRowAlreadyHolds(*existing, values))
                return *existing;
            s.update(values, QStringLiteral("id = ?"), {existing->id});
            return *s.selectOne<EpisodesTable>(QStringLiteral("WHERE id = ?"), {existing->id});
        }
        values.profileId = series->profileId;
        values.seriesId = series->id;
        const qint64 rowId = s.insert(values);
        return *s.selectOne<EpisodesTable>(QStringLiteral("WHERE id = ?"), {rowId});
    };
    co_return co_await m_db.write(std::move(job));
}
