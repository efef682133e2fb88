/*
 * Plans and writes the series library of one source. Entries are first grouped into titles, then
 * the stored series, seasons and episodes are read once into memory, and the resulting plan holds
 * both sides. When the plan is applied, each title is compared with its stored counterpart:
 * matching rows keep their ids and get only the columns that differ, new ones are inserted, and
 * the leftovers are deleted. The classification holds positions into the entry range, so the range
 * travels with it from planning to writing.
 */
#include "features/playlist/data/series/series_organizer.h"

#include "core/database/write_pacing.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/utils/sensitive_category_policy.h"

#include <QElapsedTimer>
#include <QMap>

namespace {

const QString kCategory = QStringLiteral("SeriesOrganizer");
// The most ids one DELETE names. Each id is a bound parameter, and a database limits how many of
// those a statement may carry.
constexpr qsizetype kInListLimit = 900;

// The Entry types describe what the list asks for; the Stored types below describe what the
// database holds. writeTitle compares the two.
struct EpisodeEntry {
    QString name;
    QString streamUrl;
    qint64 duration = 0;
    int episode = 0;
};

struct SeasonEntry {
    int number = 1;
    QList<EpisodeEntry> episodes;
};

struct TitleEntry {
    QString title;
    QString group;
    QString logo;
    QList<SeasonEntry> seasons;
};

// seasonNumber is not a column of the episode row: readLibrary looks it up through seasonId and
// sets -1 when that season was not read.
struct StoredEpisode {
    qint64 id = 0;
    qint64 seasonId = 0;
    qint64 seasonNumber = 0;
    qint64 episodeNumber = 0;
    QString name;
    QString streamUrl;
    qint64 duration = 0;
    std::optional<QString> containerExtension;
};

struct StoredSeason {
    qint64 id = 0;
    QString name;
    qint64 episodeCount = 0;
    std::optional<QString> cover;
};

// The episodes of all seasons lie in one list, so an episode that changed season can still be
// found by its address.
struct StoredSeries {
    qint64 id = 0;
    QString group;
    std::optional<QString> logo;
    // By season number; a map, as a series has few seasons and a source thousands of series.
    QMap<qint64, StoredSeason> seasons;
    QList<StoredEpisode> episodes;
};

// byTitle holds one series per name, while allSeriesIds holds every series row of the source. An
// id that is only in the second belongs to a repeated name, and the plan removes it.
struct StoredLibrary {
    QHash<QString, StoredSeries> byTitle;
    QList<qint64> allSeriesIds;
};

const QString kContainer = QStringLiteral("ts");

// An entry without a logo has an empty text and the column holds null; turning one into the other
// keeps the comparison from seeing a change on every import.
std::optional<QString> nullIfEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Only the columns the comparison reads, row by row: the library's rows are wide (the details and TMDB
// columns) and are held once, as the library, not also as rows.
StoredLibrary readLibrary(DbSession &s, qint64 playlistId)
{
    StoredLibrary library;
    QHash<qint64, QString> titleOf;
    const auto addSeries = [&](const SqlRow &row) {
        const qint64 id = row.at(0).integer();
        // Recorded before the check for a repeated name, so that the later rows of that name are
        // known to the plan and end up among the gone series.
        library.allSeriesIds.append(id);
        const QString name = row.at(1).toText();
        // Rows come in id order, so the lowest id wins the name. Later rows get no entry in
        // titleOf, which makes the two callbacks below skip their seasons and episodes.
        if (library.byTitle.contains(name))
            return;
        library.byTitle.insert(name, StoredSeries{id, row.at(2).toText(), row.at(3).toOptionalText(), {}, {}});
        titleOf.insert(id, name);
    };
    // The three queries must run in this order: seasons need titleOf from the series, and episodes
    // need both titleOf and seasonNumbers.
    s.queryEach(QStringLiteral("SELECT id, name, group_title, logo FROM series WHERE playlist_id = ? ORDER BY id"), {playlistId},
                addSeries);
    QHash<qint64, qint64> seasonNumbers;
    const auto addSeason = [&](const SqlRow &row) {
        const qint64 id = row.at(0).integer();
        const qint64 seasonNumber = row.at(2).integer();
        // Filled before any skipping, so the episodes of a second row for the same season still
        // learn their season number and can be matched by it.
        seasonNumbers.insert(id, seasonNumber);
        const auto title = titleOf.constFind(row.at(1).integer());
        if (title == titleOf.cend())
            return;
        auto &seasons = library.byTitle[*title].seasons;
        if (!seasons.contains(seasonNumber))
            seasons.insert(seasonNumber, StoredSeason{id, row.at(3).toText(), row.at(4).integer(), row.at(5).toOptionalText()});
    };
    s.queryEach(QStringLiteral("SELECT id, series_id, season_number, name, episode_count, cover FROM seasons WHERE series_id IN "
                               "(SELECT id FROM series WHERE playlist_id = ?) ORDER BY id"),
                {playlistId}, addSeason);
    const auto addEpisode = [&](const SqlRow &row) {
        const auto title = titleOf.constFind(row.at(1).integer());
        if (title == titleOf.cend())
            return;
        const qint64 seasonId = row.at(2).integer();
        // The -1 for an unknown season equals no season number of the list, as those come from one
        // or two digits or default to 1. Such an episode can then match by address only. A
        // duration that is not stored as an integer reads as 0.
        library.byTitle[*title].episodes.append(StoredEpisode{
            row.at(0).integer(), seasonId, seasonNumbers.value(seasonId, -1), row.at(3).integer(), row.at(4).toText(),
            row.at(5).toText(), row.at(6).isInteger() ? row.at(6).integer() : 0,
            row.at(7).isNull() ? std::nullopt : std::optional<QString>(row.at(7).toText())});
    };
    s.queryEach(QStringLiteral("SELECT id, series_id, season_id, episode_number, name, stream_url, duration, "
                               "container_extension FROM episodes WHERE series_id IN "
                               "(SELECT id FROM series WHERE playlist_id = ?) ORDER BY id"),
                {playlistId}, addEpisode);
    return library;
}

// Deletes in slices: 2000 ids make three statements of 900, 900 and 200, and an empty list makes
// none. The table name goes into the SQL text itself, so it must be a fixed name from the code;
// the ids are bound.
void removeByIds(DbSession &s, const char *table, const QList<qint64> &ids)
{
    for (qsizetype start = 0; start < ids.size(); start += kInListLimit) {
        SqlParams params;
        QStringList marks;
        for (const qint64 id : ids.mid(start, kInListLimit)) {
            params.push_back(id);
            marks << QStringLiteral("?");
        }
        s.execute(QStringLiteral("DELETE FROM %1 WHERE id IN (%2)").arg(QLatin1String(table), marks.join(QStringLiteral(", "))),
                  params);
    }
}

// Writes one title against what is stored for it; gives the numbers of rows inserted and removed.
SeriesOrganizer::Counts writeTitle(SeriesWriteSession &writes, const TitleEntry &title, const std::optional<StoredSeries> &stored,
                                   qint64 playlistId, qint64 profileId)
{
    SeriesOrganizer::Counts counts;
    qint64 seriesId = 0;
    const std::optional<QString> logo = nullIfEmpty(title.logo);
    if (stored) {
        seriesId = stored->id;
        // Only the columns that differ are set, and without a difference no statement runs at all.
        // Seasons and episodes below follow the same pattern, so re-importing an unchanged list
        // updates no rows.
        SeriesCompanion update;
        bool changed = false;
        if (stored->group != title.group) {
            update.groupTitle = title.group;
            changed = true;
        }
        if (stored->logo != logo) {
            update.logo = logo;
            changed = true;
        }
        if (changed)
            writes.updateSeries(seriesId, update);
    } else {
        SeriesCompanion row = SeriesCompanion::insert(profileId, playlistId, title.title);
        row.groupTitle = title.group;
        row.logo = logo;
        seriesId = writes.insertSeries(row);
        ++counts.seriesInserted;
    }

    // A copy of the stored episodes across all seasons. Rows inserted below are not added to it,
    // so a later entry of the list cannot match a row that was just written.
    QList<StoredEpisode> storedEpisodes = stored ? stored->episodes : QList<StoredEpisode>();
    // A stored episode whose id is in keptEpisodes is taken and cannot be matched again. If the
    // list has one address twice, the first entry takes the stored row and the second must match
    // another row or be inserted.
    QSet<qint64> keptEpisodes, keptSeasons;
    for (const SeasonEntry &season : title.seasons) {
        const QString seasonName = QStringLiteral("Saison ") + QString::number(season.number);
        const qint64 episodeCount = season.episodes.size();
        qint64 seasonId = 0;
        const StoredSeason *storedSeason = nullptr;
        if (stored) {
            const auto found = stored->seasons.constFind(season.number);
            storedSeason = found == stored->seasons.cend() ? nullptr : &*found;
        }
        if (storedSeason) {
            seasonId = storedSeason->id;
            SeasonsCompanion update;
            bool changed = false;
            if (storedSeason->name != seasonName) {
                update.name = seasonName;
                changed = true;
            }
            if (storedSeason->episodeCount != episodeCount) {
                update.episodeCount = episodeCount;
                changed = true;
            }
            // A season has no image of its own in the list, so its cover follows the logo of the
            // series, including when that becomes null.
            if (storedSeason->cover != logo) {
                update.cover = logo;
                changed = true;
            }
            if (changed)
                writes.updateSeason(seasonId, update);
        } else {
            SeasonsCompanion row = SeasonsCompanion::insert(profileId, seriesId, seasonName, season.number);
            row.episodeCount = episodeCount;
            row.cover = logo;
            // The season row has to exist before its episodes are handled, because both new and
            // moved episodes store its id.
            seasonId = writes.insertSeason(row);
        }
        keptSeasons.insert(seasonId);

        std::vector<EpisodesCompanion> inserts;
        for (const EpisodeEntry &episode : season.episodes) {
            // The address is tried first, over every season: an episode that was renumbered or
            // moved to another season keeps its row as long as its address is the same.
            auto match = std::find_if(storedEpisodes.begin(), storedEpisodes.end(), [&](const StoredEpisode &e) {
                return !keptEpisodes.contains(e.id) && e.streamUrl == episode.streamUrl;
            });
            if (match == storedEpisodes.end()) {
                // Otherwise the season and episode number decide. If season 1 episode 2 is stored
                // under one address and the list now gives another, the row keeps its id and takes
                // the new address. Episode 0 is left out, because entries without a marker all
                // carry it and would be taken for one another.
                match = std::find_if(storedEpisodes.begin(), storedEpisodes.end(), [&](const StoredEpisode &e) {
                    return !keptEpisodes.contains(e.id) && e.seasonNumber == season.number && e.episodeNumber == episode.episode
                        && episode.episode > 0;
                });
            }
            if (match == storedEpisodes.end()) {
                EpisodesCompanion row = EpisodesCompanion::insert(profileId, seriesId, seasonId, episode.episode, episode.name,
                                                                  episode.streamUrl);
                row.duration = episode.duration;
                row.containerExtension = std::optional<QString>(kContainer);
                inserts.push_back(std::move(row));
                continue;
            }
            keptEpisodes.insert(match->id);
            EpisodesCompanion update;
            bool changed = false;
            // Moves a row that was matched under another season. This has to happen before the old
            // season is deleted below.
            if (match->seasonId != seasonId) {
                update.seasonId = seasonId;
                changed = true;
            }
            if (match->episodeNumber != episode.episode) {
                update.episodeNumber = qint64(episode.episode);
                changed = true;
            }
            if (match->name != episode.name) {
                update.name = episode.name;
                changed = true;
            }
            if (match->streamUrl != episode.streamUrl) {
                update.streamUrl = episode.streamUrl;
                changed = true;
            }
            if (match->duration != episode.duration) {
                update.duration = episode.duration;
                changed = true;
            }
            // A stored null also differs from the constant, so rows without an extension get it
            // here.
            if (match->containerExtension != kContainer) {
                update.containerExtension = std::optional<QString>(kContainer);
                changed = true;
            }
            if (changed)
                writes.updateEpisode(match->id, update);
        }
        counts.episodesInserted += qsizetype(inserts.size());
        writes.insertEpisodesBatch(inserts);
    }

    if (stored) {
        QList<qint64> goneEpisodes, goneSeasons;
        // What no entry of the list claimed is gone. Every kept episode already points to a kept
        // season by now, so no season deleted below still has one. A title that was just inserted
        // has nothing to clear.
        for (const StoredEpisode &episode : storedEpisodes) {
            if (!keptEpisodes.contains(episode.id))
                goneEpisodes.append(episode.id);
        }
        for (const StoredSeason &season : stored->seasons) {
            if (!keptSeasons.contains(season.id))
                goneSeasons.append(season.id);
        }
        removeByIds(writes.session(), "episodes", goneEpisodes);
        removeByIds(writes.session(), "seasons", goneSeasons);
        counts.rowsRemoved += goneEpisodes.size() + goneSeasons.size();
    }
    return counts;
}

} // namespace

SeriesOrganizer::SeriesOrganizer(SeriesRepository &repository)
    : m_repository(repository)
{
}

// The range is taken by reference and the coroutine can suspend, so the caller must keep it alive
// until the task ends; plan does so with its own parameter.
QCoro::Task<SeriesClassification> SeriesOrganizer::classify(const ChannelRange &rows) const
{
    SeriesClassification result;
    // Maps a title to its position in result.series. A position stays valid when the list grows,
    // which a pointer to an element would not.
    QHash<QString, qsizetype> titleIndex;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        co_await WritePacing::yieldCooperatively(i, kYieldEvery);
        // Keeps season 1 and episode 0 when the name has no marker. Entries with a "/series/"
        // address and no marker take their group as title, so those of one group gather in one
        // series.
        SeriesEpisodeMatch match;
        const QString title = m_pattern.seriesTitleOf(rows.at(i), &match);
        // A marker alone is not enough: an entry named just "S01E02" without a "/series/" address
        // has no title and counts as a movie.
        if (title.isEmpty()) {
            result.movieRows.append(i);
            continue;
        }
        auto it = titleIndex.constFind(title);
        if (it == titleIndex.cend()) {
            it = titleIndex.insert(title, result.series.size());
            result.series.append(SeriesClassifiedTitle{title, {}});
        }
        result.series[*it].episodes.append(SeriesClassifiedEpisode{i, match.season, match.episode});
    }
    diagnostics().debug(kCategory, QStringLiteral("Detected %1 potential series, %2 movies.")
                                       .arg(result.series.size())
                                       .arg(result.movieRows.size()));
    co_return result;
}

namespace {

// Built once the stored library is read: the constructor estimates the writes and finds the gone
// series, and apply does the writing. Nothing reaches the database before apply.
class LibraryPlan final : public SeriesOrganizer::Plan {
public:
    LibraryPlan(ChannelRange rows, SeriesClassification classification, StoredLibrary library, qint64 playlistId, qint64 profileId)
        : m_rows(std::move(rows))
        , m_classification(std::move(classification))
        , m_library(std::move(library))
        , m_playlistId(playlistId)
        , m_profileId(profileId)
    {
        // The episodes of new titles and those of gone series are what the library writes, near enough;
        // the series rows also take the stored titles whose group or image the list changes. Those updates
        // count: each statement that reaches the full-text index by its triggers writes that index out
        // anew, which change notes spare (writing/catalog_swap.h).
        QSet<qint64> keptSeries;
        for (const SeriesClassifiedTitle &classified : m_classification.series) {
            const auto found = m_library.byTitle.constFind(classified.title);
            if (found == m_library.byTitle.cend()) {
                // One for the series row plus its episodes: a new title with 10 episodes adds 11.
                // New episodes of a title that is already stored are not counted.
                m_writes += classified.episodes.size() + 1;
                continue;
            }
            keptSeries.insert(found->id);
            // front() is valid because classify adds an episode right after it creates a title, so
            // no title is without one.
            const Channel first = m_rows.at(classified.episodes.front().row);
            if (first.group != found->group || nullIfEmpty(first.logo) != found->logo)
                ++m_seriesUpdates;
        }
        QHash<qint64, qsizetype> storedEpisodes;
        for (const StoredSeries &series : std::as_const(m_library.byTitle))
            storedEpisodes.insert(series.id, series.episodes.size());
        for (const qint64 id : std::as_const(m_library.allSeriesIds)) {
            if (keptSeries.contains(id))
                continue;
            m_goneSeries.append(id);
            // A gone series with 3 episodes adds 4. A row with a repeated name adds 1, as its
            // episodes were not read.
            m_writes += 1 + storedEpisodes.value(id);
        }
    }

    const QList<qsizetype> &movieRows() const override { return m_classification.movieRows; }

    // Episodes first: the library's share is judged against the episodes already stored.
    QList<std::pair<QString, qint64>> writes() const override
    {
        // One estimate serves all three tables, and only series adds the updates. With one new
        // title of 10 episodes and two stored titles whose logo changed, the numbers are 11, 11
        // and 13.
        return {{QStringLiteral("episodes"), m_writes},
                {QStringLiteral("seasons"), m_writes},
                {QStringLiteral("series"), m_writes + m_seriesUpdates}};
    }

    SeriesOrganizer::Counts apply(DbSession &s) override
    {
        SeriesOrganizer::Counts counts;
        SeriesWriteSession writes(s);
        for (const SeriesClassifiedTitle &classified : std::as_const(m_classification.series)) {
            // The first entry of a title gives the series its group and logo; the logos of later
            // entries are not used.
            const Channel first = m_rows.at(classified.episodes.front().row);
            TitleEntry title{classified.title, first.group, first.logo, {}};
            // An entry in a sensitive group makes the series sensitive as a whole: no lock then judges
            // its episodes by the group of another one.
            bool sensitive = isSensitive(first.group);
            for (const SeriesClassifiedEpisode &episode : classified.episodes) {
                auto season = std::find_if(title.seasons.begin(), title.seasons.end(),
                                           [&](const SeasonEntry &entry) { return entry.number == episode.season; });
                // Seasons stand in the order in which the list first names them. The iterator is
                // taken anew from insert, since growing the list invalidates the old one.
                if (season == title.seasons.end())
                    season = title.seasons.insert(title.seasons.end(), SeasonEntry{episode.season, {}});
                const Channel row = m_rows.at(episode.row);
                season->episodes.append(EpisodeEntry{row.name, row.streamUrl, row.duration, episode.episode});
                // Only a group that differs from the title's needs judging. The first sensitive
                // one replaces the group that is stored for the series, and later entries no
                // longer change it.
                if (!sensitive && row.group != title.group && isSensitive(row.group)) {
                    title.group = row.group;
                    sensitive = true;
                }
            }
            const auto found = m_library.byTitle.constFind(classified.title);
            const std::optional<StoredSeries> stored =
                found == m_library.byTitle.cend() ? std::nullopt : std::optional<StoredSeries>(*found);
            const SeriesOrganizer::Counts written = writeTitle(writes, title, stored, m_playlistId, m_profileId);
            counts.seriesInserted += written.seriesInserted;
            counts.episodesInserted += written.episodesInserted;
            counts.rowsRemoved += written.rowsRemoved;
        }
        // Seasons and episodes go with their series (the foreign keys cascade).
        removeByIds(s, "series", m_goneSeries);
        // Counts the series rows alone, not the seasons and episodes that the cascade removes with
        // them.
        counts.rowsRemoved += m_goneSeries.size();
        return counts;
    }

private:
    // A source has few groups and many entries: each group is judged once.
    bool isSensitive(const QString &group)
    {
        auto known = m_sensitiveGroups.constFind(group);
        if (known == m_sensitiveGroups.cend())
            known = m_sensitiveGroups.insert(group, isSensitiveCategoryName(group));
        return *known;
    }

    // The classification refers to entries by position, so this must remain the same range, in the
    // same order, that classify went through.
    ChannelRange m_rows;
    SeriesClassification m_classification;
    QHash<QString, bool> m_sensitiveGroups;
    // The library as it was when the plan was made. apply compares against this and does not read
    // again, so the source's series should not be written in between.
    StoredLibrary m_library;
    qint64 m_playlistId;
    qint64 m_profileId;
    qint64 m_writes = 0;
    qint64 m_seriesUpdates = 0;
    QList<qint64> m_goneSeries;
};

} // namespace

QCoro::Task<std::shared_ptr<SeriesOrganizer::Plan>> SeriesOrganizer::plan(ChannelRange rows, qint64 playlistId, qint64 profileId)
{
    QElapsedTimer phase;
    phase.start();
    // classify only borrows the range, so it is moved into the plan after this has finished.
    SeriesClassification classification = co_await classify(rows);
    if (PerfTrace::enabled())
        qDebug().noquote() << QStringLiteral("[PERF] SeriesOrganizer - Classification phase took %1ms").arg(phase.elapsed());
    AppDatabase &db = m_repository.database();
    // The id is captured by value, so the job depends on nothing in this coroutine when the
    // database runs it.
    auto job = [playlistId](DbSession &s) { return readLibrary(s, playlistId); };
    StoredLibrary library = co_await db.read(std::move(job));
    co_return std::make_shared<LibraryPlan>(std::move(rows), std::move(classification), std::move(library), playlistId, profileId);
}
