/*
 * Fills the seven home rails from the active profile's data and carries out what the user asks of
 * a card. attach() has to run first: it makes the helpers and the profile watch, and from then on
 * changes of data, artwork or lookups lead to updateHomeRails(). Activations run as coroutines
 * under one shared guard, removals without it. The page can close during a wait, so coroutines
 * that emit afterwards hold a QPointer to the model and test it first. Results leave as signals
 * for navigation, notices and focus.
 */
#include "features/home/presentation/home_screen_model.h"

#include "core/cache/network_image_provider.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/home/continue_watching/local_continue_watching_removal_stores.h"
#include "features/home/data/episode_series_lookup.h"
#include "features/home/data/home_catalog_playback.h"
#include "features/home/domain/continue_watching/continue_watching_rail_artwork.h"
#include "features/home/new_seasons/new_release_tap.h"
#include "features/home/presentation/home_card_player.h"
#include "features/home/providers/home_data_provider.h"
#include "features/home/providers/home_movie_detail_channel_provider.h"
#include "features/player/data/player_progress_stores.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/data/series_lookups.h"
#include "features/series/providers/new_episodes_providers.h"

#include <QPointer>

namespace {

template <typename Item> HomeRailModel::Status statusOf(const HomeRailView<Item> &view)
{
    // A failed or pending source decides the state alone. Live and snapshot data are judged by
    // their items, so a live answer with no rows makes the rail empty.
    switch (view.source) {
    case HomeRailSource::pending:
        return HomeRailModel::Loading;
    case HomeRailSource::failed:
        return HomeRailModel::Unavailable;
    case HomeRailSource::empty:
        return HomeRailModel::Empty;
    case HomeRailSource::live:
    case HomeRailSource::snapshot:
        break;
    }
    return view.items.isEmpty() ? HomeRailModel::Empty : HomeRailModel::Items;
}

// Gives one card per item in the same order, so a row in the model is also the row in the view's
// items.
template <typename Item, typename Build>
QList<HomeRailCard> cardsOf(const QList<Item> &items, const HomeCardContext &context, Build build)
{
    QList<HomeRailCard> cards;
    cards.reserve(items.size());
    for (const Item &item : items)
        cards.append(build(item, context));
    return cards;
}

std::optional<HomeRailKey> railKeyOf(const QString &name)
{
    return homeRailKeyFromWireName(name);
}

// The process's downloads and catalogue, and the active profile, as the home resolves a title with them.
HomeCatalogPlaybackServices catalogPlaybackServices(ProviderContainer &container, std::function<bool()> mounted)
{
    ServiceLocator &locator = serviceLocator();
    HomeCatalogPlaybackServices services;
    // A service the locator does not have leaves its function unset.
    if (PlayerDownloadLookup *downloads = locator.tryGet<PlayerDownloadLookup>())
        services.downloadedCopy = [downloads](Channel channel, qint64 profileId) {
            return downloads->findOfflinePlaybackPath(std::move(channel), profileId);
        };
    if (CatalogV2PlaybackServices *catalog = locator.tryGet<CatalogV2PlaybackServices>())
        services.playAddress = [catalog](Channel channel, QString backendProfileId) -> QCoro::Task<QString> {
            // Of the resolved version only the playback address is returned; the caller keeps its
            // own channel row.
            const Channel resolved = co_await catalog->resolveMovieVersion(std::move(channel), std::move(backendProfileId));
            co_return resolved.localPlaybackPath();
        };
    // Both profile ids are read when the function is called, not when the services are put
    // together.
    services.profileId = [&container] { return container.read(activeProfileIdIntProvider)->value().toLongLong(); };
    services.backendProfileId = [&container] { return container.read(activeProfileBackendIdProvider)->value().toString(); };
    services.mounted = std::move(mounted);
    return services;
}

} // namespace

bool HomeScreenModel::sportHubShortcutShown()
{
    return FeatureFlags::catalogV2VodEnabled();
}

HomeScreenModel::HomeScreenModel(QObject *parent)
    : QObject(parent)
{
}

HomeScreenModel::~HomeScreenModel() = default;

void HomeScreenModel::attach()
{
    // A container or clock given beforehand is kept; otherwise the process's own is taken and
    // remembered, as later methods use m_container without a check.
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    Clock &clock = m_clock ? *m_clock : Clock::system();
    m_clock = &clock;
    m_suppression = std::make_unique<CardActivationSuppression>(clock);
    m_revealTrace = std::make_unique<HomeRevealTrace>(clock);
    // Has to exist before watchProfile() runs, because that method and updateHomeRails() use it
    // without a null check. Its callback brings artwork found later into the rails.
    m_lookups = std::make_unique<HomeCardLookups>(container, [this] { updateHomeRails(); });
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged,
                                                             [this] { watchProfile(); });
    // The watch reports changes; this call sets up the data of the profile that is active now.
    watchProfile();
}

qint64 HomeScreenModel::profileId() const
{
    // Gives 0 before attach() and while the watch has no value.
    return m_profile && m_profile->holder() ? m_profile->holder()->value().toLongLong() : 0;
}

void HomeScreenModel::watchProfile()
{
    const qint64 profile = profileId();
    // A notification that leaves the id as it was must not rebuild the watches, which would start
    // the home's data over.
    if (profile == m_watchedProfile)
        return;
    m_watchedProfile = profile;
    // Assigning the new watch drops the one of the previous profile, so its data can no longer
    // refill the rails.
    m_home = std::make_unique<ProviderWatch<HomeData>>(*m_container, homeDataProvider, profile, &HomeData::changed,
                                                       [this] { updateHomeRails(); });
    m_resolved = std::make_unique<HomeResolvedArtworkWatch>(*m_container, profile, [this] { updateHomeRails(); });
    // The focused card was the other profile's.
    m_lookups->followContinueWatching(std::nullopt);
    updateHomeRails();
}

// Rebuilds all rails whatever changed. That stays cheap for the views, because each model compares
// the cards and reports only the rows that differ.
void HomeScreenModel::updateHomeRails()
{
    // Without data the rails keep what they show; at the start that is the loading state.
    const HomeData *home = m_home ? m_home->holder() : nullptr;
    if (!home)
        return;
    const HomeResolvedArtwork resolved = m_resolved ? m_resolved->current() : HomeResolvedArtwork{};
    const HomeCardContext context = withResolvedArtwork(home->cards(), resolved);
    const HomeRailView<Channel> popularMovies = home->popularMovies();
    const HomeRailView<SeriesData> popularSeries = home->popularSeries();
    const HomeRailView<Channel> recentMovies = home->recentlyAddedMovies();
    const HomeRailView<SeriesData> recentSeries = home->recentlyAddedSeries();
    const HomeRailView<HistoryItem> continueWatching = home->continueWatching();
    const HomeRailView<Channel> myList = home->myList();
    const HomeRailView<SeriesData> newReleases = home->newReleases();
    m_popularMovies.update(statusOf(popularMovies), cardsOf(popularMovies.items, context, homeMovieCard));
    m_popularSeries.update(statusOf(popularSeries), cardsOf(popularSeries.items, context, homeSeriesCard));
    m_recentMovies.update(statusOf(recentMovies), cardsOf(recentMovies.items, context, homeMovieCard));
    m_recentSeries.update(statusOf(recentSeries), cardsOf(recentSeries.items, context, homeSeriesCard));
    // Continue watching starts again from the home's cards, since its own artwork has to be laid
    // in before the resolved artwork. What was looked up for the focused card goes on top of both.
    const HomeCardContext withHistory = withResolvedArtwork(withContinueWatchingRailArtwork(home->cards(), continueWatching.items), resolved);
    m_continueWatching.update(statusOf(continueWatching),
                              cardsOf(continueWatching.items, m_lookups->withContinueWatchingArtwork(withHistory), homeHistoryCard));

    // The lookups are told which favourites are listed before their artwork is read; what they
    // find later comes back through this method.
    m_lookups->followFavorites(myList.items);
    const HomeCardContext listed = m_lookups->withFavoriteArtwork(context);
    QList<HomeRailCard> favorites;
    // Live channels give no card, so rows of this rail can differ from positions in myList.items:
    // a channel followed by a film puts the film at row 0.
    for (const Channel &favorite : myList.items)
        if (std::optional<HomeRailCard> card = homeFavoriteCard(favorite, listed))
            favorites.append(std::move(*card));
    m_myList.update(favorites.isEmpty() && statusOf(myList) == HomeRailModel::Items ? HomeRailModel::Empty : statusOf(myList),
                    std::move(favorites));

    QList<HomeRailCard> updates = cardsOf(newReleases.items, context, homeSeriesCard);
    // The badge is set here and not in homeSeriesCard(), which the other series rails share. The
    // text is read at each update.
    const QString badge = AppTexts::instance().table().homeNewBadge();
    for (HomeRailCard &card : updates)
        card.presentation.badge = badge;
    m_newReleases.update(statusOf(newReleases), std::move(updates));
}

void HomeScreenModel::beginReveal()
{
    if (m_revealTrace)
        m_revealTrace->begin();
}

QStringList HomeScreenModel::revealBlockers(bool spotlightDebounce, int spotlightPreparations)
{
    const std::pair<const HomeRailModel *, const char *> rails[] = {
        {&m_newReleases, "newReleases"},     {&m_continueWatching, "continueWatching"}, {&m_myList, "myList"},
        {&m_popularMovies, "popularMovies"}, {&m_popularSeries, "popularSeries"},       {&m_recentMovies, "recentMovies"},
        {&m_recentSeries, "recentSeries"}};
    QStringList pending;
    // Only a loading rail holds the first screen back; an empty or unavailable one has its final
    // look already.
    for (const auto &[rail, name] : rails)
        if (rail->status() == HomeRailModel::Loading)
            pending.append(QString::fromLatin1(name));
    const HomeData *home = m_home ? m_home->holder() : nullptr;
    // Before the home data exists no card map is reported, and the rails' loading state alone does
    // the blocking.
    const QStringList cardMaps = home ? home->pendingCardMaps() : QStringList();
    const QStringList blockers =
        homeFirstScreenBlockers(pending, cardMaps,
                                {.spotlightDebounce = spotlightDebounce,
                                 .spotlightPreparations = spotlightPreparations,
                                 .imagesPending = NetworkImageProvider::pendingImages()});
    if (m_revealTrace)
        m_revealTrace->trace(blockers);
    return blockers;
}

HomeRailModel *HomeScreenModel::railNamed(const QString &name)
{
    // The const overload does the search. Casting its result back is allowed because the rails are
    // members of this object, which is not const here.
    return const_cast<HomeRailModel *>(std::as_const(*this).railNamed(name));
}

const HomeRailModel *HomeScreenModel::railNamed(const QString &name) const
{
    const std::optional<HomeRailKey> key = railKeyOf(name);
    if (!key)
        return nullptr;
    for (const HomeRailModel *rail : {&m_newReleases, &m_continueWatching, &m_myList, &m_popularMovies, &m_popularSeries,
                                      &m_recentMovies, &m_recentSeries})
        if (rail->key() == *key)
            return rail;
    return nullptr;
}

void HomeScreenModel::cardFocused(const QString &rail, int row)
{
    // An unknown rail name gives no key, which also differs from continueWatching and ends here.
    if (railKeyOf(rail) != HomeRailKey::continueWatching || !m_lookups)
        return;
    const HomeRailCard *card = m_continueWatching.cardAt(row);
    if (!card || !card->channel)
        return;
    // The immediate update shows artwork the lookups already have. It may replace the card, so the
    // pointer is not used after this line.
    m_lookups->followContinueWatching(card->channel);
    updateHomeRails();
}

void HomeScreenModel::activate(const QString &rail, int row)
{
    const HomeRailModel *model = railNamed(rail);
    const HomeRailCard *card = model ? model->cardAt(row) : nullptr;
    if (!card)
        return;
    // Where holding OK removes, the press that opened or confirmed the dialog could also count as
    // Enter on the card beneath. removalDialogShown() and remove() start the pause that swallows
    // it; other rails skip the check.
    if (homeRailRemovesOnHold(model->key()) && m_suppression && m_suppression->isSuppressed())
        return;
    if (model->key() == HomeRailKey::newReleases && card->series) {
        // Series, title, row and count are copied, because a refresh can replace the card while
        // the coroutine waits.
        std::function<QCoro::Task<>()> work = [this, series = *card->series, title = card->presentation.title, row,
                                               count = model->count()]() -> QCoro::Task<> { co_await openNewRelease(series, title, row, count); };
        runGuarded(std::move(work));
        return;
    }
    // The card is passed by value for the same reason. The returned task can be dropped, as a
    // QCoro task starts at once and runs on without its handle.
    runActivation(homeCardActionFor(model->key(), *card), *card);
}

QCoro::Task<> HomeScreenModel::openNewRelease(SeriesData series, QString title, int row, int count)
{
    const QPointer<HomeScreenModel> self(this);
    ProviderContainer *container = m_container;
    // Stays -1 when there are no actions to ask, and the series is then opened with that value.
    int season = -1;
    if (std::shared_ptr<NewSeasonsActions> actions = processNewSeasonsActions(*container)) {
        // Announces the card's leaving with the row and count of the moment it was pressed, not
        // those of a rail refreshed since.
        auto handOff = [self, row, count] {
            if (self)
                emit self->newReleaseLeaving(row, count);
        };
        // The refresh function holds the container and not the model, so it still works when the
        // page has closed meanwhile.
        season = co_await markNewReleaseSeen(std::move(actions), profileId(), series.id, std::move(handOff),
                                             [container] { bumpNewContentRefreshTrigger(*container); });
    }
    // The series opens whether or not the season was found. Ids go out as double, the number type
    // of QML scripts, exact up to 2^53.
    if (self)
        emit openSeriesAtSeasonRequested(double(series.id), title, season);
}

// Finds a film by a key such as "movie:42", made of its channel row's id. The result points into a
// rail and must be used before that rail's next update.
const HomeRailCard *HomeScreenModel::spotlightMovie(const QString &key) const
{
    // Popular movies first: the hero starts on them; then the film a card of another rail put there.
    for (const HomeRailModel *rail : {&m_popularMovies, &m_recentMovies, &m_continueWatching, &m_myList})
        for (const HomeRailCard &card : rail->cards())
            if (card.kind == HomeCardKind::movie && card.channel && QStringLiteral("movie:") + QString::number(card.channel->id) == key)
                return &card;
    return nullptr;
}

bool HomeScreenModel::hasSpotlightMovie(const QString &key) const
{
    return spotlightMovie(key) != nullptr;
}

void HomeScreenModel::playSpotlightMovie(const QString &key)
{
    // A film that has left the rails since the key was made is ignored without a notice.
    if (const HomeRailCard *card = spotlightMovie(key))
        runActivation(HomeCardAction::playMovieWithDetail, *card);
}

void HomeScreenModel::openSpotlightMovie(const QString &key)
{
    if (const HomeRailCard *card = spotlightMovie(key))
        runActivation(HomeCardAction::openMovieDetail, *card);
}

QCoro::Task<> HomeScreenModel::runActivation(HomeCardAction action, HomeRailCard card)
{
    const QString title = card.presentation.title;
    // Opening a series needs no lookup, so it is done at once and outside the guard.
    if (action == HomeCardAction::openSeriesDetail) {
        if (card.series)
            emit openSeriesDetailRequested(double(card.series->id), title);
        co_return;
    }
    std::function<QCoro::Task<>()> work = [this, action, card, title]() -> QCoro::Task<> {
        // Every remaining action needs the channel row, so the steps below read it unchecked,
        // openFavorite() included.
        if (!card.channel)
            co_return;
        switch (action) {
        case HomeCardAction::openMovieDetail:
            co_await openMovieDetail(*card.channel, title);
            break;
        case HomeCardAction::playMovieWithDetail:
            co_await playMovie(*card.channel, title);
            break;
        case HomeCardAction::playEpisodeWithSeriesDetail:
            co_await playEpisode(*card.channel, title);
            break;
        case HomeCardAction::openFavorite:
            co_await openFavorite(card);
            break;
        // Already handled above; the case only completes the switch.
        case HomeCardAction::openSeriesDetail:
            break;
        }
    };
    co_await runGuarded(std::move(work));
}

// The last stop for errors of an activation. Callers drop the task, so an exception leaving here
// would reach nobody; it is logged and the user stays where they are.
QCoro::Task<> HomeScreenModel::runGuarded(std::function<QCoro::Task<>()> work)
{
    try {
        co_await m_guard.run(std::move(work));
    } catch (...) {
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[HOME] card activation failed"), QString(), std::current_exception());
    }
}

QCoro::Task<> HomeScreenModel::openMovieDetail(Channel movie, QString title)
{
    const QPointer<HomeScreenModel> self(this);
    const Channel detail = co_await homeMovieDetailChannel(*m_container, profileId(), std::move(movie));
    // A row without a positive id has no page to open, so nothing is emitted.
    if (self && detail.id > 0)
        emit openMovieDetailRequested(double(detail.id), title);
}

// Finds what to play and reports a failure to the user itself. Callers only stop when they get
// nothing, which also happens when the model has gone.
QCoro::Task<std::optional<Channel>> HomeScreenModel::resolvePlayback(Channel channel)
{
    const QPointer<HomeScreenModel> self(this);
    // Lets the resolver ask during its own waits whether the model still exists.
    HomeCatalogPlaybackServices services = catalogPlaybackServices(*m_container, [self] { return !self.isNull(); });
    const HomeCatalogPlayback playback = co_await resolveHomeCatalogPlayback(std::move(channel), std::move(services));
    if (self && !playback.failure.isEmpty())
        emit noticeRequested(QStringLiteral("error"), playback.failure);
    co_return self ? playback.channel : std::nullopt;
}

QCoro::Task<> HomeScreenModel::playMovie(Channel movie, QString title)
{
    const QPointer<HomeScreenModel> self(this);
    const std::optional<Channel> resolved = co_await resolvePlayback(std::move(movie));
    if (self && resolved)
        co_await playMovieUnderDetail(*resolved, title);
}

QCoro::Task<> HomeScreenModel::playMovieUnderDetail(Channel movie, QString title)
{
    const QPointer<HomeScreenModel> self(this);
    // Read before the row is moved into the lookup on the next line.
    const QString path = movie.localPlaybackPath();
    Channel detail = co_await homeMovieDetailChannel(*m_container, profileId(), std::move(movie));
    if (!self)
        co_return;
    // The film's own row plays from the file or the address found for it, asked for once.
    if (!path.isEmpty() && detail.localPlaybackPath().isEmpty())
        detail = detail.withPlayback(ChannelPlayback{.localPlaybackPath = path});
    // The detail page lies under the player, so closing the player leaves the user on the title.
    if (detail.id > 0)
        emit openMovieDetailRequested(double(detail.id), title);
    // The player opens even when the detail row has no positive id; only the page beneath it is
    // then left out.
    co_await openHomeCardPlayer(profileId(), std::move(detail));
}

QCoro::Task<> HomeScreenModel::playEpisode(Channel found, QString title)
{
    const QPointer<HomeScreenModel> self(this);
    const std::optional<Channel> resolved = co_await resolvePlayback(std::move(found));
    if (!self || !resolved)
        co_return;
    // Refers to the local optional, which lives in the coroutine's frame and so outlasts the waits
    // below.
    const Channel &episode = *resolved;
    std::optional<qint64> series;
    // Without a database the series stays unknown, and the episode takes the same way as one whose
    // series is not found.
    if (AppDatabase *db = serviceLocator().tryGet<AppDatabase>())
        series = co_await findSeriesOfEpisode(*db, episode, profileId());
    if (!self)
        co_return;
    // With no series page to put under the player, the episode is played like a film, over a
    // film's detail page.
    if (!series) {
        co_await playMovieUnderDetail(episode, title);
        co_return;
    }
    // The series page goes first so that it lies under the player and is there when the player
    // closes.
    emit openSeriesDetailRequested(double(*series), title);
    co_await openHomeCardPlayer(profileId(), episode);
}

QCoro::Task<> HomeScreenModel::openFavorite(HomeRailCard card)
{
    const QPointer<HomeScreenModel> self(this);
    if (card.kind != HomeCardKind::series) {
        co_await openMovieDetail(*card.channel, card.presentation.title);
        co_return;
    }
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    if (!db)
        co_return;
    SeriesLookups lookups(*db);
    // A favourite series is stored as a channel row whose id is the series' id. The lookup
    // confirms that the series still exists before its page is asked for.
    const std::optional<SeriesData> series = co_await lookups.getSeriesById(card.channel->id);
    if (self && series)
        emit openSeriesDetailRequested(double(series->id), card.presentation.title);
}

void HomeScreenModel::retry(const QString &rail)
{
    const std::optional<HomeRailKey> key = railKeyOf(rail);
    HomeData *home = m_home ? m_home->holder() : nullptr;
    if (!key || !home)
        return;
    // The new releases are the profile's list of news, which the bell and the panel read too.
    if (*key == HomeRailKey::newReleases)
        m_container->invalidate(seriesWithNewContentProvider, profileId());
    // Comes after the invalidation above, so the reload meets a list of news that has already been
    // dropped.
    home->reloadRail(*key);
}

bool HomeScreenModel::removable(const QString &rail) const
{
    const std::optional<HomeRailKey> key = railKeyOf(rail);
    // An unknown rail name counts as not removable.
    return key && homeRailRemovesOnHold(*key);
}

// Any name but My list gets the continue-watching title, so the answer has meaning only for rails
// that removable() accepts.
QString HomeScreenModel::removalTitle(const QString &rail) const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    return railKeyOf(rail) == HomeRailKey::myList ? texts.removeFromMyListTitle() : texts.continueWatchingRemoveTitle();
}

QString HomeScreenModel::removalMessage(const QString &rail, int row) const
{
    const HomeRailModel *model = railNamed(rail);
    const HomeRailCard *card = model ? model->cardAt(row) : nullptr;
    if (!card)
        return {};
    const AppLocalizations &texts = AppTexts::instance().table();
    return model->key() == HomeRailKey::myList ? texts.removeFromMyListMessage(card->rowName())
                                               : texts.continueWatchingRemoveMessage(card->rowName());
}

// The dialog hands this name back to remove(), which needs it for the notice when the card is no
// longer there to ask.
QString HomeScreenModel::removalName(const QString &rail, int row) const
{
    const HomeRailModel *model = railNamed(rail);
    const HomeRailCard *card = model ? model->cardAt(row) : nullptr;
    return card ? card->rowName() : QString();
}

// The pause starts as the dialog appears, so the end of the long press that opened it does not
// also activate the card.
void HomeScreenModel::removalDialogShown()
{
    if (m_suppression)
        m_suppression->suppress();
}

// Taken when the dialog opens and passed to remove() in place of the row, since a refresh in
// between can move or drop the card.
QString HomeScreenModel::removalKey(const QString &rail, int row) const
{
    const HomeRailModel *model = railNamed(rail);
    const HomeRailCard *card = model ? model->cardAt(row) : nullptr;
    return card ? card->removalKey() : QString();
}

void HomeScreenModel::remove(const QString &rail, const QString &key, const QString &name)
{
    const HomeRailModel *model = railNamed(rail);
    if (!model || key.isEmpty() || !homeRailRemovesOnHold(model->key()))
        return;
    // Set before the card is searched, so confirming also pauses activation when the entry turns
    // out to be gone.
    if (m_suppression)
        m_suppression->suppress(CardActivationSuppression::kAfterConfirmation);
    const QList<HomeRailCard> &cards = model->cards();
    const auto named = std::find_if(cards.cbegin(), cards.cend(), [&key](const HomeRailCard &card) { return card.isNamedBy(key); });
    // A favourite whose film a refresh dropped meanwhile has a card without its address: the key still
    // names it.
    if (named == cards.cend() && model->key() == HomeRailKey::myList && homeFavoriteKeyNamesOneTitle(key)) {
        // Row -1 says that no card leaves the rail: the favourite is removed and confirmed, but
        // cardRemoved is not emitted.
        removeFavorite(key, name, std::nullopt, -1, int(cards.size()));
        return;
    }
    if (named == cards.cend()) {
        const AppLocalizations &texts = AppTexts::instance().table();
        emit noticeRequested(QStringLiteral("info"),
                             model->key() == HomeRailKey::myList ? texts.homeMyListAlreadyGone(name) : texts.continueWatchingAlreadyGone(name));
        return;
    }
    // Row and count describe the rail before the removal; cardRemoved passes both on.
    const int row = int(named - cards.cbegin());
    if (model->key() == HomeRailKey::myList)
        removeFavorite(key, name, *named, row, int(cards.size()));
    else if (named->history)
        removeFromContinueWatching(*named->history, row, int(cards.size()));
}

QCoro::Task<> HomeScreenModel::removeFavorite(QString key, QString name, std::optional<HomeRailCard> card, int row, int count)
{
    const QPointer<HomeScreenModel> self(this);
    ProviderContainer *container = m_container;
    const AppLocalizations &texts = AppTexts::instance().table();
    FavoritesRepository *favorites = serviceLocator().tryGet<FavoritesRepository>();
    // The name on the card now is preferred to the one the dialog was opened with.
    if (card)
        name = card->rowName();
    bool held = false;
    try {
        // Thrown only to share the failure path below, with its log entry and error notice.
        if (!favorites || (card && !card->channel))
            throw std::runtime_error("favourites unavailable");
        const QString profile = container->read(activeProfileIdProvider)->value().toString();
        // The favourite under the id the dialog named, and under the row the card shows now.
        const HomeFavoriteKey named = homeFavoriteKeyOf(key);
        // One title can be stored under two ids. Key "MOVIE:tmdb:12" shown by row 42 gives
        // "tmdb:12" and "42", both as MOVIE; a key with a bare row number adds only the row of the
        // card.
        std::vector<std::pair<QString, QString>> ids;
        if (homeFavoriteKeyNamesOneTitle(key))
            ids.emplace_back(named.itemId, named.itemType);
        if (card)
            ids.emplace_back(QString::number(card->channel->id), resolveFavoriteItemType(*card->channel));
        for (const auto &[id, type] : ids) {
            // Asking first tells a real removal from one where nothing was stored, which decides
            // the notice at the end.
            if (!co_await favorites->isFavorite(id, type, profile))
                continue;
            held = true;
            co_await favorites->removeFavorite(id, type, profile);
        }
    } catch (...) {
        // Logged even when the page has closed; only the notice needs the model.
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[HOME] favourite not removed"), QString(), std::current_exception());
        if (self)
            emit noticeRequested(QStringLiteral("error"), texts.homeMyListRemovalFailed());
        co_return;
    }
    if (!self)
        co_return;
    // Runs for an entry already gone as well, so a stale card disappears from the rail.
    invalidateAllFavoritesProviders(*container);
    // Another device removed it first: the rail shows what is left.
    if (!held) {
        emit noticeRequested(QStringLiteral("info"), texts.homeMyListAlreadyGone(name));
        co_return;
    }
    if (row >= 0)
        emit cardRemoved(row, count);
    emit noticeRequested(QStringLiteral("success"), texts.homeRemovedFromMyList(name));
}

QCoro::Task<> HomeScreenModel::removeFromContinueWatching(HistoryItem item, int row, int count)
{
    const QPointer<HomeScreenModel> self(this);
    ProviderContainer *container = m_container;
    const AppLocalizations &texts = AppTexts::instance().table();
    // Copied now, as the item is moved into the removal below and the notices need its name
    // afterwards.
    const QString name = item.channel.name;
    const QString profile = container->read(activeProfileIdProvider)->value().toString();
    std::exception_ptr failure;
    bool removedAny = true;
    try {
        // False means that the stores held no such entry, which is not a failure.
        removedAny = co_await ::removeContinueWatchingItem(std::move(item), profile);
    } catch (...) {
        failure = std::current_exception();
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[HOME] continue watching entry not removed"), QString(), failure);
    }
    const bool removed = !failure;
    if (!self)
        co_return;
    // Emitted ahead of the invalidation below, so the page learns which row goes before that can
    // refill the rail. An entry that was already gone counts too.
    if (removed)
        emit cardRemoved(row, count);
    // Whether it went or stayed, the rail and the continue-watching screen show what the stores now hold.
    invalidateContinueWatching(*container);
    // Three outcomes, three notices: nothing was stored, the entry was removed, or the removal
    // threw and the text is made from the kept exception.
    if (removed && !removedAny)
        emit noticeRequested(QStringLiteral("info"), texts.continueWatchingAlreadyGone(name));
    else if (removed)
        emit noticeRequested(QStringLiteral("success"), texts.continueWatchingRemoved(name));
    else
        emit noticeRequested(QStringLiteral("error"), continueWatchingRemovalFailureText(name, failure));
}
