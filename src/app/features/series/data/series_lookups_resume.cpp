/*
 * Finds where to start or go on with a series, each time inside a single read job. The resume
 * search loads the profile's episodes in viewing order, maps the ids the history may use for them
 * back to their positions, and gathers the latest play times from the progress rows. It then
 * chooses from memory and loads only the chosen episode in full.
 */
#include "features/series/data/series_lookups.h"

#include "core/database/tables/playback_progress_table.h"
#include "features/history/data/history_item_aliases.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <QHash>

namespace {

// Well below SQLite's limit on bound values.
constexpr qsizetype kFormsPerQuery = 400;

} // namespace

QCoro::Task<std::optional<EpisodesData>> SeriesLookups::getFirstEpisode(qint64 seriesId)
{
    auto job = [seriesId](DbSession &s) -> std::optional<EpisodesData> {
        // The id breaks ties, so two seasons with the same number give the same choice on every
        // call.
        const std::optional<SeasonsData> season =
            s.selectOne<SeasonsTable>(QStringLiteral("WHERE series_id = ? AND season_number <> 0 ORDER BY season_number, id LIMIT 1"), {seriesId});
        if (!season)
            return std::nullopt;
        return s.selectOne<EpisodesTable>(QStringLiteral("WHERE season_id = ? ORDER BY episode_number, id LIMIT 1"), {season->id});
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::optional<EpisodesData>> SeriesLookups::getResumeEpisode(qint64 seriesId, qint64 profileId)
{
    auto job = [seriesId, profileId](DbSession &s) -> std::optional<EpisodesData> {
        struct Episode {
            qint64 id = 0;
            qint64 season = 0;
            qint64 number = 0;
            // Both times can be set on one episode, because its forms may have separate progress
            // rows.
            std::optional<QDateTime> playedUnwatched;
            std::optional<QDateTime> playedWatched;
        };
        std::vector<Episode> episodes;
        // The order matters: the last loop of this job takes the first match as the next episode.
        for (const SqlRow &row : s.query(QStringLiteral("SELECT e.id, se.season_number, e.episode_number FROM episodes e JOIN seasons se "
                                                        "ON se.id = e.season_id WHERE e.series_id = ? AND e.profile_id = ? "
                                                        "AND se.season_number <> 0 ORDER BY se.season_number, e.episode_number, e.id"),
                                         {seriesId, profileId}))
            episodes.push_back({row.at(0).integer(), row.at(1).integer(), row.at(2).integer(), {}, {}});
        // The history keeps an episode under its shared id, or an older form of it.
        HistoryCatalog catalog(s, profileId);
        // Maps each form to an index in `episodes`. A form shared by two episodes stays with the
        // earlier one in viewing order.
        QHash<QString, size_t> episodeOfForm;
        for (size_t i = 0; i < episodes.size(); ++i)
            for (const QString &form : catalog.candidateItemIds(QString::number(episodes[i].id), QStringLiteral("EPISODE")))
                if (!episodeOfForm.contains(form))
                    episodeOfForm.insert(form, i);
        const QStringList forms = episodeOfForm.keys();
        // For example, 900 forms are read in chunks of 400, 400 and 100. Without episodes there
        // are no forms, no query runs and the result is none.
        for (qsizetype start = 0; start < forms.size(); start += kFormsPerQuery) {
            // The profile id goes in first because its placeholder stands before those of the IN
            // list.
            SqlParams params{profileId};
            const QString in = CatalogSql::andIn(QStringLiteral("item_id"), forms.mid(start, kFormsPerQuery), params);
            for (const PlaybackProgressData &row :
                 s.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? AND item_type = 'EPISODE'") + in, params)) {
                Episode &episode = episodes[episodeOfForm.value(row.itemId)];
                std::optional<QDateTime> &played = row.isWatched ? episode.playedWatched : episode.playedUnwatched;
                if (!played || row.lastPlayedAt > *played)
                    played = row.lastPlayedAt;
            }
        }
        // Picks the episode with the latest time in the given field, the higher id winning a tie.
        // The pointer it returns stays valid because `episodes` no longer grows.
        const auto latest = [&](std::optional<QDateTime> Episode::*played) {
            const Episode *found = nullptr;
            for (const Episode &episode : episodes)
                if (episode.*played && (!found || *(episode.*played) > *(found->*played)
                                        || (*(episode.*played) == *(found->*played) && episode.id > found->id)))
                    found = &episode;
            return found;
        };
        // An unfinished episode wins even when another was watched to the end more recently.
        if (const Episode *inProgress = latest(&Episode::playedUnwatched))
            return s.selectOne<EpisodesTable>(QStringLiteral("WHERE id = ?"), {inProgress->id});
        const Episode *lastWatched = latest(&Episode::playedWatched);
        if (!lastWatched)
            return std::nullopt;
        // With season 1 episode 3 watched last and episode 4 watched earlier, this gives episode
        // 5; an unwatched episode 2 is passed over because it comes before episode 3.
        for (const Episode &episode : episodes)
            if ((episode.season > lastWatched->season || (episode.season == lastWatched->season && episode.number > lastWatched->number))
                && !episode.playedWatched)
                return s.selectOne<EpisodesTable>(QStringLiteral("WHERE id = ?"), {episode.id});
        return std::nullopt;
    };
    co_return co_await m_db.read(std::move(job));
}
