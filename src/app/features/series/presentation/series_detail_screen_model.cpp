/*
 * Loads one series row and turns it, its sources, seasons and episodes into the values the page
 * binds to. reload() raises m_generation and starts load(), which reads the row, has its locks
 * checked, starts the side reads and then loads a SeriesDetailState. That state's changed signal
 * drives the rest: it puts the state in place, follows progress and metadata for what is selected,
 * and refreshes the episode rows. Coroutines can outlive the page or their load, so after waiting
 * they test a QPointer and, where they were given one, the generation before touching members.
 */
#include "features/series/presentation/series_detail_screen_model.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/async_value.h"
#include "core/services/diagnostics_service.h"
#include "domain/series/localized_text.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "features/categories/providers/visible_content_rules.h"
#include "features/history/providers/episode_progress_providers.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/data/catalog_v2_series_item_reader.h"
#include "features/series/data/playlist_series_detail_catalog.h"
#include "features/series/data/series_lookups.h"
#include "features/series/domain/catalog_v2_series_page_facts.h"
#include "features/series/domain/season_names.h"
#include "features/series/domain/series_cast.h"
#include "features/series/providers/catalog_v2_series_tmdb_extras_provider.h"
#include "features/series/providers/enriched_series_metadata_provider.h"
#include "features/series/providers/series_detail_state.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "features/tmdb/providers/enriched_metadata_value.h"
#include "shared/utils/display_formatters.h"
#include "shared/utils/image_address_rules.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

const QString kLogCategory = QStringLiteral("Series");
constexpr std::chrono::seconds kWarmupVeilLimit{3};

QString codeOf(qint64 season, qint64 episode)
{
    return QStringLiteral("S%1 E%2").arg(season).arg(episode);
}

} // namespace

SeriesDetailScreenModel::SeriesDetailScreenModel(QObject *parent)
    : QObject(parent)
{
    connect(&m_watchedMark, &SeriesWatchedMark::noticeRequested, this, &SeriesDetailScreenModel::noticeRequested);
    // Season names, counts and running times are written in the UI language.
    connect(&AppTexts::instance(), &AppTexts::l10nChanged, this, [this] {
        // The season stays the same and just its texts change, so the rows are updated as the same
        // season.
        updateEpisodes(true);
        emit changed();
    });
}

// Defined here because the header only forward-declares types held by unique_ptr, and destroying
// those needs the complete types.
SeriesDetailScreenModel::~SeriesDetailScreenModel() = default;

void SeriesDetailScreenModel::setSeriesId(double id)
{
    if (qint64(id) == m_seriesId)
        return;
    m_seriesId = qint64(id);
    emit seriesIdChanged();
    // Before componentComplete() the id is just stored, so the first load starts once QML has set
    // the other initial properties too.
    if (m_complete)
        reload();
}

qint64 SeriesDetailScreenModel::profileId() const
{
    return m_container ? m_container->read(activeProfileIdIntProvider)->value().toLongLong() : 0;
}

QString SeriesDetailScreenModel::languageCode() const
{
    return normalizeLocalizedTextLanguage(AppTexts::instance().table().localeName());
}

void SeriesDetailScreenModel::reload()
{
    if (!m_container)
        m_container = &providerContainer();
    // The watch is made once and survives reloads. Its callback reads m_generation when the rules
    // change, so it judges the load that is current then.
    if (!m_rules)
        m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(*m_container, visibleContentRulesProvider, &VisibleContentRules::changed,
                                                                       [this] { judgeAgain(m_generation); });
    // Raising the number first makes the loads still waiting stale; they stop at their next
    // generation check.
    load(++m_generation);
}

QCoro::Task<bool> SeriesDetailScreenModel::admit(SeriesData opened)
{
    // Reading the same series again, as after playback, does not ask for the PIN a second time.
    if (m_admittedId == opened.id)
        co_return true;
    // The id is copied out first because `opened` is moved into the call below.
    const qint64 id = opened.id;
    const QPointer<SeriesDetailScreenModel> self(this);
    const bool allowed = co_await mayActOnTitle(*m_container, titleOfSeries(std::move(opened)));
    // A refusal is not remembered, so the next load asks again.
    if (self && allowed)
        m_admittedId = id;
    co_return allowed;
}

// A load under way ends unseen; the page closes on `lockedOut`.
void SeriesDetailScreenModel::lockOut()
{
    // Forgetting the admission makes a later reload() pass the locks again.
    m_admittedId.reset();
    ++m_generation;
    m_status = Locked;
    emit changed();
    emit lockedOut();
}

QCoro::Task<> SeriesDetailScreenModel::judgeAgain(quint64 generation)
{
    // m_opened is set only after admission, so before the first one there is nothing to judge.
    if (!m_opened || m_status == Locked)
        co_return;
    const QPointer<SeriesDetailScreenModel> self(this);
    const bool locked = co_await titleIsLocked(*m_container, titleOfSeries(m_opened));
    // The answer counts only for the load it was asked for; a reload during the wait does its own
    // check in load().
    if (self && generation == m_generation && locked && m_status != Locked)
        lockOut();
}

void SeriesDetailScreenModel::requestTrailer()
{
    if (m_opened && m_status != Locked)
        runTrailerRequest();
}

QCoro::Task<> SeriesDetailScreenModel::runTrailerRequest()
{
    const QPointer<SeriesDetailScreenModel> self(this);
    // The locks are asked at each request, without looking at m_admittedId.
    const bool allowed = co_await mayActOnTitle(*m_container, titleOfSeries(m_opened));
    if (self && allowed && m_status != Locked)
        emit trailerAllowed();
}

QCoro::Task<> SeriesDetailScreenModel::load(quint64 generation)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    // Both services are needed to read anything, so without either one the page fails at once.
    if (!db || !playlists) {
        m_status = Failed;
        emit changed();
        co_return;
    }
    // Made at the first load and reused by later ones. The TMDB loader is passed as a pointer
    // since it may not be registered.
    if (!m_lookups) {
        m_lookups = std::make_unique<SeriesLookups>(*db);
        m_catalog = std::make_unique<PlaylistSeriesDetailCatalog>(*playlists, serviceLocator().tryGet<TmdbDetailsLoader>());
    }
    try {
        std::optional<SeriesData> opened = co_await m_lookups->getSeriesById(m_seriesId);
        // `self` is tested first: if the page was destroyed during the wait, reading m_generation
        // would touch freed memory.
        if (!self || generation != m_generation)
            co_return;
        // A row that no longer exists shows as a series without seasons, not as a failure.
        if (!opened) {
            m_status = NoSeasons;
            emit changed();
            co_return;
        }
        // The row is handed over as a copy and stored in m_opened only after the answer, so the
        // page's getters never read a row that was not admitted.
        const bool allowed = co_await admit(*opened);
        if (!self || generation != m_generation)
            co_return;
        if (!allowed) {
            lockOut();
            co_return;
        }
        m_opened = std::move(opened);
        // Read again (back from the player): the catalogue's copy stays while it is the same series.
        std::optional<CatalogV2SeriesView> mirrored = catalogV2SeriesViewFromMirror(*m_opened);
        if (!m_catalogView || !mirrored || m_catalogView->catalogItemId != mirrored->catalogItemId) {
            m_catalogView = std::move(mirrored);
            m_catalogItemRead = false;
            m_catalogSeasons.reset();
            m_seriesVersion.reset();
            m_listingMirrored = false;
            // m_catalogItemRead is false at this point, so this call wants no TMDB id and drops
            // the watch left from the previous series.
            followTmdbExtras();
        }
        // From here to the warm-up nothing is awaited, so slow catalogue or TMDB answers do not
        // hold back the episodes. m_opened and m_catalogView have to be set before these calls,
        // which read them.
        followEnriched();
        readFavorite();
        readCatalogItem(generation);
        readCatalogueVersions(generation);
        m_watchedMark.show(m_container, SeriesWatchedMark::Item{QString::number(m_opened->id), m_opened->name, m_opened->logo.value_or(QString())});
        warmUpFromTmdb(generation);
        SeriesDetailRequest request{.opened = *m_opened, .profileId = profileId()};
        if (m_initialSeasonNumber >= 0)
            request.initialSeasonNumber = m_initialSeasonNumber;
        // Read again for the same series (back from the player): the source the user chose stays.
        if (m_state && std::any_of(m_state->sources().begin(), m_state->sources().end(), [&](const SeriesData &s) { return s.id == m_opened->id; })) {
            request.sourceId = m_state->activeSeriesId();
            request.knownSources = m_state->sources();
        }
        // The new state is built beside m_state, which keeps serving the getters until
        // installLoadedState() swaps them.
        m_loadingState = std::make_unique<SeriesDetailState>(*m_lookups, *m_catalog, std::move(request));
        SeriesDetailState *raw = m_loadingState.get();
        connect(raw, &SeriesDetailState::changed, this, [this, raw] {
            if (m_status == Locked)
                return;
            // One handler serves both phases. The first change while `raw` is still the loading
            // state installs it; later changes, such as another season chosen, go on to the
            // refresh below.
            if (m_loadingState.get() == raw) {
                installLoadedState();
                return;
            }
            // Another episode chosen in the same season keeps the cards (and the focus on them).
            const bool sameSeason = m_state && m_state->selectedSeasonId() == m_progressSeason;
            if (!m_state->seasons().empty())
                m_status = Ready;
            // sameSeason had to be worked out before this call, which overwrites m_progressSeason.
            // The call also comes before updateEpisodes(), so that the rows are not given the
            // previous season's progress.
            followProgress();
            followEnriched();
            updateEpisodes(sameSeason);
            emit changed();
        });
        connect(raw, &SeriesDetailState::sourceLacksEpisode, this, [this](qint64, const QString &label) {
            emit noticeRequested(QStringLiteral("warning"), AppTexts::instance().table().seriesSourceLacksEpisode(label));
        });
        try {
            co_await raw->load();
        } catch (...) {
            // Once the episodes show, a failed look for the other sources leaves the page as it is.
            if (!self || generation != m_generation || m_state.get() != raw)
                throw;
            diagnostics().warning(kLogCategory, QStringLiteral("Series sources not read: ") + redactedErrorText(std::current_exception()));
        }
        if (!self || generation != m_generation)
            co_return;
        // When load() ended without a change signal the state is still waiting, and it is
        // installed here; m_state is therefore set for the next line.
        if (m_loadingState.get() == raw)
            installLoadedState();
        // The sources have all been looked through by now, so an empty season list is final.
        m_status = m_state->seasons().empty() ? NoSeasons : Ready;
        mirrorListedEpisodes(generation);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series page failed to load: ") + redactedErrorText(std::current_exception()));
        // The failure of an outdated load is logged above but leaves the status of the newer one
        // alone.
        if (!self || generation != m_generation)
            co_return;
        m_status = Failed;
    }
    emit changed();
}

void SeriesDetailScreenModel::installLoadedState()
{
    // The move empties m_loadingState, which is how the change handler knows that this state is
    // already in place.
    m_state = std::move(m_loadingState);
    // The season that opened the page (a new-season notice) is shown once: read again later (back from
    // the player), the page follows the user's progress.
    m_initialSeasonNumber = -1;
    // Without seasons the page waits for the other sources before it says there are none.
    if (!m_state->seasons().empty())
        m_status = Ready;
    // Cleared so that followProgress() makes a new watch for the selected season even when it is
    // the one shown before the reload.
    m_progressSeason.reset();
    followProgress();
    followEnriched();
    updateEpisodes(false);
    emit changed();
}

QCoro::Task<> SeriesDetailScreenModel::readCatalogItem(quint64 generation)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    if (!m_catalogView)
        co_return;
    std::optional<CatalogV2SeriesView> fresh = co_await readCatalogV2SeriesItem(serviceLocator().tryGet<CatalogV2Repository>(), *m_catalogView);
    if (!self || generation != m_generation)
        co_return;
    // Set even when nothing came back, because followTmdbExtras() waits for the answer, not for a
    // result. Without a fresh copy the view from the mirrored row stays.
    m_catalogItemRead = true;
    if (fresh)
        m_catalogView = std::move(fresh);
    followTmdbExtras();
    emit changed();
}

void SeriesDetailScreenModel::followTmdbExtras()
{
    // TMDB is asked only once the catalogue answered, and only for what neither it nor the row holds.
    bool isNumber = false;
    // A missing id, or text such as "abc", leaves isNumber false; " 42 " is trimmed and gives 42.
    const qint64 tmdbId = m_catalogView ? m_catalogView->tmdbId.value_or(QString()).trimmed().toLongLong(&isNumber) : 0;
    const bool lacking = catalogueCast().isEmpty() || catalogueTrailerKey().isEmpty();
    const qint64 wanted = m_catalogItemRead && isNumber && tmdbId >= 1 && lacking ? tmdbId : 0;
    // The same id keeps its running watch. A change to 0, for instance once the catalogue turns
    // out to have both cast and trailer, drops it.
    if (wanted == m_tmdbExtrasId)
        return;
    m_tmdbExtrasId = wanted;
    m_tmdbExtras.reset();
    if (wanted > 0)
        m_tmdbExtras = std::make_unique<ProviderWatch<CatalogV2SeriesTmdbExtrasValue>>(
            *m_container, catalogV2SeriesTmdbExtrasProvider, wanted, &AsyncValueBase::changed, [this] { emit changed(); });
}

const CatalogV2SeriesTmdbExtras *SeriesDetailScreenModel::tmdbExtras() const
{
    // Three things can be missing: the watch itself, its first answer, or a record inside that
    // answer. The pointer returned refers to the watch's value, so use it at once and do not store
    // it.
    if (!m_tmdbExtras || !m_tmdbExtras->holder()->value() || !*m_tmdbExtras->holder()->value())
        return nullptr;
    return &**m_tmdbExtras->holder()->value();
}

void SeriesDetailScreenModel::warmUpFromTmdb(quint64 generation)
{
    TmdbDetailsLoader *tmdb = serviceLocator().tryGet<TmdbDetailsLoader>();
    if (!tmdb || !m_opened || !tmdbEnabled())
        return;
    const qint64 id = m_opened->id;
    setWarmingUp(true);
    // The veil lasts no longer than the limit; the details still arrive after it.
    QTimer::singleShot(kWarmupVeilLimit, this, [this, generation] {
        // An earlier load's timer must not lift a later veil: with a reload at 2 s, the timer
        // firing at 3 s does nothing and the one of the reload ends the veil at 5 s at the latest.
        if (generation == m_generation)
            setWarmingUp(false);
    });
    warmUpDetails(generation, *tmdb, id);
}

void SeriesDetailScreenModel::setWarmingUp(bool warming)
{
    if (warming == m_warmingUp)
        return;
    m_warmingUp = warming;
    emit warmingUpChanged();
}

QCoro::Task<> SeriesDetailScreenModel::warmUpDetails(quint64 generation, TmdbDetailsLoader &tmdb, qint64 id)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    // Asked again after each wait, since the page may have closed or started another load
    // meanwhile.
    const auto current = [&self, generation] { return self && generation == self->m_generation; };
    try {
        // The season list has its episodes filled from TMDB before it is first read, so only the series'
        // own details are read again here: a rebuilt episode list would take the focus from under a key.
        // The row is read again even when this read wrote nothing: another one may have completed it
        // after the page first read it.
        co_await tmdb.ensureSeriesDetailsLoaded(id, QStringLiteral("series_details_page"));
        std::optional<SeriesData> again = current() ? co_await m_lookups->getSeriesById(id) : std::nullopt;
        // A row equal to the one shown is dropped, so an unchanged read causes no refresh.
        if (again && current() && again != m_opened) {
            m_opened = std::move(again);
            // The record may have been answered from the row before TMDB completed it.
            m_container->invalidate(enrichedSeriesMetadataProvider, id);
            emit changed();
        }
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series page could not read TMDB details: ") + redactedErrorText(std::current_exception()));
    }
    // Reached after a failure as well, so an error does not leave the veil up until its limit.
    if (current())
        setWarmingUp(false);
}

void SeriesDetailScreenModel::followProgress()
{
    const std::optional<qint64> season = m_state ? m_state->selectedSeasonId() : std::nullopt;
    // Choosing another episode of the same season keeps the running watch.
    if (season == m_progressSeason)
        return;
    m_progressSeason = season;
    // Dropped before the new watch exists, so the old season's marks cannot be taken for the new
    // one's.
    m_progress.reset();
    if (!season)
        return;
    // The player invalidates the season's progress once it saved an episode's: the marks follow.
    m_progress = std::make_unique<ProviderWatch<AsyncValue<QHash<qint64, EpisodeWatchProgressData>>>>(
        *m_container, seasonProgressProvider, EpisodeProgressKey{profileId(), *season}, &AsyncValueBase::changed, [this] { updateEpisodes(true); });
}

void SeriesDetailScreenModel::followEnriched()
{
    const SeriesData *series = shown();
    // This follows the source shown, which may differ from the opened row. Id 0 stands for nothing
    // to follow, and so turns the watch off when TMDB is disabled.
    const qint64 id = series && tmdbEnabled() ? series->id : 0;
    if (id == m_enrichedId)
        return;
    m_enrichedId = id;
    m_enriched.reset();
    if (id > 0)
        m_enriched = std::make_unique<ProviderWatch<AsyncValue<std::optional<TmdbMetadata>>>>(
            *m_container, enrichedSeriesMetadataProvider, id, &AsyncValueBase::changed, [this] { emit changed(); });
}

const TmdbMetadata *SeriesDetailScreenModel::enriched() const
{
    return enrichedRecord(m_enriched);
}

void SeriesDetailScreenModel::updateEpisodes(bool sameSeason)
{
    if (!m_state) {
        m_episodes.update({}, false);
        return;
    }
    // Until the progress arrives this is empty and the rows carry no marks; the watch's callback
    // then runs this method again.
    const QHash<qint64, EpisodeWatchProgressData> progress =
        m_progress && m_progress->holder()->value() ? *m_progress->holder()->value() : QHash<qint64, EpisodeWatchProgressData>();
    const SeriesData *series = heroRow();
    const QString artwork = series ? resolveBackdropImage(series->backdropPath, series->logo, series->posterPath).value_or(QString()) : QString();
    const qint64 seasonNumber = shownSeasonNumber();
    const QString language = languageCode();
    const AppLocalizations &texts = AppTexts::instance().table();
    std::vector<SeriesEpisodeListModel::Episode> rows;
    for (const EpisodesData &episode : m_state->episodes()) {
        SeriesEpisodeListModel::Episode row;
        row.code = codeOf(seasonNumber, episode.episodeNumber);
        row.number = episode.episodeNumber;
        // A TMDB title made of blanks counts as missing and gives way to the row's own name.
        row.title = episode.tmdbTitle.value_or(QString()).trimmed().isEmpty() ? episode.name : *episode.tmdbTitle;
        row.plot = resolvedPlot(episode, language).value_or(QString());
        row.imageUrl = episode.cover.value_or(QString()).trimmed().isEmpty() ? artwork : episode.cover->trimmed();
        // The catalogue's episodes give their running time in whole minutes, rounded.
        if (m_catalogView)
            row.duration = catalogV2EpisodeRunningTime(texts, episode.duration).value_or(QString());
        else if (episode.duration > 0)
            row.duration = formatRunningTime(texts, std::chrono::seconds(episode.duration)).value_or(QString());
        // A rating of 0 is treated as unknown and leaves both texts empty.
        if (episode.rating && *episode.rating > 0) {
            row.rating = formatRating(QLocale(texts.localeName()), *episode.rating);
            // The C locale writes a decimal point whatever the UI language is, while row.rating
            // follows that language.
            row.pointRating = formatRating(QLocale::c(), *episode.rating);
        }
        if (const auto found = progress.constFind(episode.id); found != progress.constEnd()) {
            row.watched = found->isWatched;
            // Position 600 of 2400 gives 0.25, and a position past the end is held at 1. The test
            // also keeps a zero duration out of the division.
            if (found->duration && *found->duration > 0)
                row.progress = std::clamp(double(found->position) / double(*found->duration), 0.0, 1.0);
        }
        rows.push_back(std::move(row));
    }
    m_episodes.update(std::move(rows), sameSeason);
}

qint64 SeriesDetailScreenModel::shownSeasonNumber() const
{
    // Without a selected season the number is 0.
    const int seasonRow = seasonIndex();
    return m_state && seasonRow >= 0 ? m_state->seasons()[size_t(seasonRow)].seasonNumber : 0;
}

// Gives the active source's row, or the opened row when that is the active one or no source has
// the active id. The pointer leads into m_state or m_opened, so it must not be kept across a
// reload.
const SeriesData *SeriesDetailScreenModel::shown() const
{
    // The opened row is read again once TMDB completed it; the sources keep the copy read with them.
    if (m_state && m_opened && m_state->activeSeriesId() != m_opened->id)
        for (const SeriesData &source : m_state->sources())
            if (source.id == m_state->activeSeriesId())
                return &source;
    return m_opened ? &*m_opened : nullptr;
}

const SeriesData *SeriesDetailScreenModel::heroRow() const
{
    return m_heroFromOpenedRow && m_opened ? &*m_opened : shown();
}

void SeriesDetailScreenModel::setHeroFromOpenedRow(bool opened)
{
    if (opened == m_heroFromOpenedRow)
        return;
    m_heroFromOpenedRow = opened;
    emit changed();
}

QVariantList SeriesDetailScreenModel::seasons() const
{
    QVariantList list;
    if (!m_state)
        return list;
    const AppLocalizations &texts = AppTexts::instance().table();
    for (const SeasonsData &season : m_state->seasons()) {
        // Names are translated at each read, so the changed signal sent on a language switch is
        // enough to renew them.
        const QString name = translateSeasonName(texts, season.name);
        const QString aired = formatSeasonAirDate(season.airDate);
        list.append(QVariantMap{{QStringLiteral("id"), double(season.id)},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("airDate"), aired},
                                {QStringLiteral("release"), aired.isEmpty() ? QString() : texts.seriesSeasonRelease(name, aired)}});
    }
    return list;
}

int SeriesDetailScreenModel::seasonIndex() const
{
    // -1 means no selection, or a selected id that the current list does not hold.
    if (!m_state || !m_state->selectedSeasonId())
        return -1;
    const std::vector<SeasonsData> &seasons = m_state->seasons();
    for (size_t i = 0; i < seasons.size(); ++i)
        if (seasons[i].id == *m_state->selectedSeasonId())
            return int(i);
    return -1;
}

int SeriesDetailScreenModel::episodeIndex() const
{
    if (!m_state || !m_state->selectedEpisodeId())
        return -1;
    const std::vector<EpisodesData> &episodes = m_state->episodes();
    for (size_t i = 0; i < episodes.size(); ++i)
        if (episodes[i].id == *m_state->selectedEpisodeId())
            return int(i);
    return -1;
}

bool SeriesDetailScreenModel::resuming() const
{
    // True only while the selection still sits on the resume episode; choosing another one turns
    // it false.
    return m_state && m_state->resumeEpisode() && m_state->selectedEpisodeId() == m_state->resumeEpisode()->id;
}

QString SeriesDetailScreenModel::episodeCode() const
{
    const int season = seasonIndex();
    const int episode = episodeIndex();
    // Indexes of 0 or more also prove that m_state exists, which the next line relies on.
    if (season < 0 || episode < 0)
        return {};
    return codeOf(m_state->seasons()[size_t(season)].seasonNumber, m_state->episodes()[size_t(episode)].episodeNumber);
}

void SeriesDetailScreenModel::selectSeason(int index)
{
    // The index comes from QML and is checked against the list. Choosing the season already shown
    // does nothing; a real change comes back through the state's changed signal.
    if (m_state && index >= 0 && index < int(m_state->seasons().size()) && index != seasonIndex())
        m_state->selectSeason(m_state->seasons()[size_t(index)].id);
}

void SeriesDetailScreenModel::selectEpisode(int index)
{
    // Unlike for seasons, choosing the episode already selected is passed on to the state.
    if (m_state && index >= 0 && index < int(m_state->episodes().size()))
        m_state->selectEpisode(m_state->episodes()[size_t(index)].id);
}
