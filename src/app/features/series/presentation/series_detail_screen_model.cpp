#include "features/series/presentation/series_detail_screen_model.h"

#include "core/database/app_database.h"
#include "core/l10n/app_texts.h"
#include "core/providers/async_value.h"
#include "core/services/diagnostics_service.h"
#include "di/service_locator.h"
#include "features/catalog_v2/data/catalog_v2_favorite_controller.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "features/downloads/domain/canonical_id.h"
#include "features/downloads/presentation/download_requester.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/favorites/providers/favorite_paged_providers.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/providers/episode_progress_providers.h"
#include "features/player/presentation/route/player_route.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/data/catalog_v2_series_item_reader.h"
#include "features/series/data/playlist_series_detail_catalog.h"
#include "features/series/data/series_detail_favorites.h"
#include "features/series/data/series_lookups.h"
#include "features/series/domain/catalog_v2_series_page_facts.h"
#include "features/series/domain/localized_text.h"
#include "features/series/domain/series_hero_metadata.h"
#include "features/series/domain/season_names.h"
#include "features/series/domain/series_cast.h"
#include "features/series/domain/series_info_row_rules.h"
#include "features/series/domain/series_sources.h"
#include "features/series/providers/enriched_series_metadata_provider.h"
#include "features/series/providers/series_detail_state.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_row_text.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "features/tmdb/providers/enriched_metadata_value.h"
#include "shared/utils/display_formatters.h"
#include "shared/utils/image_address_rules.h"
#include "shared/widgets/phone/phone_detail_rules.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kLogCategory = QStringLiteral("Series");
const QString kSeriesItemType = QStringLiteral("SERIES");

QString codeOf(qint64 season, qint64 episode)
{
    return QStringLiteral("S%1 E%2").arg(season).arg(episode);
}

std::optional<SeriesDetailFavorites> detailFavorites()
{
    FavoritesRepository *favorites = serviceLocator().tryGet<FavoritesRepository>();
    if (!favorites)
        return std::nullopt;
    return SeriesDetailFavorites(*favorites, serviceLocator().tryGet<CatalogV2FavoriteController>());
}


} // namespace

SeriesDetailScreenModel::SeriesDetailScreenModel(QObject *parent)
    : QObject(parent)
{
    connect(&m_watchedMark, &SeriesWatchedMark::noticeRequested, this, &SeriesDetailScreenModel::noticeRequested);
}

SeriesDetailScreenModel::~SeriesDetailScreenModel() = default;

void SeriesDetailScreenModel::setSeriesId(double id)
{
    if (qint64(id) == m_seriesId)
        return;
    m_seriesId = qint64(id);
    emit seriesIdChanged();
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
    load(++m_generation);
}

QCoro::Task<> SeriesDetailScreenModel::load(quint64 generation)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    if (!db || !playlists) {
        m_status = Failed;
        emit changed();
        co_return;
    }
    if (!m_lookups) {
        m_lookups = std::make_unique<SeriesLookups>(*db);
        m_catalog = std::make_unique<PlaylistSeriesDetailCatalog>(*playlists, serviceLocator().tryGet<TmdbDetailsLoader>());
    }
    try {
        std::optional<SeriesData> opened = co_await m_lookups->getSeriesById(m_seriesId);
        if (!self || generation != m_generation)
            co_return;
        if (!opened) {
            m_status = NoSeasons;
            emit changed();
            co_return;
        }
        m_opened = std::move(opened);
        // Read again (back from the player): the catalogue's copy stays while it is the same series.
        std::optional<CatalogV2SeriesView> mirrored = catalogV2SeriesViewFromMirror(*m_opened);
        if (!m_catalogView || !mirrored || m_catalogView->catalogItemId != mirrored->catalogItemId)
            m_catalogView = std::move(mirrored);
        followEnriched();
        readFavorite();
        readCatalogItem(generation);
        m_watchedMark.show(m_container, SeriesWatchedMark::Item{QString::number(m_opened->id), m_opened->name, m_opened->logo.value_or(QString())});
        warmUpFromTmdb(generation);
        SeriesDetailRequest request{.opened = *m_opened, .profileId = profileId()};
        if (m_initialSeasonNumber >= 0)
            request.initialSeasonNumber = m_initialSeasonNumber;
        // Read again for the same series (back from the player): the source the user chose stays.
        if (m_state && std::any_of(m_state->sources().begin(), m_state->sources().end(), [&](const SeriesData &s) { return s.id == m_opened->id; }))
            request.sourceId = m_state->activeSeriesId();
        auto state = std::make_unique<SeriesDetailState>(*m_lookups, *m_catalog, std::move(request));
        SeriesDetailState *raw = state.get();
        co_await raw->load();
        if (!self || generation != m_generation)
            co_return;
        connect(raw, &SeriesDetailState::changed, this, [this] {
            // Another episode chosen in the same season keeps the cards (and the focus on them).
            const bool sameSeason = m_state && m_state->selectedSeasonId() == m_progressSeason;
            followProgress();
            followEnriched();
            updateEpisodes(sameSeason);
            emit changed();
        });
        connect(raw, &SeriesDetailState::sourceLacksEpisode, this, [this](qint64, const QString &label) {
            emit noticeRequested(QStringLiteral("warning"), AppTexts::instance().table().seriesSourceLacksEpisode(label));
        });
        m_state = std::move(state);
        m_status = m_state->seasons().empty() ? NoSeasons : Ready;
        m_progressSeason.reset();
        followProgress();
        followEnriched();
        updateEpisodes(false);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series page failed to load: ") + redactedErrorText(std::current_exception()));
        if (!self || generation != m_generation)
            co_return;
        m_status = Failed;
    }
    emit changed();
}

QCoro::Task<> SeriesDetailScreenModel::readCatalogItem(quint64 generation)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    if (!m_catalogView)
        co_return;
    std::optional<CatalogV2SeriesView> fresh = co_await readCatalogV2SeriesItem(serviceLocator().tryGet<CatalogV2Repository>(), *m_catalogView);
    if (!fresh || !self || generation != m_generation)
        co_return;
    m_catalogView = std::move(fresh);
    emit changed();
}

QCoro::Task<> SeriesDetailScreenModel::warmUpFromTmdb(quint64 generation)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    TmdbDetailsLoader *tmdb = serviceLocator().tryGet<TmdbDetailsLoader>();
    if (!tmdb || !m_opened || !tmdbEnabled())
        co_return;
    const qint64 id = m_opened->id;
    try {
        // The season list has its episodes filled from TMDB before it is first read, so only the series'
        // own details are read again here: a rebuilt episode list would take the focus from under a key.
        // The row is read again even when this read wrote nothing: another one may have completed it
        // after the page first read it.
        co_await tmdb->ensureSeriesDetailsLoaded(id, QStringLiteral("series_details_page"));
        if (!self || generation != m_generation)
            co_return;
        std::optional<SeriesData> again = co_await m_lookups->getSeriesById(id);
        if (!again || !self || generation != m_generation || again == m_opened)
            co_return;
        m_opened = std::move(again);
        // The record may have been answered from the row before TMDB completed it.
        m_container->invalidate(enrichedSeriesMetadataProvider, id);
        emit changed();
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series page could not read TMDB details: ") + redactedErrorText(std::current_exception()));
    }
}

QString SeriesDetailScreenModel::trailerKey() const
{
    return m_opened ? m_opened->trailerKey.value_or(QString()).trimmed() : QString();
}

void SeriesDetailScreenModel::followProgress()
{
    const std::optional<qint64> season = m_state ? m_state->selectedSeasonId() : std::nullopt;
    if (season == m_progressSeason)
        return;
    m_progressSeason = season;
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
        row.title = episode.tmdbTitle.value_or(QString()).trimmed().isEmpty() ? episode.name : *episode.tmdbTitle;
        row.plot = resolvedPlot(episode, language).value_or(QString());
        row.imageUrl = episode.cover.value_or(QString()).trimmed().isEmpty() ? artwork : episode.cover->trimmed();
        if (episode.duration > 0)
            row.duration = formatRunningTime(texts, std::chrono::seconds(episode.duration)).value_or(QString());
        if (episode.rating && *episode.rating > 0) {
            row.rating = formatRating(QLocale(texts.localeName()), *episode.rating);
            row.pointRating = formatRating(QLocale::c(), *episode.rating);
        }
        if (const auto found = progress.constFind(episode.id); found != progress.constEnd()) {
            row.watched = found->isWatched;
            if (found->duration && *found->duration > 0)
                row.progress = std::clamp(double(found->position) / double(*found->duration), 0.0, 1.0);
        }
        rows.push_back(std::move(row));
    }
    m_episodes.update(std::move(rows), sameSeason);
}

qint64 SeriesDetailScreenModel::shownSeasonNumber() const
{
    const int seasonRow = seasonIndex();
    return m_state && seasonRow >= 0 ? m_state->seasons()[size_t(seasonRow)].seasonNumber : 0;
}

void SeriesDetailScreenModel::downloadEpisode(DownloadRequester *requester, int index)
{
    if (!requester || !m_state || index < 0 || index >= int(m_state->episodes().size()))
        return;
    const SeriesData *series = shown();
    requester->downloadEpisode(m_state->episodes()[size_t(index)], shownSeasonNumber(), series ? std::optional<SeriesData>(*series) : std::nullopt);
}

QStringList SeriesDetailScreenModel::episodeDownloadCandidates(int index) const
{
    if (!m_state || index < 0 || index >= int(m_state->episodes().size()))
        return {};
    const SeriesData *series = shown();
    return CanonicalId::candidatesForEpisode(CanonicalId::episodeOf(
        m_state->episodes()[size_t(index)], shownSeasonNumber(), series ? std::optional<SeriesData>(*series) : std::nullopt));
}

void SeriesDetailScreenModel::downloadSeason(DownloadRequester *requester)
{
    if (!requester || !m_state || m_state->episodes().empty())
        return;
    const SeriesData *series = shown();
    const std::vector<EpisodesData> &episodes = m_state->episodes();
    requester->downloadSeason(QList<EpisodesData>(episodes.begin(), episodes.end()), shownSeasonNumber(),
                              series ? std::optional<SeriesData>(*series) : std::nullopt);
}

QString SeriesDetailScreenModel::episodeHeading(int index) const
{
    if (!m_state || index < 0 || index >= int(m_state->episodes().size()))
        return {};
    const EpisodesData &episode = m_state->episodes()[size_t(index)];
    const QString tmdbTitle = episode.tmdbTitle.value_or(QString()).trimmed();
    return QStringLiteral("E%1 · %2").arg(episode.episodeNumber).arg(tmdbTitle.isEmpty() ? episode.name : tmdbTitle);
}

void SeriesDetailScreenModel::toggleEpisodeWatched(int index)
{
    if (!m_state || index < 0 || index >= int(m_state->episodes().size()))
        return;
    const QModelIndex row = m_episodes.index(index);
    writeEpisodeWatched(m_state->episodes()[size_t(index)].id, !m_episodes.data(row, SeriesEpisodeListModel::WatchedRole).toBool());
}

QCoro::Task<> SeriesDetailScreenModel::writeEpisodeWatched(qint64 episodeId, bool watched)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    ProviderContainer *container = m_container;
    EpisodeWatchRepository *episodes = serviceLocator().tryGet<EpisodeWatchRepository>();
    const AppLocalizations &texts = AppTexts::instance().table();
    bool written = false;
    try {
        if (episodes) {
            co_await episodes->markEpisodeWatched(episodeId, watched, profileId());
            written = true;
        }
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Episode watched mark not changed: ") + redactedErrorText(std::current_exception()));
    }
    // A write that failed half-way may still have reached the store: the cards read what it holds.
    container->invalidate(seasonProgressProvider);
    if (!self)
        co_return;
    if (written)
        emit noticeRequested(QStringLiteral("success"), watched ? texts.seriesEpisodeMarkedWatched() : texts.seriesEpisodeMarkedUnwatched());
    else
        emit noticeRequested(QStringLiteral("error"), texts.seriesEpisodeWatchedFailed());
}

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

QString SeriesDetailScreenModel::title() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const TmdbMetadata *tmdb = enriched();
    return TmdbRowText::firstNonEmpty({series->tmdbTitle, tmdb ? std::optional(tmdb->title) : std::nullopt}).value_or(series->name);
}

QString SeriesDetailScreenModel::plot() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const TmdbMetadata *tmdb = enriched();
    return TmdbRowText::firstNonEmpty({resolvedPlot(*series, languageCode()), tmdb ? std::optional(tmdb->overview) : std::nullopt}).value_or(QString());
}

QString SeriesDetailScreenModel::backdropUrl() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const TmdbMetadata *tmdb = enriched();
    if (std::optional<QString> backdrop = TmdbRowText::firstNonEmpty({series->backdropPath, tmdb ? std::optional(tmdb->backdropPath) : std::nullopt}))
        return *backdrop;
    return resolveBackdropImage(series->backdropPath, series->logo, series->posterPath).value_or(QString());
}

QString SeriesDetailScreenModel::posterUrl() const
{
    const SeriesData *series = heroRow();
    return series ? resolvePosterImage(series->posterPath, series->logo, series->backdropPath).value_or(QString()) : QString();
}

QString SeriesDetailScreenModel::titleLogoUrl() const
{
    const SeriesData *series = heroRow();
    return series ? series->logoPath.value_or(QString()).trimmed() : QString();
}

QStringList SeriesDetailScreenModel::facts() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const AppLocalizations &texts = AppTexts::instance().table();
    QStringList facts;
    // A year of 1900 or before is a placeholder date, not a release.
    if (series->releaseDate && series->releaseDate->isValid() && series->releaseDate->date().year() > 1900)
        facts << QString::number(series->releaseDate->date().year());
    if (series->numberOfSeasons && *series->numberOfSeasons > 0)
        facts << texts.seriesSeasonCount(*series->numberOfSeasons);
    if (series->rating && *series->rating > 0)
        facts << QStringLiteral("★ ") + formatRating(QLocale(texts.localeName()), *series->rating);
    // A catalogue series names the catalogue's first network.
    if (m_catalogView && !m_catalogView->networks.isEmpty())
        facts << m_catalogView->networks.first().name;
    else if (const QStringList networks = PhoneDetailRules::namesFromJsonList(series->networks.value_or(QString())); !networks.isEmpty())
        facts << networks.first();
    if (const QString shownGenres = genres(); !shownGenres.isEmpty())
        facts << shownGenres;
    return facts;
}

QString SeriesDetailScreenModel::genres() const
{
    const SeriesData *series = heroRow();
    return series ? formatGenres(series->genres) : QString();
}

QVariantList SeriesDetailScreenModel::heroMetadata() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const qint64 seasonCount = m_state ? qint64(m_state->seasons().size()) : 0;
    const AppLocalizations &texts = AppTexts::instance().table();
    if (m_catalogView)
        return seriesHeroMetadataVariant(catalogV2SeriesHeroMetadata(*m_catalogView, seasonCount, texts, QLocale()));
    return seriesHeroMetadataVariant(seriesHeroMetadata(*series, seasonCount, texts, QLocale()));
}

QVariantList SeriesDetailScreenModel::infoItems() const
{
    const SeriesData *series = heroRow();
    return series ? seriesInfoItemsVariant(seriesInfoItems(*series, AppTexts::instance().table())) : QVariantList();
}

QVariantList SeriesDetailScreenModel::networks() const
{
    return m_catalogView ? catalogV2SeriesShownNetworks(m_catalogView->networks) : QVariantList();
}

bool SeriesDetailScreenModel::creditsTheTvdb() const
{
    return m_catalogView && ::creditsTheTvdb(m_catalogView->secondarySources);
}

QStringList SeriesDetailScreenModel::genreNames() const
{
    const SeriesData *series = heroRow();
    return series ? ::genreNames(series->genres) : QStringList();
}

QVariantList SeriesDetailScreenModel::cast() const
{
    const SeriesData *series = heroRow();
    return series ? seriesCastRecords(decodeSeriesCast(series->cast)) : QVariantList();
}

QVariantList SeriesDetailScreenModel::seasons() const
{
    QVariantList list;
    if (!m_state)
        return list;
    const AppLocalizations &texts = AppTexts::instance().table();
    for (const SeasonsData &season : m_state->seasons()) {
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
    return m_state && m_state->resumeEpisode() && m_state->selectedEpisodeId() == m_state->resumeEpisode()->id;
}

QString SeriesDetailScreenModel::episodeCode() const
{
    const int season = seasonIndex();
    const int episode = episodeIndex();
    if (season < 0 || episode < 0)
        return {};
    return codeOf(m_state->seasons()[size_t(season)].seasonNumber, m_state->episodes()[size_t(episode)].episodeNumber);
}

QVariantList SeriesDetailScreenModel::sources() const
{
    QVariantList list;
    if (!m_state || m_state->sources().size() < 2)
        return list;
    for (const SeriesData &source : m_state->sources())
        list.append(QVariantMap{{QStringLiteral("id"), double(source.id)},
                                {QStringLiteral("label"), m_state->sourceLabels().value(source.id, source.name)}});
    return list;
}

int SeriesDetailScreenModel::sourceIndex() const
{
    if (!m_state)
        return -1;
    const std::vector<SeriesData> &sources = m_state->sources();
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i].id == m_state->activeSeriesId())
            return int(i);
    return -1;
}

void SeriesDetailScreenModel::selectSeason(int index)
{
    if (m_state && index >= 0 && index < int(m_state->seasons().size()) && index != seasonIndex())
        m_state->selectSeason(m_state->seasons()[size_t(index)].id);
}

void SeriesDetailScreenModel::selectEpisode(int index)
{
    if (m_state && index >= 0 && index < int(m_state->episodes().size()))
        m_state->selectEpisode(m_state->episodes()[size_t(index)].id);
}

void SeriesDetailScreenModel::play(int index)
{
    if (index >= 0)
        selectEpisode(index);
    const std::optional<Channel> channel = m_state ? m_state->playChannel() : std::nullopt;
    if (!channel || channel->streamUrl.trimmed().isEmpty()) {
        emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().seriesPlayFailed());
        return;
    }
    PlayerRouteInputs inputs;
    inputs.channel = *channel;
    PlayerNavigator::instance().open(inputs);
}

void SeriesDetailScreenModel::requestPlay(int index)
{
    if (m_state)
        playOrAskSource(index);
    else
        play(index);
}

QCoro::Task<> SeriesDetailScreenModel::playOrAskSource(int index)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    bool several = false;
    try {
        several = co_await m_state->findSourcesAgain();
    } catch (...) {
        // The source shown can still play the episode.
        diagnostics().warning(kLogCategory, QStringLiteral("Series sources not read again: ") + redactedErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    if (several)
        emit sourceChoiceRequested(index);
    else
        play(index);
}

void SeriesDetailScreenModel::selectSource(int index)
{
    if (m_state && index >= 0 && index < int(m_state->sources().size()))
        switchSource(m_state->sources()[size_t(index)].id);
}

QCoro::Task<bool> SeriesDetailScreenModel::switchSource(qint64 seriesId)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    try {
        co_return co_await m_state->selectSource(seriesId);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series source switch failed: ") + redactedErrorText(std::current_exception()));
        if (self)
            emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().errorLoadingContent());
    }
    co_return false;
}

QVariantList SeriesDetailScreenModel::sourceOptions() const
{
    QVariantList list;
    if (!m_state || m_state->sources().size() < 2)
        return list;
    for (const SourceOption &option : seriesSourceOptions(m_state->sources(), m_state->sourceLabels()))
        list.append(option.toVariant());
    return list;
}

QVariantMap SeriesDetailScreenModel::currentSourceOption() const
{
    const QVariantList options = sourceOptions();
    for (const QVariant &option : options)
        if (option.toMap().value(QStringLiteral("itemId")).toLongLong() == m_state->activeSeriesId())
            return option.toMap();
    return options.isEmpty() ? QVariantMap() : options.first().toMap();
}

QString SeriesDetailScreenModel::sourcePickerTitle() const
{
    if (!m_opened)
        return {};
    const QString tmdbTitle = m_opened->tmdbTitle.value_or(QString()).trimmed();
    return tmdbTitle.isEmpty() ? m_opened->name : tmdbTitle;
}

bool SeriesDetailScreenModel::catalogueSeries() const
{
    return m_opened && catalogV2SeriesViewFromMirror(*m_opened).has_value();
}

void SeriesDetailScreenModel::playFromSource(double seriesId, int index)
{
    if (!m_state)
        return;
    if (index >= 0)
        selectEpisode(index);
    switchAndPlay(qint64(seriesId));
}

QCoro::Task<> SeriesDetailScreenModel::switchAndPlay(qint64 seriesId)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    const bool switched = co_await switchSource(seriesId);
    if (self && switched)
        play(-1);
}

QCoro::Task<> SeriesDetailScreenModel::readFavorite()
{
    const QPointer<SeriesDetailScreenModel> self(this);
    std::optional<SeriesDetailFavorites> favorites = detailFavorites();
    if (!favorites || !m_opened)
        co_return;
    const QString profile = m_container->read(activeProfileIdProvider)->value().toString();
    try {
        const bool favorite = co_await favorites->isFavorite(*m_opened, profile);
        if (self && favorite != m_favorite) {
            m_favorite = favorite;
            emit favoriteChanged();
        }
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series favourite state unread: ") + redactedErrorText(std::current_exception()));
    }
}

void SeriesDetailScreenModel::toggleFavorite()
{
    if (!m_favoriteWriting && m_opened)
        writeFavorite();
}

QCoro::Task<> SeriesDetailScreenModel::writeFavorite()
{
    const QPointer<SeriesDetailScreenModel> self(this);
    ProviderContainer *container = m_container;
    std::optional<SeriesDetailFavorites> favorites = detailFavorites();
    const AppLocalizations &texts = AppTexts::instance().table();
    if (!favorites) {
        emit noticeRequested(QStringLiteral("error"), texts.seriesMyListFailed());
        co_return;
    }
    m_favoriteWriting = true;
    const QString itemId = QString::number(m_opened->id);
    const QString profile = container->read(activeProfileIdProvider)->value().toString();
    std::optional<bool> favorite;
    try {
        favorite = co_await favorites->toggle(*m_opened, profile);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series favourite not changed: ") + redactedErrorText(std::current_exception()));
    }
    // A write that failed half-way may still have reached the store: the views read what it holds.
    invalidateAllFavoritesProviders(*container);
    container->invalidate(isFavoriteProvider, FavoriteItemKey{itemId, kSeriesItemType});
    if (!self)
        co_return;
    m_favoriteWriting = false;
    if (!favorite) {
        emit noticeRequested(QStringLiteral("error"), texts.seriesMyListFailed());
        readFavorite();
        co_return;
    }
    m_favorite = *favorite;
    emit favoriteChanged();
    emit noticeRequested(QStringLiteral("success"), *favorite ? texts.seriesAddedToMyList() : texts.seriesRemovedFromMyList());
}
