/*
 * Keeps a series page's selection consistent while its data arrives through coroutines. Loading
 * shows one source first, then looks for the others and may move to one that has episodes.
 * Choosing a source builds a complete Shown value aside and puts it in place in one step, so views
 * are told of a change only when source, season and episode fit together. The coroutines hold a
 * QPointer to the state in their own frame, because the page can be closed while they wait.
 */
#include "features/series/providers/series_detail_state.h"

#include "core/services/perf_trace.h"
#include "core/utils/text_spaces.h"
#include "features/series/data/series_lookups.h"
#include "features/series/domain/series_sources.h"

#include <algorithm>

namespace {

const QString kPerfArea = QStringLiteral("DETAIL.SERIES");

// The third argument is a predicate. The result points into the vector, so it holds only until
// that vector is changed or replaced; null means no row matched.
template <typename Row, typename Number>
const Row *firstWith(const std::vector<Row> &rows, Number number)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row &row) { return number(row); });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

// The active id and the first source are read from m_request, not from the parameter, which has
// been moved from by then. This relies on m_request being declared before both fields. Labels made
// here from known sources have no playlist names yet, since m_sourceNames is filled only by
// findSources.
SeriesDetailState::SeriesDetailState(SeriesLookups &series, SeriesDetailCatalog &catalog, SeriesDetailRequest request, QObject *parent)
    : QObject(parent)
    , m_series(series)
    , m_catalog(catalog)
    , m_request(std::move(request))
    , m_activeSeriesId(m_request.opened.id)
    , m_sources{m_request.opened}
{
    if (!m_request.knownSources.empty()) {
        m_sources = m_request.knownSources;
        m_labels = seriesSourceLabels(m_sources, m_sourceNames);
    }
}

QCoro::Task<> SeriesDetailState::load()
{
    const QPointer<SeriesDetailState> self(this);
    // A remembered source is taken at once only when it is among the sources known so far;
    // otherwise the opened row is shown first and the remembered one is tried again after the
    // search.
    if (m_request.sourceId && firstWith(m_sources, [&](const SeriesData &s) { return s.id == *m_request.sourceId; }))
        m_activeSeriesId = *m_request.sourceId;
    // The source shown lists its episodes before the other sources are looked for and counted.
    co_await m_catalog.ensureSeriesInfoLoaded(m_activeSeriesId);
    if (!self)
        co_return;
    co_await show(m_activeSeriesId);
    if (!self)
        co_return;
    std::vector<SeriesData> variants = co_await findSources(QStringLiteral("detail_shell"));
    // An empty list also stands for a series with a single source, so the switch to a playable
    // source is then not tried.
    if (!self || variants.empty())
        co_return;
    m_sources = std::move(variants);
    m_labels = seriesSourceLabels(m_sources, m_sourceNames);
    emit changed();
    // For example, row 3 is opened with source 7 remembered but not yet known: row 3 is shown
    // first, and once the search returns 3 and 7 the page moves to 7.
    if (m_request.sourceId && *m_request.sourceId != m_activeSeriesId
        && firstWith(m_sources, [&](const SeriesData &s) { return s.id == *m_request.sourceId; })) {
        co_await m_catalog.ensureSeriesInfoLoaded(*m_request.sourceId);
        if (!self)
            co_return;
        co_await show(*m_request.sourceId);
        if (!self)
            co_return;
    }
    co_await switchToPlayableSource();
}

QCoro::Task<> SeriesDetailState::switchToPlayableSource()
{
    const QPointer<SeriesDetailState> self(this);
    // A copy, because m_sources can be replaced by findSourcesAgain while this loop is suspended,
    // which would invalidate its iterators.
    const std::vector<SeriesData> sources = m_sources;
    std::vector<SeriesVariantEpisodeAvailability> availability;
    for (const SeriesData &source : sources) {
        // Loading comes before counting: an Xtream series whose episodes were not yet read would
        // otherwise count as having none.
        co_await m_catalog.ensureSeriesInfoLoaded(source.id);
        const qint64 count = co_await m_series.getEpisodeCountForSeries(source.id);
        if (!self)
            co_return;
        availability.push_back({source.id, count});
    }
    // Read after the loop, so a source chosen while the episodes were being counted is the one
    // judged.
    const qint64 from = m_activeSeriesId;
    const qint64 playable = resolvePlayableSeriesVariantId(from, availability);
    if (playable == from)
        co_return;
    PerfTrace::event(kPerfArea, QStringLiteral("autoSelectPlayableVariant"), QStringLiteral("SWITCH"),
                     {{QStringLiteral("owner"), QStringLiteral("detail_shell")},
                      {QStringLiteral("fromSeriesId"), from},
                      {QStringLiteral("toSeriesId"), playable}});
    co_await show(playable);
}

QCoro::Task<> SeriesDetailState::show(qint64 seriesId)
{
    const QPointer<SeriesDetailState> self(this);
    std::optional<EpisodesData> resume = co_await m_series.getResumeEpisode(seriesId, m_request.profileId);
    if (!self)
        co_return;
    std::optional<qint64> resumeSeason;
    if (resume) {
        const std::vector<SeasonsData> seasons = co_await m_series.getSeasonsForSeries(seriesId);
        if (!self)
            co_return;
        // The resume episode carries a season id, while shownOf selects by number, so the id is
        // translated here. If the season is not found, resumeSeason stays empty.
        if (const SeasonsData *season = firstWith(seasons, [&](const SeasonsData &s) { return s.id == resume->seasonId; }))
            resumeSeason = season->seasonNumber;
    }
    const std::optional<qint64> season = m_request.initialSeasonNumber ? m_request.initialSeasonNumber : resumeSeason;
    // The resume episode is preselected only in its own season. With a resume at season 2, episode
    // 5 and no requested season, the page opens at 2 and 5; with season 4 requested, the episode
    // number is withheld and the first episode of season 4 is chosen.
    const bool resumeThere = resume && season == resumeSeason;
    Shown shown = co_await shownOf(seriesId, season, resumeThere ? std::optional<qint64>(resume->episodeNumber) : std::nullopt);
    if (!self)
        co_return;
    // Set before apply, whose signal makes views read the resume episode along with the rest.
    m_resume = std::move(resume);
    apply(seriesId, std::move(shown));
}

// The old season stays selected until the new episodes have been read, then season, list and
// selection change together. The first episode becomes the chosen one, or none if the season is
// empty.
QCoro::Task<> SeriesDetailState::selectSeason(qint64 seasonId)
{
    const QPointer<SeriesDetailState> self(this);
    std::vector<EpisodesData> episodes = co_await sortedEpisodes(seasonId);
    if (!self)
        co_return;
    m_selectedSeasonId = seasonId;
    m_episodes = std::move(episodes);
    m_selectedEpisodeId = m_episodes.empty() ? std::nullopt : std::optional<qint64>(m_episodes.front().id);
    emit changed();
}

void SeriesDetailState::selectEpisode(qint64 episodeId)
{
    // An id outside the listed season is ignored without a signal, which keeps the selection
    // within m_episodes.
    if (!firstWith(m_episodes, [&](const EpisodesData &e) { return e.id == episodeId; }))
        return;
    m_selectedEpisodeId = episodeId;
    emit changed();
}

// True when the source is shown, including when it already was; false for an id not among the
// sources or when the state was destroyed during the wait.
QCoro::Task<bool> SeriesDetailState::selectSource(qint64 seriesId)
{
    if (seriesId == m_activeSeriesId)
        co_return true;
    if (!firstWith(m_sources, [&](const SeriesData &s) { return s.id == seriesId; }))
        co_return false;
    const QPointer<SeriesDetailState> self(this);
    co_await m_catalog.ensureSeriesInfoLoaded(seriesId);
    if (!self)
        co_return false;
    co_await show(seriesId);
    co_return bool(self);
}

QCoro::Task<bool> SeriesDetailState::selectSourceForEpisode(qint64 seriesId)
{
    if (seriesId == m_activeSeriesId)
        co_return true;
    const SeriesData *source = firstWith(m_sources, [&](const SeriesData &s) { return s.id == seriesId; });
    if (!source)
        co_return false;
    const QPointer<SeriesDetailState> self(this);
    const SeasonsData *season = selectedSeason();
    const EpisodesData *episode = selectedEpisode();
    // Numbers and label are copied out before the first await, since the pointers lead into
    // vectors that another selection may replace meanwhile. Numbers rather than ids are kept
    // because each source has its own season and episode rows.
    const std::optional<qint64> seasonNumber = season ? std::optional<qint64>(season->seasonNumber) : std::nullopt;
    const std::optional<qint64> episodeNumber = episode ? std::optional<qint64>(episode->episodeNumber) : std::nullopt;
    const QString label = m_labels.value(seriesId, source->name);

    co_await m_catalog.ensureSeriesInfoLoaded(seriesId);
    if (!self)
        co_return false;
    // shownOf leaves the fields of the page untouched, so its result can be dropped if the episode
    // turns out to be missing.
    Shown shown = co_await shownOf(seriesId, seasonNumber, episodeNumber);
    if (!self)
        co_return false;
    const SeasonsData *sameSeason = firstWith(shown.seasons, [&](const SeasonsData &s) { return s.id == shown.seasonId; });
    const EpisodesData *sameEpisode = firstWith(shown.episodes, [&](const EpisodesData &e) { return e.id == shown.episodeId; });
    // shownOf falls back to the first season or episode, so the numbers must be compared again. If
    // season 2, episode 5 is chosen and the source's season 2 ends at episode 3, shownOf returns
    // episode 1, and 1 against 5 shows the lack. With no episode chosen, any source passes.
    const bool lacksEpisode = episodeNumber && (!sameSeason || sameSeason->seasonNumber != *seasonNumber || !sameEpisode
                                                || sameEpisode->episodeNumber != *episodeNumber);
    if (lacksEpisode) {
        emit sourceLacksEpisode(seriesId, label);
        co_return false;
    }
    apply(seriesId, std::move(shown));
    co_return true;
}

QCoro::Task<bool> SeriesDetailState::findSourcesAgain()
{
    if (m_sources.size() > 1)
        co_return true;
    const QPointer<SeriesDetailState> self(this);
    std::vector<SeriesData> variants = co_await findSources(QStringLiteral("detail_shell_play"));
    if (!self || variants.empty())
        co_return false;
    m_sources = std::move(variants);
    m_labels = seriesSourceLabels(m_sources, m_sourceNames);
    emit changed();
    co_return true;
}

QCoro::Task<std::vector<SeriesData>> SeriesDetailState::findSources(QString owner)
{
    const QPointer<SeriesDetailState> self(this);
    const QString tmdbId = TextSpaces::trimmed(m_request.opened.tmdbId.value_or(QString()));
    // A failed read leaves the span open, as the list it would have given is left as it was.
    PerfSpan span = PerfTrace::start(kPerfArea, QStringLiteral("loadSeriesVariants"),
                                     {{QStringLiteral("owner"), owner}, {QStringLiteral("seriesId"), m_request.opened.id}, {QStringLiteral("tmdbId"), tmdbId}});
    if (tmdbId.isEmpty()) {
        span.end({{QStringLiteral("skipped"), true}, {QStringLiteral("reason"), QStringLiteral("missing_tmdb_or_unmounted")}});
        co_return {};
    }
    std::vector<SeriesData> variants = co_await m_catalog.getSeriesVariants(tmdbId, m_request.profileId, m_request.opened.name);
    const qint64 count = qint64(variants.size());
    span.mark(QStringLiteral("variants_loaded"), {{QStringLiteral("variantCount"), count}});
    // A single row adds no choice beyond the opened one, so fewer than two count as nothing found.
    if (!self || count < 2) {
        span.end({{QStringLiteral("variantCount"), count}, {QStringLiteral("aborted"), !self}});
        co_return {};
    }
    span.end({{QStringLiteral("variantCount"), count}});
    QHash<qint64, QString> names = co_await m_catalog.sourceNames(m_request.profileId);
    if (!self)
        co_return {};
    // Stored before returning, because both callers build their labels from m_sourceNames right
    // after. The list itself is left for them to store.
    m_sourceNames = std::move(names);
    co_return variants;
}

std::optional<Channel> SeriesDetailState::playChannel() const
{
    const EpisodesData *episode = selectedEpisode();
    const SeasonsData *season = selectedSeason();
    if (!episode || !season)
        return std::nullopt;
    return seriesEpisodeChannel(m_request.opened, activeSource(), *episode, season->seasonNumber);
}

// Missing numbers, or numbers the source lacks, fall back to the first season and first episode.
// The result is empty when the series has no season other than 0.
QCoro::Task<SeriesDetailState::Shown> SeriesDetailState::shownOf(qint64 seriesId, std::optional<qint64> seasonNumber,
                                                                 std::optional<qint64> episodeNumber)
{
    Shown shown;
    // Has to precede the reads below, so that the rows they return already carry the added titles,
    // plots and stills.
    co_await m_catalog.enrichEpisodes(seriesId);
    for (SeasonsData &season : co_await m_series.getSeasonsForSeries(seriesId)) {
        if (season.seasonNumber != 0)
            shown.seasons.push_back(std::move(season));
    }
    std::stable_sort(shown.seasons.begin(), shown.seasons.end(),
                     [](const SeasonsData &a, const SeasonsData &b) { return a.seasonNumber < b.seasonNumber; });
    if (shown.seasons.empty())
        co_return shown;
    const SeasonsData *season =
        seasonNumber ? firstWith(shown.seasons, [&](const SeasonsData &s) { return s.seasonNumber == *seasonNumber; }) : nullptr;
    shown.seasonId = (season ? season : &shown.seasons.front())->id;
    shown.episodes = co_await sortedEpisodes(*shown.seasonId);
    const EpisodesData *episode =
        episodeNumber ? firstWith(shown.episodes, [&](const EpisodesData &e) { return e.episodeNumber == *episodeNumber; }) : nullptr;
    if (!episode && !shown.episodes.empty())
        episode = &shown.episodes.front();
    if (episode)
        shown.episodeId = episode->id;
    co_return shown;
}

// Both selectSeason and shownOf take the front element as the default, so the order set here
// decides which episode is chosen first.
QCoro::Task<std::vector<EpisodesData>> SeriesDetailState::sortedEpisodes(qint64 seasonId)
{
    std::vector<EpisodesData> episodes = co_await m_series.getEpisodesForSeason(seasonId);
    std::stable_sort(episodes.begin(), episodes.end(),
                     [](const EpisodesData &a, const EpisodesData &b) { return a.episodeNumber < b.episodeNumber; });
    co_return episodes;
}

// Ids and lists are replaced together before the one signal; a selected id must refer to a row of
// the list stored with it.
void SeriesDetailState::apply(qint64 seriesId, Shown shown)
{
    m_activeSeriesId = seriesId;
    m_seasons = std::move(shown.seasons);
    m_selectedSeasonId = shown.seasonId;
    m_episodes = std::move(shown.episodes);
    m_selectedEpisodeId = shown.episodeId;
    emit changed();
}

// Falls back to the opened row when the active id is not among the sources, so a reference can be
// returned in every case. It must not be kept across a change of m_sources.
const SeriesData &SeriesDetailState::activeSource() const
{
    const SeriesData *source = firstWith(m_sources, [&](const SeriesData &s) { return s.id == m_activeSeriesId; });
    return source ? *source : m_request.opened;
}

const SeasonsData *SeriesDetailState::selectedSeason() const
{
    return m_selectedSeasonId ? firstWith(m_seasons, [&](const SeasonsData &s) { return s.id == *m_selectedSeasonId; }) : nullptr;
}

const EpisodesData *SeriesDetailState::selectedEpisode() const
{
    return m_selectedEpisodeId ? firstWith(m_episodes, [&](const EpisodesData &e) { return e.id == *m_selectedEpisodeId; }) : nullptr;
}
