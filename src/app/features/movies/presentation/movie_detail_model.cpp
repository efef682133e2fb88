/*
 * Carries a film page from its id to playback, downloads and marks. componentComplete() and
 * setMovieId() lead to follow(), which watches the film's row; detailedChanged() takes the rows,
 * sends the first through admit() and, once allowed, starts the TMDB record, marks, versions and
 * length probe. These run as unawaited coroutines over shared members, so after a wait they check
 * that the model still exists, and those given a generation also check that the page has not moved
 * to another film.
 */
#include "features/movies/presentation/movie_detail_model.h"

#include "core/cache/duration_probe_service.h"
#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/errors/error_description.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/utils/string_cleaner.h"
#include "features/catalog_v2/data/catalog_v2_movie_versions_loader.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/categories/providers/visible_content_rules.h"
#include "features/downloads/domain/canonical_id.h"
#include "features/downloads/presentation/download_requester.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/movies/presentation/movie_cards.h"
#include "features/movies/providers/detailed_movie_provider.h"
#include "features/movies/providers/enriched_movie_metadata_provider.h"
#include "features/player/domain/playback_resume.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/screen/player_screen_fields.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "features/tmdb/data/tmdb_text_language.h"
#include "features/tmdb/providers/enriched_metadata_value.h"
#include "shared/utils/display_formatters.h"

#include <QPointer>

namespace {

const QString kMovieType = QStringLiteral("MOVIE");
const QString kLogCategory = QStringLiteral("Movies");
const QString kPerfArea = QStringLiteral("DETAIL.MOVIE");

QString text(const std::optional<QString> &value)
{
    return value ? value->trimmed() : QString();
}

// Run after a successful write of a mark, so that lists of favourites, watched films and films in
// progress elsewhere read it anew.
void invalidateViewsOfMarks(ProviderContainer &container)
{
    invalidateAllFavoritesProviders(container);
    invalidateWatchedProviders(container);
    invalidateContinueWatching(container);
}

} // namespace

MovieDetailModel::MovieDetailModel(QObject *parent)
    : QObject(parent)
{
    // The TMDB record is keyed by language, so a new language needs a new watch; without a record
    // being watched there is nothing to replace.
    connect(&AppTexts::instance(), &AppTexts::l10nChanged, this, [this] {
        if (!m_enriched)
            return;
        watchEnriched();
        emit changed();
    });
}

MovieDetailModel::~MovieDetailModel() = default;

void MovieDetailModel::componentComplete()
{
    // A container set beforehand is kept; otherwise the application's own is used.
    if (!m_container)
        m_container = &providerContainer();
    // The callback reads m_generation when the rules change, not when the watch is made, so it
    // judges the film on show at that moment.
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(*m_container, visibleContentRulesProvider, &VisibleContentRules::changed,
                                                                   [this] { judgeAgain(m_generation); });
    // Has to precede follow(), which stops early while the component is incomplete.
    m_complete = true;
    ++m_generation;
    follow();
}

// Ids arrive from QML as doubles and are cut to whole numbers before comparing, so setting the
// same film again does nothing. For another film the versions, the choice and the admission are
// dropped and the generation is raised before follow(), so that late answers for the old film fail
// their check.
void MovieDetailModel::setMovieId(double id)
{
    if (qint64(id) == m_movieId)
        return;
    m_movieId = qint64(id);
    m_versions.clear();
    m_options.clear();
    m_selectedId.reset();
    m_versionsProfileId.reset();
    m_marksRead = false;
    m_admitted = false;
    ++m_generation;
    emit movieIdChanged();
    follow();
}

qint64 MovieDetailModel::profileId() const
{
    return m_container ? m_container->read(activeProfileIdIntProvider)->value().toLongLong() : 0;
}

QString MovieDetailModel::profileText() const
{
    return m_container ? m_container->read(activeProfileIdProvider)->value().toString() : QString();
}

QSet<QString> MovieDetailModel::hiddenGroups() const
{
    return m_container ? m_container->read(hiddenMoviesCategoriesProvider)->state() : QSet<QString>();
}

void MovieDetailModel::follow()
{
    // The old watch goes first, so the previous film's row can no longer call back, even when the
    // function returns early below.
    m_detailed.reset();
    if (!m_complete)
        return;
    setStatus(Loading);
    // From the page's opening until it shows the film, in sampled runs.
    m_opening = PerfTrace::start(kPerfArea, QStringLiteral("open"), {{QStringLiteral("movieId"), m_movieId}});
    // An id of 0 or less names no row, so the page ends in NotFound without asking the provider.
    if (m_movieId <= 0) {
        setStatus(NotFound);
        return;
    }
    m_detailed = std::make_unique<ProviderWatch<AsyncValue<std::optional<Movie>>>>(*m_container, detailedMovieProvider, m_movieId,
                                                                                   &AsyncValueBase::changed, [this] { detailedChanged(); });
    // A row kept from an earlier page is there at once.
    detailedChanged();
}

// A later run of the row (the portal wrote, a view asked again) keeps the page as it is while it loads.
void MovieDetailModel::detailedChanged()
{
    const AsyncValue<std::optional<Movie>> *detailed = m_detailed ? m_detailed->holder() : nullptr;
    if (!detailed)
        return;
    // A failure ends the page only while it is still loading. A film already on show stays, with
    // just a warning in the log.
    if (detailed->hasFailed()) {
        diagnostics().warning(kLogCategory, QStringLiteral("Movie detail failed: ") + detailed->errorMessage());
        if (m_status == Loading)
            setStatus(NotFound);
        return;
    }
    // Two layers of "nothing": no value here means that the row has not been read yet, while a
    // value holding no row means that the film does not exist.
    if (!detailed->value())
        return;
    const std::optional<Movie> &row = *detailed->value();
    // A refresh that removed the row leaves the page on the film it showed, as its header had it.
    if (!row && m_status == Loaded)
        return;
    if (!row) {
        if (m_opening)
            m_opening->end({{QStringLiteral("movieId"), m_movieId}, {QStringLiteral("found"), false}});
        setStatus(NotFound);
        return;
    }
    const bool first = m_status != Loaded;
    // The first row does not go on show directly. admit() asks for permission and, when it is
    // given, calls this method again, which then passes with m_admitted set.
    if (first && !m_admitted) {
        admit(CatalogRowConversions::movieItemFromDb(*row), m_generation);
        return;
    }
    // Noted before m_item is replaced, because a refreshed row may bring a different TMDB id.
    const QString versionsTmdbId = text(m_item.tmdbId);
    m_item = CatalogRowConversions::movieItemFromDb(*row);
    if (!first) {
        // A film matched on TMDB just now may have versions under its new id.
        if (text(m_item.tmdbId) != versionsTmdbId)
            loadVersionsInBackground(m_generation);
        emit changed();
        return;
    }
    if (m_opening)
        m_opening->end({{QStringLiteral("movieId"), m_movieId},
                        {QStringLiteral("tmdbId"), m_item.tmdbId ? QVariant(*m_item.tmdbId) : QVariant()},
                        {QStringLiteral("hasDuration"), m_item.duration > 0}});
    // m_item must be in place before these calls, as they read it at once. The tasks are not
    // awaited: QCoro starts them immediately and they finish on their own.
    watchEnriched();
    readMarks(m_generation);
    loadVersionsInBackground(m_generation);
    emit changed();
    // Comes after m_item is filled, because title(), the year and the action lists answer empty
    // until the status is Loaded.
    setStatus(Loaded);
    probeDuration();
}

QCoro::Task<> MovieDetailModel::admit(MovieItem item, quint64 generation)
{
    // Row updates can arrive while the question is open; this guard keeps them from asking a
    // second time.
    if (m_admitting)
        co_return;
    m_admitting = true;
    const QPointer<MovieDetailModel> self(this);
    const bool allowed = co_await mayActOnTitle(*m_container, item.toLegacyChannel());
    if (!self)
        co_return;
    m_admitting = false;
    if (generation != m_generation)
        co_return;
    // m_admitted stays false on refusal, so a later row of this film has to pass admit() again.
    if (!allowed) {
        setStatus(Locked);
        emit lockedOut();
        co_return;
    }
    m_admitted = true;
    // The row as it stands now, which may have moved while the PIN was asked.
    detailedChanged();
}

// Called when the visibility rules change under a film on show. A film still allowed is left
// untouched; a locked one is taken off the page.
QCoro::Task<> MovieDetailModel::judgeAgain(quint64 generation)
{
    if (m_status != Loaded)
        co_return;
    const QPointer<MovieDetailModel> self(this);
    const bool locked = co_await titleIsLocked(*m_container, m_item.toLegacyChannel());
    // The status is tested again after the wait, since the page may have left Loaded in the
    // meantime.
    if (!self || generation != m_generation || !locked || m_status != Loaded)
        co_return;
    // Withdrawing the admission sends the next row through admit() again. The film is emptied
    // before setStatus(), so that views woken by its signals do not read the locked film's
    // details.
    m_admitted = false;
    m_item = MovieItem();
    setStatus(Locked);
    emit lockedOut();
}

void MovieDetailModel::requestTrailer()
{
    if (m_status == Loaded)
        runTrailerRequest();
}

QCoro::Task<> MovieDetailModel::runTrailerRequest()
{
    // The trailer has its own permission check, separate from the one that opened the page. The
    // status is checked once more afterwards, because the film may have been locked or replaced
    // during the wait.
    const QPointer<MovieDetailModel> self(this);
    const bool allowed = co_await mayActOnTitle(*m_container, m_item.toLegacyChannel());
    if (self && allowed && m_status == Loaded)
        emit trailerAllowed();
}

// Measures the length of a film whose row has none, shows it, and then stores it in the database
// and in the kept row. The address and id are copied first, because m_item may hold another film
// by the time the measure ends.
QCoro::Task<> MovieDetailModel::probeDuration()
{
    DurationProbeService *prober = serviceLocator().tryGet<DurationProbeService>();
    const QString url = m_item.streamUrl.trimmed();
    // A live stream has no length to measure; a stream being measured is not measured twice at once
    // (each measure starts a throw-away player).
    if (!prober || m_item.duration >= 1 || m_item.duration == Channel::kLiveDuration || url.isEmpty() || m_probingUrl == url)
        co_return;
    const QPointer<MovieDetailModel> self(this);
    const qint64 id = m_item.id;
    m_probingUrl = url;
    // Lets the page show that a measure is running; hasMetadataChips() counts it as a chip.
    emit changed();
    std::optional<std::chrono::milliseconds> measured;
    try {
        measured = co_await prober->probeDuration(url);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Probing error: ") + redactedErrorText(std::current_exception()));
    }
    // Fractions are cut off: 5,400,900 ms become 5400 s, and 999 ms become 0, which counts as not
    // measured.
    const qint64 seconds = measured ? std::chrono::duration_cast<std::chrono::seconds>(*measured).count() : 0;
    // Another film's probe may have taken over m_probingUrl meanwhile; then this one must not
    // clear it.
    if (self && self->m_probingUrl == url) {
        self->m_probingUrl.clear();
        // The length goes into m_item only if that is still the same film and no refresh has
        // filled in a length since.
        if (seconds >= 1 && self->m_item.id == id && self->m_item.duration < 1)
            self->m_item.duration = seconds;
        emit self->changed();
    }
    if (seconds < 1)
        co_return;
    // Works from the copied id and seconds rather than from the model, so a length that was
    // measured is stored even when the page has closed.
    try {
        if (PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>())
            co_await playlists->xtream().details().updateMovieDuration(id, seconds);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Error updating duration in DB: ") + redactedErrorText(std::current_exception()));
        co_return;
    }
    // The kept row tells the next page of this film the length too, without reading it again.
    if (AsyncValue<std::optional<Movie>> *detailed = self && self->m_detailed ? self->m_detailed->holder() : nullptr;
        detailed && !detailed->isLoading() && detailed->value() && *detailed->value() && (*detailed->value())->id == id) {
        // The first star opens the published value, the second the row in it. A copy is changed
        // and published, so the kept row is not altered in place.
        Movie row = **detailed->value();
        row.duration = seconds;
        detailed->publish(std::optional<Movie>(std::move(row)));
    }
}

QCoro::Task<> MovieDetailModel::loadVersionsInBackground(quint64 generation)
{
    const QPointer<MovieDetailModel> self(this);
    // A counter rather than a flag, because loads can overlap: a new TMDB id or another film
    // starts one while an earlier one still runs.
    ++m_versionLoads;
    PerfSpan span = PerfTrace::start(kPerfArea, QStringLiteral("loadMovieVariants"), {{QStringLiteral("movieId"), m_item.id}});
    try {
        co_await loadVersions(generation);
    } catch (...) {
        span.fail(std::current_exception());
        diagnostics().warning(kLogCategory, QStringLiteral("Movie variants preload error: ") + redactedErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    span.end({{QStringLiteral("variants"), qsizetype(self->m_versions.size())}});
    // Lowered whatever the outcome, including a failed or outdated load, so that the count returns
    // to 0.
    --self->m_versionLoads;
    emit self->changed();
}

// Finds the other copies of the film that can be played. A catalogue film asks its own loader; any
// other is looked up by TMDB id in the active profile, without hidden groups, and has no versions
// when that id is blank.
QCoro::Task<> MovieDetailModel::loadVersions(quint64 generation)
{
    const QPointer<MovieDetailModel> self(this);
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    if (CatalogV2MovieVersionsLoader::isCatalogV2Movie(m_item.toLegacyChannel()))
        co_return co_await loadCatalogueVersions(generation);
    const QString tmdbId = text(m_item.tmdbId);
    const qint64 ownId = m_item.id;
    if (!playlists || tmdbId.isEmpty())
        co_return;
    const QList<MovieItem> variants = co_await playlists->getMovieVariants(tmdbId, profileId(), hiddenGroups());
    const bool ownAmong = std::any_of(variants.begin(), variants.end(), [ownId](const MovieItem &v) { return v.id == ownId; });
    // Only the page's own film: nothing to choose.
    if (variants.isEmpty() || (variants.size() == 1 && ownAmong))
        co_return;
    QList<SourceOption> options;
    // Remembers source names by playlist id, so several variants from one playlist cost one
    // lookup. A playlist that was not found is remembered too, as "no name".
    QHash<qint64, std::optional<QString>> sourceNames;
    for (const MovieItem &variant : variants) {
        if (!sourceNames.contains(variant.playlistId)) {
            const std::optional<Playlist> source = co_await playlists->getPlaylistById(variant.playlistId);
            sourceNames.insert(variant.playlistId, source ? std::optional<QString>(source->name) : std::nullopt);
        }
        SourceOption option;
        // A source without a name gets the word for "source" and the option's position: the second
        // option, built while `options` holds one, is numbered 2.
        option.sourceLabel = sourceNames.value(variant.playlistId)
                                 .value_or(AppTexts::instance().table().sourceRowSource() + QLatin1Char(' ') + QString::number(options.size() + 1));
        option.title = variant.name;
        option.category = StringCleaner::cleanCategoryName(variant.group);
        option.resolution = variant.resolution;
        option.streamUrl = variant.streamUrl;
        option.itemId = variant.id;
        option.sourceItemId = variant.sourceItemId;
        options << option;
    }
    // The loop above works on locals alone, so the model may vanish during its waits; this check
    // has to come before the members are written.
    if (!self || self->m_generation != generation)
        co_return;
    // Both lists must be set together and in the same order, since versionIndexOf() uses one index
    // for the two.
    m_versions = variants;
    m_options = options;
    // A choice already made survives a reload. Otherwise the page's own film is preselected, or
    // the first variant when the own film is not among them.
    if (!m_selectedId)
        m_selectedId = ownAmong ? ownId : variants.first().id;
}

QCoro::Task<> MovieDetailModel::loadCatalogueVersions(quint64 generation)
{
    const QPointer<MovieDetailModel> self(this);
    CatalogV2MovieVersionsLoader *loader = serviceLocator().tryGet<CatalogV2MovieVersionsLoader>();
    if (!loader)
        co_return;
    std::optional<CatalogV2MovieVersionChoices> choices;
    try {
        // The arguments are taken from the model before the wait; afterwards it is not touched
        // until `self` has been checked.
        choices = co_await loader->load(m_item.catalogV2ProfileId, m_item.toLegacyChannel(), hiddenGroups(), profileId());
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Catalog V2 movie versions preload error: ") + ErrorDescription(std::current_exception()).typeName);
        co_return;
    }
    // Only the page's own stream: nothing to choose.
    if (!self || self->m_generation != generation || !choices || choices->options.isEmpty() ||
        (choices->options.size() == 1 && choices->hasCurrent))
        co_return;
    QList<MovieItem> versions;
    for (int i = 0; i < choices->options.size(); ++i) {
        // The option names the version's quality and the catalogue film it belongs to, which a download
        // of it is labelled and stored under.
        const SourceOption &option = choices->options.at(i);
        // Every version starts as a copy of the page's film and so shares its row id. What tells
        // them apart is the option's itemId, which is why choices are looked up in m_options and
        // not by the version's id.
        MovieItem version = m_item;
        version.streamUrl = choices->channelsByIndex.value(i).streamUrl;
        version.resolution = option.resolution;
        version.sourceItemId = option.sourceItemId;
        versions << version;
    }
    m_versions = versions;
    m_options = choices->options;
    // Kept for play() and downloadVersion(), which pass it on with the chosen version.
    m_versionsProfileId = choices->profileId;
    // Index 0 is valid here, because an empty list of options has already returned above.
    if (!m_selectedId)
        m_selectedId = m_options.at(choices->hasCurrent ? choices->currentIndex : 0).itemId;
}

std::optional<qsizetype> MovieDetailModel::versionIndexOf(qint64 optionId) const
{
    // Bounded by both lists, so the index found can be used in either of them.
    for (qsizetype i = 0; i < m_options.size() && i < m_versions.size(); ++i)
        if (m_options.at(i).itemId == optionId)
            return i;
    return std::nullopt;
}

QString MovieDetailModel::historyItemId() const
{
    // The id the player saves progress under, never the stream address.
    return resolvePlaybackProgressItemId(m_item.toLegacyChannel());
}

// The film that Play starts: the chosen version, or the page's own film when nothing is chosen or
// the chosen id is no longer offered. The reference points into the model's members, so do not
// hold it across a wait or a reload of the versions.
const MovieItem &MovieDetailModel::playing() const
{
    const std::optional<qsizetype> index = m_selectedId ? versionIndexOf(*m_selectedId) : std::nullopt;
    return index ? m_versions.at(*index) : m_item;
}

void MovieDetailModel::setStatus(int status)
{
    // An unchanged status sends no signals, so a refresh of a film already on show has to emit
    // changed() itself, as detailedChanged() does.
    if (status == m_status)
        return;
    m_status = status;
    // All three signals go out, because the texts and action lists depend on the status as well as
    // on the film.
    emit statusChanged();
    emit changed();
    emit marksChanged();
}

QCoro::Task<> MovieDetailModel::readMarks(quint64 generation)
{
    const QPointer<MovieDetailModel> self(this);
    FavoritesRepository *favorites = serviceLocator().tryGet<FavoritesRepository>();
    HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
    // Ids, profile and address are copied before the first wait, so that all the lookups below
    // concern the same film and profile.
    const QString itemId = QString::number(m_item.id);
    const QString historyId = historyItemId();
    const QString profile = profileText();
    const QString streamUrl = m_item.streamUrl.trimmed();
    try {
        const bool favorite = favorites && co_await favorites->isFavorite(itemId, kMovieType, profile);
        std::optional<PlaybackProgressData> progress =
            history ? co_await history->getProgress(historyId, kMovieType, profile) : std::nullopt;
        // A film once played as a channel kept its progress under its stream address.
        if (history && !progress && !streamUrl.isEmpty())
            progress = co_await history->getProgress(streamUrl, QStringLiteral("CHANNEL"), profile);
        if (!self || self->m_generation != generation)
            co_return;
        m_marksRead = true;
        m_favorite = favorite;
        m_watched = progress && progress->isWatched;
        m_playedSeconds = progress ? progress->position : 0;
        // A position of 1800 s in 7200 s gives 0.25, and one past the end is held at 1. A missing
        // or zero length gives 0 and avoids a division by zero.
        m_progress = progress && progress->duration && *progress->duration > 0
                         ? std::clamp(double(progress->position) / double(*progress->duration), 0.0, 1.0)
                         : 0.0;
        emit marksChanged();
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Movie marks failed: ") + redactedErrorText(std::current_exception()));
        // A failed first read still counts as read and is announced with the marks as they stand.
        // A later failure leaves the shown marks alone.
        if (self && self->m_generation == generation && !self->m_marksRead) {
            self->m_marksRead = true;
            emit self->marksChanged();
        }
    }
}

void MovieDetailModel::reloadMarks()
{
    if (m_status == Loaded)
        readMarks(m_generation);
}

void MovieDetailModel::watchEnriched()
{
    // The record may ask TMDB for what the row lacks.
    if (!tmdbEnabled()) {
        m_enriched.reset();
        return;
    }
    // The language belongs to the key, so the same film has a separate record for each text
    // language.
    m_enrichedKey = {m_item.id, TmdbTextLanguage::ofTag(AppTexts::instance().table().localeName())};
    m_enriched = std::make_unique<ProviderWatch<AsyncValue<std::optional<TmdbMetadata>>>>(
        *m_container, enrichedMovieMetadataProvider, m_enrichedKey, &AsyncValueBase::changed, [this] { emit changed(); });
}

const TmdbMetadata *MovieDetailModel::enriched() const
{
    return enrichedRecord(m_enriched);
}

QString MovieDetailModel::title() const
{
    if (m_status != Loaded)
        return {};
    // The order is the TMDB record in the current language, the TMDB title stored in the row, and
    // last the cleaned name. Blank titles are passed over, so by the fallback no TMDB title is
    // left to use.
    for (const std::optional<QString> &candidate : {enriched() ? std::optional(enriched()->title) : std::nullopt, m_item.tmdbTitle})
        if (const QString tmdbTitle = text(candidate); !tmdbTitle.isEmpty())
            return tmdbTitle;
    return MovieCards::displayTitle(m_item, false);
}

QString MovieDetailModel::overview() const
{
    if (const TmdbMetadata *tmdb = enriched(); tmdb && !tmdb->overview.trimmed().isEmpty())
        return tmdb->overview.trimmed();
    return text(m_item.overview);
}

QString MovieDetailModel::posterUrl() const { return m_item.preferredPoster().value_or(QString()); }

QString MovieDetailModel::backdropUrl() const
{
    const TmdbMetadata *tmdb = enriched();
    const std::optional<QString> tmdbBackdrop = tmdb ? std::optional(tmdb->backdropPath) : std::nullopt;
    const std::optional<QString> tmdbPoster = tmdb ? std::optional(tmdb->posterPath) : std::nullopt;
    // Unlike title() and overview(), the row's own pictures come before TMDB's: a film with just a
    // logo shows that logo even when TMDB offers a backdrop.
    for (const std::optional<QString> &candidate : {m_item.backdropPath, m_item.posterPath, m_item.logo, tmdbBackdrop, tmdbPoster})
        if (const QString url = text(candidate); !url.isEmpty())
            return url;
    return {};
}
QString MovieDetailModel::yearText() const
{
    const std::optional<int> year = m_status == Loaded ? MovieCards::releaseYear(m_item) : std::nullopt;
    return year ? QString::number(*year) : QString();
}

QString MovieDetailModel::runningTimeText() const { return m_status == Loaded ? MovieCards::runningTime(m_item) : QString(); }

QString MovieDetailModel::resolution() const { return text(m_item.resolution); }
QString MovieDetailModel::providers() const { return text(m_item.productionCompanies); }

bool MovieDetailModel::hasMetadataChips() const
{
    // A running length probe counts too, so the line of chips is there before the length is known.
    return rating() > 0 || !yearText().isEmpty() || !runningTimeText().isEmpty() || !resolution().isEmpty() || probingDuration();
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
QStringList MovieDetailModel::genreNames() const { return ::genreNames(m_item.genres); }
QString MovieDetailModel::director() const { return text(m_item.director); }

QString MovieDetailModel::ratingText() const
{
    // A rating of 0 is treated like a missing one and gives no text.
    return m_item.rating && *m_item.rating > 0 ? formatRating(QLocale(), *m_item.rating) : QString();
}

QVariantList MovieDetailModel::versionOptions() const
{
    QVariantList list;
    for (const SourceOption &option : m_options)
        list.append(option.toVariant());
    return list;
}

QStringList MovieDetailModel::moreActions() const
{
    if (m_status != Loaded)
        return {};
    QStringList actions{QStringLiteral("download")};
    if (hasVersionChoice())
        actions << QStringLiteral("source");
    actions << QStringLiteral("toggleWatched");
    return actions;
}

QStringList MovieDetailModel::actionsOf(MovieDetailForm form) const
{
    if (m_status != Loaded)
        return {};
    // Whether "download" shows rests on downloadCandidates(), which is empty for a film without a
    // stream address.
    return movieDetailActions({.form = form, .live = live(), .downloadable = !downloadCandidates().isEmpty(), .hasVersionChoice = hasVersionChoice()});
}

QStringList MovieDetailModel::desktopActions() const { return actionsOf(MovieDetailForm::desktop); }
QStringList MovieDetailModel::phoneActions() const { return actionsOf(MovieDetailForm::phone); }

QVariantMap MovieDetailModel::currentVersion() const
{
    const std::optional<qsizetype> index = m_selectedId ? versionIndexOf(*m_selectedId) : std::nullopt;
    return index ? m_options.at(*index).toVariant() : QVariantMap();
}

QString MovieDetailModel::currentVersionLabel() const
{
    const QVariantMap current = currentVersion();
    if (current.isEmpty())
        return {};
    const QString resolution = current.value(QStringLiteral("resolution")).toString();
    const QString label = current.value(QStringLiteral("sourceLabel")).toString();
    // A label "Home" with resolution "1080p" reads "Home · 1080p"; without a resolution the label
    // stands alone.
    return resolution.isEmpty() ? label : label + QStringLiteral(" · ") + resolution;
}

QStringList MovieDetailModel::downloadCandidates() const
{
    if (m_item.streamUrl.isEmpty())
        return {};
    return CanonicalId::candidatesForMovie(m_item.tmdbId, m_item.sourceItemId, m_item.streamUrl);
}

// Turns an option id into what the requester needs. An id that is not offered falls back to the
// version that would play; without loaded versions the result is empty and the request carries the
// film alone.
std::optional<MovieVersion> MovieDetailModel::downloadVersion(qint64 versionItemId) const
{
    // A single version found besides the page's own film is the one that plays, so it is the one downloaded.
    if (m_versions.isEmpty())
        return std::nullopt;
    const std::optional<qsizetype> chosen = versionIndexOf(versionItemId);
    const MovieItem &item = chosen ? m_versions.at(*chosen) : playing();
    return MovieVersion{.streamUrl = item.streamUrl,
                        .resolution = item.resolution,
                        .localItemId = item.id,
                        .sourceItemId = item.sourceItemId,
                        .catalogProfileId = m_versionsProfileId};
}

void MovieDetailModel::download(DownloadRequester *requester, double versionItemId)
{
    if (!requester || m_status != Loaded)
        return;
    requester->downloadMovie(m_item.toLegacyChannel(), downloadVersion(qint64(versionItemId)));
}

void MovieDetailModel::chooseVersion(double itemId)
{
    const qint64 id = qint64(itemId);
    // An id that is not offered, or is already chosen, changes nothing, so m_selectedId set here
    // points at an existing option.
    if (!versionIndexOf(id) || m_selectedId == id)
        return;
    m_selectedId = id;
    emit changed();
}

void MovieDetailModel::play()
{
    if (m_status != Loaded)
        return;
    const MovieItem &chosen = playing();
    // Checked on the chosen version rather than the page's film. A blank address ends in an error
    // notice and the player is not opened.
    if (chosen.streamUrl.trimmed().isEmpty()) {
        emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().moviePlaybackFailed());
        return;
    }
    PlayerRouteInputs inputs;
    inputs.channel = chosen.toLegacyChannel();
    // The backend profile id goes along for a catalogue film alone; other films leave it unset.
    if (CatalogV2MovieVersionsLoader::isCatalogV2Movie(*inputs.channel))
        inputs.catalogV2ProfileId = m_versionsProfileId;
    PlayerNavigator::instance().open(inputs);
}

void MovieDetailModel::toggleFavorite()
{
    // m_busy is shared with toggleWatched(), so one write of a mark blocks both until it is done.
    // It is set before the write's first wait, so a quick second press is already ignored.
    if (m_status == Loaded && !m_busy)
        writeFavorite();
}

void MovieDetailModel::toggleWatched()
{
    if (m_status == Loaded && !m_busy)
        writeWatched();
}

QCoro::Task<> MovieDetailModel::writeFavorite()
{
    const QPointer<MovieDetailModel> self(this);
    FavoritesRepository *favorites = serviceLocator().tryGet<FavoritesRepository>();
    ProviderContainer *container = m_container;
    const quint64 generation = m_generation;
    // The state before the toggle is noted because it decides the wording of the notice: a film
    // that was a favourite has now been removed.
    const bool wasFavorite = m_favorite;
    m_busy = true;
    emit marksChanged();
    // A missing repository counts as a failed write, so the user gets the error notice instead of
    // silence.
    bool failed = !favorites;
    try {
        if (favorites)
            co_await favorites->toggleFavorite(QString::number(m_item.id), m_item.name, kMovieType, profileText());
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Movie favourite write failed: ") + redactedErrorText(std::current_exception()));
        failed = true;
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failed)
        emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().movieFavoriteFailed());
    else {
        // Other views are refreshed after a successful write only, since a failed one gives them
        // no new mark to show.
        invalidateViewsOfMarks(*container);
        const AppLocalizations &texts = AppTexts::instance().table();
        emit noticeRequested(QStringLiteral("info"), wasFavorite ? texts.movieRemovedFromMyList() : texts.movieAddedToMyList());
    }
    // The stored truth, whether the write went through or not.
    co_await readMarks(generation);
}

// Follows the same steps as writeFavorite(), with the history in place of the favourites. It
// writes under historyItemId(), the key readMarks() looks up first, so the re-read at the end
// finds the new mark.
QCoro::Task<> MovieDetailModel::writeWatched()
{
    const QPointer<MovieDetailModel> self(this);
    HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
    ProviderContainer *container = m_container;
    const quint64 generation = m_generation;
    const bool wasWatched = m_watched;
    m_busy = true;
    emit marksChanged();
    bool failed = !history;
    try {
        // A length of 0 or less is passed as "none", so that an unknown or live length is not
        // recorded as a real one.
        if (history)
            co_await history->toggleWatched(historyItemId(), kMovieType, m_item.name, posterUrl(), profileText(),
                                            m_item.duration > 0 ? std::optional<qint64>(m_item.duration) : std::nullopt);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Movie watched write failed: ") + redactedErrorText(std::current_exception()));
        failed = true;
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failed)
        emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().movieWatchedFailed());
    else {
        invalidateViewsOfMarks(*container);
        const AppLocalizations &texts = AppTexts::instance().table();
        emit noticeRequested(QStringLiteral("success"), wasWatched ? texts.movieMarkedUnwatched() : texts.movieMarkedWatched());
    }
    // Uses the generation from before the write, so if the page has moved on to another film, the
    // marks read here are discarded.
    co_await readMarks(generation);
}
