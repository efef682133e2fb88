// The parental locks against every road that reaches what they guard, in the real player signed in to
// the development backend, each lock set through the profile's real settings: a road locked shows no
// title of a sensitive category, counts none and plays none before the parental PIN, and shows them once
// the PIN opened the lock for the session. The roads are read from the state holders their screens show;
// the roads a user takes by keys are walked by keys in the tests below the table.
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/new_episodes_state_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "features/auth/providers/auth_provider.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/downloads_repository.h"
#include "features/downloads/presentation/downloads_screen_model.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/history/data/history_repository.h"
#include "features/history/presentation/watched_screen_model.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/home/continue_watching/continue_watching_screen_model.h"
#include "features/home/presentation/home_downloads_rail_model.h"
#include "features/home/providers/home_data.h"
#include "features/home/providers/home_data_provider.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/movies/providers/movies_providers.h"
#include "features/player/presentation/route/player_route.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/domain/parental_control_rules.h"
#include "features/profile/presentation/parental_control_scope_gate_model.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/search/providers/search_notifier.h"
#include "features/search/providers/search_providers.h"
#include "features/series/providers/new_episodes_providers.h"
#include "features/series/providers/series_tab_providers.h"
#include "features/settings/presentation/country_filter_controller.h"
#include "features/sources/data/source_form_services.h"
#include "features/sources/providers/source_edit_access.h"
#include "features/sources/providers/source_list_providers.h"
#include "features/sports/providers/sports_channel_visibility_state.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "features/tv/providers/live_tv_channels_notifier.h"
#include "features/tv/providers/live_tv_providers.h"
#include "features/tv_guide/providers/guide_window_load.h"

#include "app/player/app_player_environment.h"
#include "core/navigation/main_layout_hooks.h"
#include "fake_http_server.h"
#include "features/downloads/presentation/download_requester.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/movies/presentation/movie_detail_model.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/series/presentation/series_detail_screen_model.h"
#include "features/tv_guide/presentation/epg_grid_screen_model.h"
#include "features/tv_guide/presentation/epg_phone_guide_model.h"
#include "features/tv_guide/presentation/tv_guide_screen_model.h"
#include "gui/gui_window.h"
#include "gui/parental_setting.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"
#include "task_wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The tests give this PIN to the lock when turning it on and off, and type it or hand it to the
// dialogs. It has four digits, like the wrong PIN tried on the Live TV entry.
const QString kPin = QStringLiteral("2468");
// Every locked title shares this word, so that one search reaches them all.
const QString kLockedWord = QStringLiteral("Velvet");
const QString kLockedFilm = QStringLiteral("Velvet Night");
const QString kLockedSeries = QStringLiteral("Velvet Room");
const QString kLockedChannel = QStringLiteral("Velvet TV");

qint64 activeProfileId()
{
    // The result is dereferenced directly, so a profile has to be active when this is called; the
    // profile selector, where no session is active, is no place for it.
    return providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
}

// What the seed wrote: the rows a road may reach.
struct Seeded {
    // The ids stay 0 until the database job has inserted the rows, and are valid once
    // seedLockedTitles returns.
    qint64 film = 0;
    qint64 series = 0;
    qint64 episode = 0;
    qint64 channel = 0;
    // The film's stream URL links its rows: it is stored with the film, keys its playback progress
    // and forms the canonical id of its download.
    QString filmUrl;
};

// A film, a series with an episode and a live channel of adult categories in the demo source, the film
// and the episode half watched, the series marked watched, the film and the series in My list, the film
// downloaded, the series with a new episode.
Seeded seedLockedTitles()
{
    // The profile is read before the job is built and captured by value, so the job needs nothing
    // but the session it is given.
    const qint64 profileId = activeProfileId();
    auto job = [profileId](DbSession &s) {
        Seeded seeded;
        // The titles join the profile's lowest-numbered playlist, so they belong to a source it
        // already has and need no import.
        const qint64 playlist = s.scalar(QStringLiteral("SELECT MIN(id) FROM playlists WHERE profile_id = ?"), {profileId}).integer();
        seeded.filmUrl = QStringLiteral("http://provider.test/movie/velvet-night.mp4");
        MoviesCompanion film = MoviesCompanion::insert(profileId, playlist, kLockedFilm, seeded.filmUrl);
        // The seed uses two adult group names, "Adultes +18" for the film and "XXX" for the series
        // and the channel, so the lock has to recognise both.
        film.group = QStringLiteral("Adultes +18");
        film.rating = std::optional<double>(9.9);
        seeded.film = s.insert(film);
        SeriesCompanion series = SeriesCompanion::insert(profileId, playlist, kLockedSeries);
        series.groupTitle = QStringLiteral("XXX");
        series.rating = std::optional<double>(9.9);
        seeded.series = s.insert(series);
        // The season goes in before the episode because the episode row carries the season's id as
        // well as the series' id.
        const qint64 season = s.insert(SeasonsCompanion::insert(profileId, seeded.series, QStringLiteral("Season 1"), 1));
        seeded.episode = s.insert(EpisodesCompanion::insert(profileId, seeded.series, season, 1, QStringLiteral("Episode 1"),
                                                            QStringLiteral("http://provider.test/series/velvet-room-101.mp4")));
        ChannelsCompanion channel = ChannelsCompanion::insert(profileId, playlist, kLockedChannel, QStringLiteral("http://provider.test/live/velvet.ts"));
        channel.group = QStringLiteral("XXX");
        seeded.channel = s.insert(channel);
        // Progress is keyed by the stream URL and not by the film's id. 1200 out of 5400 is about
        // 22 per cent, so the film is begun but far from finished and qualifies for the continue
        // watching roads.
        PlaybackProgressCompanion watching =
            PlaybackProgressCompanion::insert(profileId, QStringLiteral("MOVIE"), seeded.filmUrl, kLockedFilm, 1200);
        watching.duration = std::optional<qint64>(5400);
        s.insert(watching);
        s.insert(EpisodeWatchProgressCompanion::insert(profileId, seeded.episode, 600));
        // This row lights the bell: the table test waits for a count of at least one, then expects
        // exactly one less while the lock is on.
        s.insert(NewEpisodesStateCompanion::insert(profileId, seeded.series, 1, 2));
        return seeded;
    };
    // Blocks until the rows are stored, since the favourites, the history and the download below
    // need the new ids.
    const Seeded seeded = ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    // Favourites and history take ids as text together with an item type, so the numeric ids are
    // converted, and a film and a series with the same number remain distinct.
    FavoritesRepository &favorites = serviceLocator().get<FavoritesRepository>();
    const QString profile = QString::number(profileId);
    ::waitFor(favorites.addFavorite(QString::number(seeded.film), kLockedFilm, QStringLiteral("MOVIE"), profile));
    ::waitFor(favorites.addFavorite(QString::number(seeded.series), kLockedSeries, QStringLiteral("SERIES"), profile));
    ::waitFor(serviceLocator().get<HistoryRepository>().toggleWatched(QString::number(seeded.series), QStringLiteral("SERIES"), kLockedSeries,
                                                                      QString(), profile));
    // The download goes through the repository as queued and is then marked completed. No transfer
    // is started, so the provider address is never contacted for it.
    QueuedDownload download;
    download.profileId = profileId;
    download.itemType = QStringLiteral("MOVIE");
    // The canonical id is the prefix "url:" followed by the stream URL, which ties the download to
    // the film without using its row id.
    download.canonicalId = QStringLiteral("url:") + seeded.filmUrl;
    download.remoteUrl = seeded.filmUrl;
    download.title = kLockedFilm;
    download.relativeDirectory = QStringLiteral("downloads/%1/movies").arg(profileId);
    download.filename = QStringLiteral("velvet-night.mp4");
    DownloadsRepository &downloads = serviceLocator().get<DownloadsRepository>();
    const qint64 downloaded = ::waitFor(downloads.insertQueued(download));
    ::waitFor(downloads.updateStatus(downloaded, DownloadStatus::completed, std::nullopt, true));
    // A download is listed only while its file is there.
    const std::optional<QString> file = serviceLocator().get<DownloadManager>().resolveFullPath(*::waitFor(downloads.findById(downloaded)));
    // QFile does not create missing directories, so the path is made before the file is opened.
    // The content does not matter, only that the file exists.
    QDir().mkpath(QFileInfo(*file).absolutePath());
    QFile written(*file);
    written.open(QIODevice::WriteOnly);
    written.write("film");
    // Every list reads its rows again, as after a refresh of the source.
    invalidateSourceDependents(providerContainer());
    // Holders that loaded before the seed would keep their old rows. Favourites, both continue
    // watching lists and the new content count are refreshed separately from the lists that depend
    // on the source.
    invalidateAllFavoritesProviders(providerContainer());
    providerContainer().invalidate(continueWatchingProvider);
    providerContainer().invalidate(homeContinueWatchingProvider);
    bumpNewContentRefreshTrigger(providerContainer());
    return seeded;
}

// A road: what it shows, once it has settled.
struct Road {
    QString name;
    // Called again at each poll, so it has to return the rows of that moment and not a copy taken
    // earlier. Many of these functions capture test locals by reference, so a road must not
    // outlive the models it reads.
    std::function<QStringList()> shown;
};

// Takes a QList, so callers holding a std::vector convert it first. Order and duplicates are kept,
// and an empty list gives an empty result.
template <typename Item, typename NameOf> QStringList namesOf(const QList<Item> &items, NameOf nameOf)
{
    QStringList names;
    for (const Item &item : items)
        names.append(nameOf(item));
    return names;
}

// Common base of the tests in the signed-in player. The window is reached through a static
// function, and the tests undo their locks, hidden groups and playlists with scope guards, because
// what one leaves behind would be seen by the next.
class ParentalLocksGui : public gui::SignedInSuite {
protected:
    static gui::GuiWindow &w() { return window(); }

    // Types `pin` into every PIN dialog asked for from now on, until the returned connection goes.
    static QMetaObject::Connection answerPins(const QString &pin, int *asked)
    {
        // The connection has no receiver object, so it lasts until it is disconnected. `asked`
        // must live longer than it does, since each request writes to it. Two answerers connected
        // at once would both count and both answer the same request.
        return QObject::connect(&ProfilePinDialogs::instance(), &ProfilePinDialogs::requested, [pin, asked](ProfilePinRequest *request) {
            ++*asked;
            // The answer is queued, so it arrives after the signal has returned and the asker has
            // finished setting the request up. With the request as context, the call is dropped if
            // the request is gone by then. An empty PIN stands for Back.
            QMetaObject::invokeMethod(
                request, [request, pin] { pin.isEmpty() ? request->dismiss() : request->textEdited(pin); }, Qt::QueuedConnection);
        });
    }

    // Waits until `names` shows `title` or, while it must not, until the road has had time to settle.
    static bool shows(const Road &road, const QString &title)
    {
        // Returns as soon as the title appears; the 20 seconds are spent only when it does not.
        return w().waitUntil([&] { return road.shown().contains(title); }, 20s);
    }
    static bool showsNone(const Road &road, const QStringList &titles)
    {
        // Absence cannot be awaited like presence, so the road gets 300 ms and is then read once
        // for all titles. Callers wrap this in waitUntil, which repeats the reading while a list
        // still holds old rows.
        w().settle(300ms);
        const QStringList shown = road.shown();
        return std::none_of(titles.begin(), titles.end(), [&](const QString &title) { return shown.contains(title); });
    }
};

} // namespace

TEST_F(ParentalLocksGui, WhileSensitiveContentIsLockedNoRoadShowsCountsOrPlaysALockedTitle)
{
    const Seeded seeded = seedLockedTitles();
    const qint64 profileId = activeProfileId();
    ProviderContainer &providers = providerContainer();

    // What each road shows, as the screens read it.
    ProviderSubscription<HomeData> home = providers.listen(homeDataProvider, profileId);
    // As after a refresh of the source that brought the titles.
    home.holder()->reloadRails();
    // The subscriptions are locals because the road functions below read their holders by
    // reference, and a subscription keeps its provider in use until the test ends.
    ProviderSubscription<MoviesNotifier> films = providers.listen(moviesProvider);
    ProviderSubscription<SeriesNotifier> series = providers.listen(seriesProvider);
    ProviderSubscription<LiveTvChannelsNotifier> live = providers.listen(liveTvChannelsProvider);
    ProviderSubscription<ChannelListState> myList = providers.listen(favoritesProvider);
    ProviderSubscription<SearchNotifier> search = providers.listen(searchStateProvider);
    // One query reaches the film, the series and the channel, because all three names begin with
    // the shared word.
    search.holder()->updateQuery(kLockedWord);
    ContinueWatchingScreenModel continueWatching;
    continueWatching.attach();
    WatchedScreenModel watched;
    watched.attach();
    // The sport hub is checked through the categories it hides and not through a list of names, so
    // it stays outside the table of roads.
    SportsChannelVisibilityState sport(providers, SportsChannelVisibilityState::storedHiddenChannels());
    ProviderSubscription<AsyncValue<std::vector<SeriesData>>> news = providers.listen(seriesWithNewContentProvider, profileId);
    ProviderSubscription<AsyncValue<qint64>> bell = providers.listen(unseenNewContentCountProvider, profileId);
    // No value yet reads as -1, so the wait for at least one cannot pass while the count is still
    // loading.
    const auto bellCount = [&] { return bell.holder()->value().value_or(-1); };
    DownloadsScreenModel downloadsScreen;
    HomeDownloadsRailModel downloadsRail;
    // Unlike the roads that read a holder, this one loads a new guide window at every call,
    // starting at the present time, with the page request built from the current providers. A
    // change of lock is therefore seen at the next poll.
    const auto guideChannels = [profileId] {
        EpgViewportQuery query;
        query.date = QDateTime::currentDateTime();
        query.windowStart = query.date;
        return namesOf(::waitFor(loadGuideWindow(query, guidePageRequest(providerContainer(), profileId, std::nullopt))).channels,
                       [](const Channel &channel) { return channel.name; });
    };
    const auto channelName = [](const Channel &channel) { return channel.name; };
    // The names are more than labels: titleOn picks the expected title from them. That is why the
    // panel and the watched screen carry "(series)" in theirs.
    const QList<Road> roads{
        {QStringLiteral("home: continue watching"),
         [&] { return namesOf(home.holder()->continueWatching().items, [](const HistoryItem &card) { return card.channel.name; }); }},
        {QStringLiteral("home: My list"), [&] { return namesOf(home.holder()->myList().items, channelName); }},
        {QStringLiteral("home: recently added films"), [&] { return namesOf(home.holder()->recentlyAddedMovies().items, channelName); }},
        {QStringLiteral("home: recently added series"),
         [&] { return namesOf(home.holder()->recentlyAddedSeries().items, [](const SeriesData &row) { return row.name; }); }},
        {QStringLiteral("films tab"), [&] { return namesOf(films.holder()->items(), [](const MovieItem &film) { return film.name; }); }},
        {QStringLiteral("series tab"),
         [&] {
             // An item of the series tab may have no row of its own; it then counts as an empty
             // name, which matches none of the seeded titles.
             return namesOf(series.holder()->items(), [](const SeriesListItem &item) { return item.row() ? item.row()->name : QString(); });
         }},
        {QStringLiteral("Live TV"), [&] { return namesOf(live.holder()->items(), [](const AggregatedChannel &channel) { return channel.name; }); }},
        {QStringLiteral("guide"), guideChannels},
        {QStringLiteral("favourites"), [&] { return namesOf(myList.holder()->channels(), channelName); }},
        {QStringLiteral("search"),
         [&] {
             // There are no results until the first search has come back, which reads as an empty
             // road. Afterwards films, series and channels are joined, so one road covers the
             // three kinds.
             const std::optional<SearchResults> &found = search.holder()->state().results;
             if (!found)
                 return QStringList();
             return namesOf(found->movies, [](const MovieItem &film) { return film.name; }) +
                    namesOf(found->series, [](const SeriesData &row) { return row.name; }) + namesOf(found->channels, channelName);
         }},
        {QStringLiteral("continue watching screen"),
         [&] { return namesOf(continueWatching.shown(), [](const HistoryItem &card) { return card.channel.name; }); }},
        {QStringLiteral("new seasons panel (series)"),
         [&] {
             // The vector is copied into a QList for namesOf; while the provider has no value the
             // road is empty.
             const std::optional<std::vector<SeriesData>> &found = news.holder()->value();
             return found ? namesOf(QList<SeriesData>(found->begin(), found->end()), [](const SeriesData &row) { return row.name; }) : QStringList();
         }},
        {QStringLiteral("downloads screen"),
         [&] { return namesOf(downloadsScreen.completed()->items(), [](const DownloadItem &item) { return item.title; }); }},
        {QStringLiteral("home: downloads rail"),
         [&] {
             QStringList titles;
             for (int row = 0; row < downloadsRail.count(); ++row)
                 titles.append(downloadsRail.get(row).value(QStringLiteral("label")).toString());
             return titles;
         }},
        {QStringLiteral("watched screen (series)"),
         [&] {
             // The series part of the watched screen is read through the model's title role, as a
             // view would read it.
             QStringList titles;
             for (int row = 0; row < watched.series()->count(); ++row)
                 titles.append(watched.series()->data(watched.series()->index(row), MediaCardListModel::TitleRole).toString());
             return titles;
         }},
    };
    // The title of the fixture each road reaches while nothing is locked.
    const auto titleOn = [](const Road &road) {
        // The tests run in this order: "home: recently added series" gives the series, "Live TV"
        // and "guide" the channel, and the rest the film. Search and favourites hold more than one
        // of the titles, but only the film is awaited there.
        return road.name.contains(u"series") ? kLockedSeries : road.name.contains(u"Live") || road.name == u"guide" ? kLockedChannel : kLockedFilm;
    };
    // Once locked, each road is checked against all three titles, not just against the one titleOn
    // picks for it.
    const QStringList locked{kLockedFilm, kLockedSeries, kLockedChannel};
    // True means that the adult group is left out, so it is expected to be false before the lock
    // and after the PIN.
    const auto sportLeavesOut = [&] { return sport.visibility().hiddenCategories.contains(QStringLiteral("XXX")); };
    // Unlocked, every road reaches the seeded titles: the fixture is seen.
    for (const Road &road : roads)
        EXPECT_TRUE(shows(road, titleOn(road))) << road.name.toStdString() << " before the lock: " << road.shown().join(u", ").toStdString();
    EXPECT_FALSE(sportLeavesOut());
    ASSERT_TRUE(w().waitUntil([&] { return bellCount() >= 1; })) << "the new episode lights the bell";
    // The demo profile may have news of its own, so the count is compared and not fixed: if it is
    // 3 here, the lock must bring it to 2 and the PIN back to 3.
    const qint64 unlockedBell = bellCount();

    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, kPin);
    // Runs on each way out, including a failed ASSERT, which returns from the test at once.
    // Otherwise the lock would still be on for the next test.
    const auto unlocked = qScopeGuard([] { gui::setParentalLock(ParentalControlScope::sensitiveContent, false, kPin); });
    // The lock reaches the providers some time after it is set. Without it nothing below has a
    // meaning, so this stops the test and does not merely record a failure.
    ASSERT_TRUE(w().waitUntil([&] { return sensitiveContentLocked(providers); }));
    for (const Road &road : roads)
        EXPECT_TRUE(w().waitUntil([&] { return showsNone(road, locked); }, 20s))
            << road.name.toStdString() << " locked: " << road.shown().join(u", ").toStdString();
    EXPECT_TRUE(w().waitUntil(sportLeavesOut)) << "the sport hub offers no locked channel";
    EXPECT_TRUE(w().waitUntil([&] { return bellCount() == unlockedBell - 1; })) << "the bell counts no locked news: " << bellCount();
    // The total is taken only when loading has ended and the count is not negative, so that the
    // comparison at the end starts from a settled number.
    EXPECT_TRUE(w().waitUntil([&] { return !films.holder()->isLoading() && films.holder()->totalCount() >= 0; }));
    const int filmsCounted = films.holder()->totalCount();

    // No play: the PIN first, and Back there plays nothing.
    int asked = 0;
    // The spy is in place before the player is asked for, so a push made at any moment from here
    // on is counted.
    QSignalSpy pushed(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested);
    QMetaObject::Connection answer = answerPins(QString(), &asked);
    Channel film;
    film.id = seeded.film;
    film.name = kLockedFilm;
    film.streamUrl = seeded.filmUrl;
    film.itemType = QStringLiteral("MOVIE");
    // The channel handed over names a plain group, while the stored film sits in an adult one. The
    // PIN must be asked all the same, so the lock cannot rest on the group the caller passes.
    film.group = QStringLiteral("On demand");
    PlayerRouteInputs inputs;
    inputs.channel = film;
    PlayerNavigator::instance().open(inputs);
    EXPECT_TRUE(w().waitUntil([&] { return asked == 1; })) << "the locked film asks for the PIN";
    // The dialog has been dismissed by now or soon will be; the pause gives a push that should not
    // happen the time to show up before the count is read.
    w().settle(300ms);
    EXPECT_EQ(pushed.count(), 0) << "a dismissed PIN plays nothing";
    // Removed before the next answerer is connected; otherwise each dialog would be both dismissed
    // and answered, and counted twice.
    QObject::disconnect(answer);

    // The PIN given once opens every road for the session.
    answer = answerPins(kPin, &asked);
    // Scope guards run in reverse order: the answerer is disconnected first, then the lock is
    // turned off, and `asked` is still alive for both.
    const auto answered = qScopeGuard([&answer] { QObject::disconnect(answer); });
    // Asks for access directly, without going through a title. The film was refused above and
    // nothing is open yet, so the dialog appears and the answerer types the PIN.
    ASSERT_TRUE(::waitFor(requestSensitiveContentAccess(providers, nullptr)));
    for (const Road &road : roads)
        EXPECT_TRUE(shows(road, titleOn(road))) << road.name.toStdString() << " open for the session: " << road.shown().join(u", ").toStdString();
    EXPECT_TRUE(w().waitUntil([&] { return !sportLeavesOut(); }));
    EXPECT_TRUE(w().waitUntil([&] { return bellCount() == unlockedBell; }));
    EXPECT_TRUE(w().waitUntil([&] { return !films.holder()->isLoading() && films.holder()->totalCount() > filmsCounted; }))
        << "the films tab counts the locked film again";
}

namespace {

// A screen behind its lock, as its gate decides it.
struct GatedScreen {
    QString name;
    // The scopes are written in the test's table and given to a bare gate model, so what is
    // checked is the gate's decision and not a loaded page.
    QList<ParentalControlScope> scopes;
};

// An action behind its lock: true when it went on.
struct GuardedAction {
    QString name;
    QList<ParentalControlScope> scopes;
    // Blocks until the decision is known. The PIN dialog is answered meanwhile by whichever
    // answerer is connected, so one must be connected before this is called.
    std::function<bool()> run;
};

// The gate takes its scopes as a list of plain integers, as QML would pass them. The order is
// kept.
QVariantList scopeNumbers(const QList<ParentalControlScope> &scopes)
{
    QVariantList numbers;
    for (const ParentalControlScope scope : scopes)
        numbers.append(int(scope));
    return numbers;
}

} // namespace

TEST_F(ParentalLocksGui, EachScreenAndActionStandsBehindItsLockUntilThePinOpensItForTheSession)
{
    // The settings must stay first: the checks below start at the second gate for what the actions
    // open, and treat the first as the one they leave locked.
    const QList<GatedScreen> screens{
        {QStringLiteral("settings"), {ParentalControlScope::settings}},
        {QStringLiteral("source manager"), {ParentalControlScope::sources}},
        {QStringLiteral("add and edit source form"), {ParentalControlScope::sources, ParentalControlScope::editActions}},
        {QStringLiteral("category management and its country filter"), {ParentalControlScope::sensitiveContent, ParentalControlScope::editActions}},
    };
    // Declared before the table because the action that saves the form captures it by reference.
    ApplicationSourceFormServices sourceForm;
    const QList<GuardedAction> actions{
        {QStringLiteral("adding, editing or deleting a source"), kSourceEditScopes,
         [] { return ::waitFor(maySourcesBeEdited(providerContainer(), ProfilePinDialogs::instance())); }},
        {QStringLiteral("saving the source form"), kSourceEditScopes, [&] { return ::waitFor(sourceForm.maySave()); }},
        {QStringLiteral("hiding channels and editing categories"), {ParentalControlScope::sensitiveContent, ParentalControlScope::editActions},
         [] { return ::waitFor(CategoryEditContext::current().ensureEditAccess()); }},
    };
    int asked = 0;
    // Four separate locks share one PIN. Each is stored by its own call, so opening one scope does
    // not by itself open another.
    for (const ParentalControlScope scope : {ParentalControlScope::settings, ParentalControlScope::sources, ParentalControlScope::sensitiveContent,
                                             ParentalControlScope::editActions})
        gui::setParentalLock(scope, true, kPin);
    const auto unlocked = qScopeGuard([] {
        for (const ParentalControlScope scope : {ParentalControlScope::settings, ParentalControlScope::sources,
                                                 ParentalControlScope::sensitiveContent, ParentalControlScope::editActions})
            gui::setParentalLock(scope, false, kPin);
    });

    // The gates are QObjects and cannot be copied or moved, so the vector holds pointers. They
    // live to the end of the test, so the same gates that showed locked are later seen to open.
    std::vector<std::unique_ptr<ParentalControlScopeGateModel>> gates;
    for (const GatedScreen &screen : screens) {
        gates.push_back(std::make_unique<ParentalControlScopeGateModel>());
        gates.back()->setScopes(scopeNumbers(screen.scopes));
        gates.back()->attach();
        EXPECT_TRUE(w().waitUntil([&] { return gates.back()->state() == QStringLiteral("locked"); }))
            << screen.name.toStdString() << " shows its card: " << gates.back()->state().toStdString();
        // The key is compared with the one the rules build from all of the screen's scopes, which
        // are all locked here.
        EXPECT_EQ(gates.back()->gateKey(), ParentalControlRules::gateKey(screen.scopes));
    }
    // Back on the PIN dialog: nothing goes on.
    QMetaObject::Connection answer = answerPins(QString(), &asked);
    for (const GuardedAction &action : actions) {
        // Counted afresh for each action, so each one must raise exactly one dialog. A dismissal
        // opens nothing and is not remembered: the three actions ask three times.
        const int before = asked;
        EXPECT_FALSE(action.run()) << action.name.toStdString();
        EXPECT_EQ(asked, before + 1) << action.name.toStdString() << " asks for the PIN";
    }
    QObject::disconnect(answer);

    // The PIN of each action opens its scopes for the session; a screen behind them opens with it.
    answer = answerPins(kPin, &asked);
    const auto answered = qScopeGuard([&answer] { QObject::disconnect(answer); });
    for (const GuardedAction &action : actions)
        EXPECT_TRUE(action.run()) << action.name.toStdString();
    // How many dialogs the first round needed is not checked, since actions share scopes and one
    // PIN may serve several of them. Only the second round must add none.
    const int askedOnce = asked;
    for (const GuardedAction &action : actions)
        EXPECT_TRUE(action.run()) << action.name.toStdString() << " again";
    EXPECT_EQ(asked, askedOnce) << "opened once, no action asks again in the session";
    // These gates were attached while locked and are not touched here: they have to open by
    // themselves when an action unlocks their scopes.
    for (std::size_t index = 1; index < gates.size(); ++index)
        EXPECT_TRUE(w().waitUntil([&] { return gates.at(index)->state() == QStringLiteral("open"); })) << screens.at(index).name.toStdString();
    EXPECT_EQ(gates.front()->state(), QStringLiteral("locked")) << "the settings stay locked: no action opened them";
    // No prompt was set on this gate, so its request reaches the shared PIN dialogs, where the
    // answerer still connected types the PIN.
    EXPECT_TRUE(::waitFor(gates.front()->unlockWithPin()));
    EXPECT_EQ(gates.front()->state(), QStringLiteral("open"));
}

TEST_F(ParentalLocksGui, CategoriesTheCountryFilterHidesLeaveEveryRoad)
{
    const qint64 profileId = activeProfileId();
    auto job = [profileId](DbSession &s) {
        const qint64 playlist = s.scalar(QStringLiteral("SELECT MIN(id) FROM playlists WHERE profile_id = ?"), {profileId}).integer();
        // Two channels share the word "Direct", so a single search finds both, and differ in
        // country. Their groups write the country prefix in two ways, "FR|" and "UK:", and the
        // filter has to read both.
        for (const auto &[group, name] : {std::pair{"FR| INFO", "Paris Direct"}, std::pair{"UK: NEWS", "London Direct"}}) {
            // Hashing the name gives each channel a stream address of its own; the value itself is
            // of no importance.
            ChannelsCompanion channel = ChannelsCompanion::insert(profileId, playlist, QString::fromLatin1(name),
                                                                  QStringLiteral("http://provider.test/live/%1.ts").arg(qHash(QString::fromLatin1(name))));
            channel.group = QString::fromLatin1(group);
            s.insert(channel);
        }
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    // The channels were written straight to the database, so the lists have to be told to read
    // their rows again.
    invalidateSourceDependents(providerContainer());
    ProviderContainer &providers = providerContainer();
    ProviderSubscription<LiveTvChannelsNotifier> live = providers.listen(liveTvChannelsProvider);
    ProviderSubscription<SearchNotifier> search = providers.listen(searchStateProvider);
    // The search provider is shared by the whole player, so the query is set here and does not
    // rely on what an earlier test left in it.
    search.holder()->updateQuery(QStringLiteral("Direct"));
    const auto channelName = [](const Channel &channel) { return channel.name; };
    const QList<Road> roads{
        {QStringLiteral("Live TV"), [&] { return namesOf(live.holder()->items(), [](const AggregatedChannel &channel) { return channel.name; }); }},
        {QStringLiteral("guide"),
         [profileId, channelName] {
             EpgViewportQuery query;
             query.date = QDateTime::currentDateTime();
             query.windowStart = query.date;
             return namesOf(::waitFor(loadGuideWindow(query, guidePageRequest(providerContainer(), profileId, std::nullopt))).channels, channelName);
         }},
        {QStringLiteral("search"),
         [&] {
             const std::optional<SearchResults> &found = search.holder()->state().results;
             return found ? namesOf(found->channels, channelName) : QStringList();
         }},
    };
    for (const Road &road : roads)
        EXPECT_TRUE(shows(road, QStringLiteral("London Direct"))) << road.name.toStdString() << ": " << road.shown().join(u", ").toStdString();

    // Keep only France, as by the dialog's keys.
    int asked = 0;
    // This test sets no lock. The answerer takes care of any dialog the filter raises, and the
    // number of dialogs is not checked.
    const QMetaObject::Connection answer = answerPins(kPin, &asked);
    const auto answered = qScopeGuard([&answer] { QObject::disconnect(answer); });
    CountryFilterController filter;
    filter.load();
    // The countries are loaded asynchronously, so no country is toggled before the controller says
    // it is ready.
    ASSERT_TRUE(w().waitUntil([&] { return filter.state() == QStringLiteral("ready"); })) << filter.state().toStdString();
    filter.toggle(QStringLiteral("FR"));
    ASSERT_TRUE(filter.canApply());
    filter.apply();
    // Waits for the outcome in the stored choice: keeping France hides the group of the other
    // country, which then appears among those hidden by the user.
    ASSERT_TRUE(w().waitUntil([&] { return providers.read(hiddenLiveTvCategoriesProvider)->hiddenByUser().contains(QStringLiteral("UK: NEWS")); }));
    // The hidden groups are saved for the profile, so they are shown again on each way out;
    // otherwise later tests would miss those channels.
    const auto shownAgain = qScopeGuard([&providers] {
        ::waitFor(providers.read(hiddenLiveTvCategoriesProvider)->notifier()->showAllCategories());
    });
    // Both halves are needed: a road that had lost all its rows would pass the first check, and
    // only the French channel still being there proves that the filter chose.
    for (const Road &road : roads) {
        EXPECT_TRUE(w().waitUntil([&] { return showsNone(road, {QStringLiteral("London Direct")}); }, 20s))
            << road.name.toStdString() << ": " << road.shown().join(u", ").toStdString();
        EXPECT_TRUE(shows(road, QStringLiteral("Paris Direct"))) << road.name.toStdString();
    }
}

TEST_F(ParentalLocksGui, LiveTvShowsLockedGroupsAsOneEntryThatTheParentalPinOpensByKeys)
{
    seedLockedTitles();
    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, kPin);
    // Besides turning the lock off, this leaves Live TV, so the next test begins on the home tab
    // wherever this one stopped.
    const auto unlocked = qScopeGuard([] {
        gui::setParentalLock(ParentalControlScope::sensitiveContent, false, kPin);
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    });
    ASSERT_TRUE(w().waitUntil([] { return sensitiveContentLocked(providerContainer()); }));
    ASSERT_TRUE(gui::pressToLiveTv(w()));
    // Looked up again at each call, because the page may not exist yet. The result is null without
    // the page or with a model of another type.
    const auto model = [] {
        QQuickItem *page = w().find(QStringLiteral("page-1"));
        return page ? qobject_cast<LiveTvScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
    };
    const auto listed = [&] {
        QStringList names;
        if (LiveTvScreenModel *live = model())
            for (const AggregatedChannel &row : live->channels()->rows())
                names.append(row.name);
        return names;
    };
    // An empty list would make the next check pass without proving anything, so some channels must
    // be there first.
    ASSERT_TRUE(w().waitUntil([&] { return !listed().isEmpty(); }));
    EXPECT_FALSE(listed().contains(kLockedChannel)) << "All channels lists no locked channel";
    // The label is read as a number, so it has to hold digits only; text that is not a number
    // would read as 0. The page must exist when this is called, which the wait above has made sure
    // of.
    const auto allCount = [&] { return model()->allChannelsCountLabel().toInt(); };
    ASSERT_TRUE(w().waitUntil([&] { return allCount() == listed().size(); })) << "and counts none: " << allCount();

    // Down into the rows, Left to the groups, down to the locked entry, which stands where the locked
    // groups would.
    w().press(Qt::Key_Down);
    ASSERT_EQ(w().focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    w().press(Qt::Key_Left);
    ASSERT_TRUE(w().waitUntil([] { return w().focusIsInside(QStringLiteral("liveGroupsSidebar")); })) << w().focusedName().toStdString();
    // The entry's object name is built from the shared constant that stands for all the locked
    // groups, so they appear under one name that tells nothing about them.
    const QString entry = QStringLiteral("category_") + kLockedSensitiveCategory;
    // The number of groups depends on the demo source, so the key is pressed until the entry has
    // focus. After 30 presses the loop gives up, and a missing entry fails the check instead of
    // hanging the test.
    for (int presses = 0; presses < 30 && w().focusedName() != entry; ++presses)
        w().press(Qt::Key_Down);
    ASSERT_EQ(w().focusedName(), entry);
    EXPECT_EQ(w().find(QStringLiteral("category_XXX")), nullptr) << "the locked group is not named";
    w().settle(300ms);
    w().shot(QStringLiteral("parental-live-locked-entry"));

    w().press(Qt::Key_Return);
    ASSERT_TRUE(w().waitUntil([] { return w().focusedName() == QLatin1String("profile-pin-input"); })) << w().focusedName().toStdString();
    // This PIN is as long as the right one, so it is refused as a complete PIN and not just
    // waiting for more digits.
    w().type(QStringLiteral("1111"));
    EXPECT_EQ(w().focusedName(), QStringLiteral("profile-pin-input")) << "a wrong PIN keeps the dialog open";
    w().settle(300ms);
    w().shot(QStringLiteral("parental-live-locked-entry-pin"));
    w().type(kPin);
    // The sidebar gets its group back before the focus and the list are checked: naming the group,
    // returning the focus and listing the channel may each take their own time.
    ASSERT_TRUE(w().waitUntil([] { return w().find(QStringLiteral("category_XXX")) != nullptr; })) << "the PIN names the group again";
    ASSERT_TRUE(w().waitUntil([] { return w().focusIsInside(QStringLiteral("liveGroupsSidebar")); })) << w().focusedName().toStdString();
    EXPECT_TRUE(w().waitUntil([&] { return listed().contains(kLockedChannel); })) << listed().join(u", ").toStdString();
    EXPECT_TRUE(w().waitUntil([&] { return allCount() == listed().size(); })) << "the locked channel counts again: " << allCount();
    w().settle(300ms);
    w().shot(QStringLiteral("parental-live-unlocked"));
}

namespace {

// An action on a title, as it starts from its screen: true when it went on.
struct TitleAction {
    QString name;
    // Blocks until the action has settled and, unlike the guarded actions above, reports what
    // really came of it: a page loaded, a download stored or a question raised.
    std::function<bool()> run;
};

// The stored row of `Table` whose id or condition is given.
template <typename Table> auto storedRow(const QString &condition, SqlParams params)
{
    // The condition includes the WHERE keyword, and the values go in separately as parameters. The
    // row has to exist, because the result is dereferenced. Both are copied into the job, which
    // runs inside the read.
    auto job = [condition, params](DbSession &s) { return *s.selectOne<Table>(condition, params); };
    return ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
}

} // namespace

// Beside the lists, every action that starts on a title asks its lock there: opening its page (as a link
// or a card does), its download, alone or with its season, a reminder's channel and the next episode. A
// dismissed PIN leaves nothing done and nothing shown; the PIN given once lets each of them go on.
TEST_F(ParentalLocksGui, EveryActionOnALockedTitleAsksThePinWhereItStarts)
{
    const Seeded seeded = seedLockedTitles();
    const qint64 profileId = activeProfileId();
    ProviderContainer &providers = providerContainer();
    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, kPin);
    const auto unlocked = qScopeGuard([] { gui::setParentalLock(ParentalControlScope::sensitiveContent, false, kPin); });
    ASSERT_TRUE(w().waitUntil([&] { return sensitiveContentLocked(providers); }));

    DownloadsRepository &downloads = serviceLocator().get<DownloadsRepository>();
    // Counts the stored rows of the profile. The seed has already put one there, so callers
    // compare a count before with a count after.
    const auto downloadCount = [&] { return ::waitFor(downloads.getAll(profileId)).size(); };
    // The real rows are read back, so the actions receive the same data that a screen would hand
    // them.
    const EpisodesData episode = storedRow<EpisodesTable>(QStringLiteral("WHERE id = ?"), {seeded.episode});
    const SeriesData series = storedRow<SeriesTable>(QStringLiteral("WHERE id = ?"), {seeded.series});
    AppPlayerEnvironment player(providers, serviceLocator().get<PreferencesStore>(), true);
    // Every page opened is kept, in order: the first was met with a dismissed dialog, the last
    // with the right PIN. Both are looked at again further down.
    std::vector<std::unique_ptr<MovieDetailModel>> filmPages;
    std::vector<std::unique_ptr<SeriesDetailScreenModel>> seriesPages;
    DownloadRequester requester;
    // The seed has already downloaded the film, so asking for it again can lead to a replace
    // question and no new row. Either one counts as having gone on.
    QSignalSpy replaceAsked(&requester, &DownloadRequester::replaceRequested);
    const auto downloaded = [&](const std::function<void()> &start) {
        const qsizetype before = downloadCount();
        start();
        // A refusal leaves nothing to wait for, so the action gets a fixed half second before the
        // rows are counted.
        w().settle(500ms);
        return downloadCount() > before || !replaceAsked.isEmpty();
    };
    // This list is run twice, once with the dialog dismissed and once with the PIN. The transfers
    // below are run only with the dialog dismissed.
    const QList<TitleAction> pages{
        {QStringLiteral("open the film's page"),
         [&] {
             filmPages.push_back(std::make_unique<MovieDetailModel>());
             MovieDetailModel &page = *filmPages.back();
             page.setContainer(&providers);
             // Numbers from QML are doubles, so the id is passed as one. Container and id are set
             // before componentComplete, in the order in which QML completes an object, so the
             // page loads the right film.
             page.setMovieId(double(seeded.film));
             page.componentComplete();
             w().waitUntil([&] { return page.status() != MovieDetailModel::Loading; });
             return page.status() == MovieDetailModel::Loaded && page.title().contains(kLockedWord);
         }},
        {QStringLiteral("open the series' page"),
         [&] {
             seriesPages.push_back(std::make_unique<SeriesDetailScreenModel>());
             SeriesDetailScreenModel &page = *seriesPages.back();
             page.setContainer(&providers);
             page.setSeriesId(double(seeded.series));
             page.componentComplete();
             w().waitUntil([&] { return page.status() != SeriesDetailScreenModel::Loading; });
             // Only the Locked status counts as refused here, whereas the film's page above must
             // also have loaded and show its title.
             return page.status() != SeriesDetailScreenModel::Locked;
         }},
        {QStringLiteral("watch the reminder's channel"),
         [&] { return ::waitFor(serviceLocator().get<ReminderHook>().mayWatch({seeded.channel, kLockedChannel})); }},
        {QStringLiteral("play the next episode"), [&] { return ::waitFor(player.mayPlay(titleOfEpisode(episode, series))); }},
    };
    const QList<TitleAction> transfers{
        {QStringLiteral("download the film"),
         [&] {
             Channel film;
             film.id = seeded.film;
             film.name = kLockedFilm;
             film.streamUrl = seeded.filmUrl;
             film.itemType = QStringLiteral("MOVIE");
             return downloaded([&] { requester.downloadMovie(film, std::nullopt); });
         }},
        {QStringLiteral("download the episode"), [&] { return downloaded([&] { requester.downloadEpisode(episode, 1, series); }); }},
        {QStringLiteral("download the season"),
         [&] { return downloaded([&] { requester.downloadSeason({episode}, 1, series, QStringLiteral("Season 1")); }); }},
    };
    int asked = 0;
    QMetaObject::Connection answer = answerPins(QString(), &asked);
    // Four page actions and three transfers make seven dialogs in all. The count is taken around
    // each action, so one that asks twice or not at all is named in the failure.
    for (const TitleAction &action : pages + transfers) {
        const int before = asked;
        EXPECT_FALSE(action.run()) << action.name.toStdString() << " went on without the PIN";
        EXPECT_EQ(asked, before + 1) << action.name.toStdString() << " asks the PIN where it starts";
    }
    // This is the page created in the dismissed round: it must not have kept the title it was
    // about to show.
    EXPECT_TRUE(filmPages.front()->title().isEmpty()) << "the locked page shows nothing of the film";
    QObject::disconnect(answer);

    // The PIN typed for the first opens the rest for the session; a page let through plays its trailer.
    answer = answerPins(kPin, &asked);
    const auto answered = qScopeGuard([&answer] { QObject::disconnect(answer); });
    // Four actions follow and must add a single dialog: if this is 7, the count stays at 8 to the
    // end of the test, trailer included.
    const int beforePin = asked;
    for (const TitleAction &action : pages)
        EXPECT_TRUE(action.run()) << action.name.toStdString();
    EXPECT_EQ(asked, beforePin + 1);
    // Taken from the last page, which was opened with the PIN. The trailer has to be allowed there
    // once, with no further dialog.
    QSignalSpy trailer(filmPages.back().get(), &MovieDetailModel::trailerAllowed);
    filmPages.back()->requestTrailer();
    EXPECT_TRUE(w().waitUntil([&] { return trailer.count() == 1; }));
    EXPECT_EQ(asked, beforePin + 1);
}

// A series whose first entry sits in a plain group and later ones in an adult group is adult as a whole:
// the series tab leaves it out and its episodes ask the PIN before they play.
TEST_F(ParentalLocksGui, ASeriesWithAnEntryInAnAdultGroupIsLockedAsAWhole)
{
    // Serves the playlist from inside the test. It is declared first so that it is still running
    // while the import below fetches the file.
    FakeHttpServer provider;
    // Both entries become one series because they share the name before the season and episode
    // marks. The first stands in a drama group and the second in an adult one, so judging by the
    // first entry alone would miss the lock.
    provider.respond("GET", "/mixed.m3u", 200,
                     "#EXTM3U\n"
                     "#EXTINF:2700 group-title=\"Séries Drama\",Velvet Saga S01E01\nhttp://provider.test/series/saga-101.mkv\n"
                     "#EXTINF:2700 group-title=\"XXX\",Velvet Saga S01E02\nhttp://provider.test/series/saga-102.mkv\n");
    PlaylistRepository &playlists = serviceLocator().get<PlaylistRepository>();
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Mixed");
    add.url = provider.url(QStringLiteral("/mixed.m3u")).toString();
    add.profileId = activeProfileId();
    // Waits for the import to finish. The returned playlist's id is used below to find the episode
    // and at the end to delete the source.
    const Playlist mixed = ::waitFor(playlists.addM3UPlaylist(add));
    // Deleting the playlist is not enough for lists already loaded, so they are refreshed too and
    // the next test does not see this series.
    const auto removed = qScopeGuard([&] {
        ::waitFor(playlists.deletePlaylist(mixed.id));
        invalidateSourceDependents(providerContainer());
    });
    invalidateSourceDependents(providerContainer());
    ProviderContainer &providers = providerContainer();
    ProviderSubscription<SeriesNotifier> series = providers.listen(seriesProvider);
    const Road tab{QStringLiteral("series tab"), [&] {
                       return namesOf(series.holder()->items(), [](const SeriesListItem &item) { return item.row() ? item.row()->name : QString(); });
                   }};
    // The series must be seen before the lock is set, or its absence afterwards would prove
    // nothing. It also shows that the import was read.
    ASSERT_TRUE(shows(tab, QStringLiteral("Velvet Saga"))) << tab.shown().join(u", ").toStdString();

    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, kPin);
    const auto unlocked = qScopeGuard([] { gui::setParentalLock(ParentalControlScope::sensitiveContent, false, kPin); });
    ASSERT_TRUE(w().waitUntil([&] { return sensitiveContentLocked(providers); }));
    // The whole series has to go, including its entry in the plain group; the tab offers no
    // shortened version of it.
    EXPECT_TRUE(w().waitUntil([&] { return showsNone(tab, {QStringLiteral("Velvet Saga")}); }, 20s)) << tab.shown().join(u", ").toStdString();

    // Its first episode, filed under the plain group, asks the PIN before it plays.
    const EpisodesData first = storedRow<EpisodesTable>(
        QStringLiteral("WHERE series_id IN (SELECT id FROM series WHERE playlist_id = ?) AND episode_number = 1"), {mixed.id});
    int asked = 0;
    QSignalSpy pushed(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested);
    const QMetaObject::Connection answer = answerPins(QString(), &asked);
    const auto answered = qScopeGuard([&answer] { QObject::disconnect(answer); });
    PlayerRouteInputs inputs;
    // The episode is handed over without its series, so whatever decides the lock must find the
    // adult entry from the episode alone.
    inputs.channel = titleOfEpisode(first, std::nullopt);
    PlayerNavigator::instance().open(inputs);
    EXPECT_TRUE(w().waitUntil([&] { return asked == 1; })) << "the episode asks the PIN";
    // As with the film earlier, time is left for a push that should not come before the count is
    // read as zero.
    w().settle(300ms);
    EXPECT_EQ(pushed.count(), 0);
}

// Screens open while a lock, a hidden group or a refreshed source changes judge their rows again: the
// remote, grid and phone guides (and the info bar over the remote guide) and a film's page.
TEST_F(ParentalLocksGui, OpenScreensFollowTheLockTheHiddenGroupsAndARefresh)
{
    const Seeded seeded = seedLockedTitles();
    ProviderContainer &providers = providerContainer();
    // The three guides are models built on the live container, without their pages, and stay open
    // through every change below. None is created again, so each has to follow the changes itself.
    TvGuideScreenModel remote(providers);
    EpgGridScreenModel grid(providers);
    EpgPhoneGuideModel phone(providers);
    // The three types are handled through QObject, so the group is set by property name. It is set
    // before they start, so that their first load is already for the adult group.
    for (QObject *guide : std::initializer_list<QObject *>{&remote, &grid, &phone})
        guide->setProperty("group", QStringLiteral("XXX"));
    remote.start();
    grid.start();
    phone.start();
    const auto rowNames = [](QAbstractItemModel *rows, int role) {
        QStringList names;
        for (int row = 0; row < rows->rowCount(); ++row)
            names.append(rows->data(rows->index(row, 0), role).toString());
        return names;
    };
    // The order counts: further down, guides are picked from this list by position, leaving out
    // the info bar at position 1.
    const QList<Road> guides{
        {QStringLiteral("remote-control guide"), [&] { return rowNames(remote.rows(), TvGuideRowsModel::NameRole); }},
        {QStringLiteral("remote-control guide's info bar"), [&] { return QStringList{remote.info().value(QStringLiteral("channel")).toString()}; }},
        {QStringLiteral("grid guide"), [&] { return rowNames(grid.rows(), EpgGridRowsModel::NameRole); }},
        {QStringLiteral("phone guide, its channels without programmes unfolded"),
         [&] {
             // Reading this road also changes it: meeting a folded section unfolds it, and its
             // channels are then listed from the next reading on. The road settles because the
             // callers poll it.
             QStringList names;
             for (const QVariant &item : phone.items()) {
                 const QVariantMap fields = item.toMap();
                 if (fields.value(QStringLiteral("kind")).toString() == u"fold" && !fields.value(QStringLiteral("unfolded")).toBool())
                     phone.toggleFold();
                 names.append(fields.value(QStringLiteral("name")).toString());
             }
             return names;
         }},
    };
    const auto showsLocked = [&](const Road &road) { return shows(road, kLockedChannel); };
    // Each guide has to show the channel first; the test stops otherwise, as the later absences
    // would mean nothing.
    for (const Road &guide : guides)
        ASSERT_TRUE(showsLocked(guide)) << guide.name.toStdString() << ": " << guide.shown().join(u", ").toStdString();
    MovieDetailModel film;
    film.setContainer(&providers);
    film.setMovieId(double(seeded.film));
    film.componentComplete();
    ASSERT_TRUE(w().waitUntil([&] { return film.status() == MovieDetailModel::Loaded; }));
    // Connected before the lock is set, so the signal cannot be missed. Exactly one is expected,
    // as each one closes the page.
    QSignalSpy filmClosed(&film, &MovieDetailModel::lockedOut);

    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, kPin);
    const auto unlocked = qScopeGuard([] { gui::setParentalLock(ParentalControlScope::sensitiveContent, false, kPin); });
    for (const Road &guide : guides)
        EXPECT_TRUE(w().waitUntil([&] { return showsNone(guide, {kLockedChannel}); }, 20s))
            << guide.name.toStdString() << " once locked: " << guide.shown().join(u", ").toStdString();
    EXPECT_TRUE(w().waitUntil([&] { return filmClosed.count() == 1; })) << "the open page of the locked film closes";
    // The open page has to give up what it had already loaded: it turns to Locked and its title
    // becomes empty.
    EXPECT_EQ(film.status(), MovieDetailModel::Locked);
    EXPECT_TRUE(film.title().isEmpty());

    // A source refreshed while the lock holds brings a new adult group: the guide open on it lists none.
    for (QObject *guide : std::initializer_list<QObject *>{&remote, &grid, &phone})
        guide->setProperty("group", QStringLiteral("Adultes +18"));
    const qint64 profileId = activeProfileId();
    auto job = [profileId](DbSession &s) {
        const qint64 playlist = s.scalar(QStringLiteral("SELECT MIN(id) FROM playlists WHERE profile_id = ?"), {profileId}).integer();
        // The seed put no live channel in this group, only a film. The new row is what makes it a
        // channel group, and it arrives while the lock is already on.
        ChannelsCompanion channel = ChannelsCompanion::insert(profileId, playlist, QStringLiteral("Velvet Late"),
                                                              QStringLiteral("http://provider.test/live/velvet-late.ts"));
        channel.group = QStringLiteral("Adultes +18");
        s.insert(channel);
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    // Nothing else is refreshed here: raising the revision is how the open guides learn that the
    // rows in the database have changed.
    PlaylistRowsRevision::bump();
    // The info bar is left out; the remote, grid and phone guides are the three that list rows.
    const QList<Road> refreshed{guides.at(0), guides.at(2), guides.at(3)};
    for (const Road &guide : refreshed)
        EXPECT_TRUE(w().waitUntil([&] { return showsNone(guide, {QStringLiteral("Velvet Late")}); }, 20s))
            << guide.name.toStdString() << " after the refresh: " << guide.shown().join(u", ").toStdString();

    // Open again for the session, then the group hidden by the user: the open guides follow both.
    for (QObject *guide : std::initializer_list<QObject *>{&remote, &grid, &phone})
        guide->setProperty("group", QStringLiteral("XXX"));
    int asked = 0;
    const QMetaObject::Connection answer = answerPins(kPin, &asked);
    const auto answered = qScopeGuard([&answer] { QObject::disconnect(answer); });
    // Access is asked for once for the session and not for each guide; the guides are then
    // expected to bring the channel back on their own.
    ASSERT_TRUE(::waitFor(requestSensitiveContentAccess(providers, nullptr)));
    for (const Road &guide : guides)
        EXPECT_TRUE(showsLocked(guide)) << guide.name.toStdString() << " opened: " << guide.shown().join(u", ").toStdString();
    // Groups in the first list are hidden, and nothing is in the second. Access is still open for
    // the session, so the channel can now vanish only through the user's own choice.
    HiddenCategoriesNotifier *hidden = providers.read(hiddenLiveTvCategoriesProvider)->notifier();
    ::waitFor(hidden->applyVisibility({QStringLiteral("XXX")}, {}));
    const auto shownAgain = qScopeGuard([&providers] { ::waitFor(providers.read(hiddenLiveTvCategoriesProvider)->notifier()->showAllCategories()); });
    // The two rules hold side by side: a PIN opens the parental lock but does not bring back a
    // group that the user has hidden.
    for (const Road &guide : guides)
        EXPECT_TRUE(w().waitUntil([&] { return showsNone(guide, {kLockedChannel}); }, 20s))
            << guide.name.toStdString() << " with the group hidden: " << guide.shown().join(u", ").toStdString();
}

// By keys: a locked film's page reached by a link asks the PIN before it shows anything, and Back there
// leaves no page; the PIN shows it.
TEST_F(ParentalLocksGui, ALockedFilmsPageReachedByALinkShowsOnlyOnceThePinIsTyped)
{
    const Seeded seeded = seedLockedTitles();
    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, kPin);
    const auto unlocked = qScopeGuard([] { gui::setParentalLock(ParentalControlScope::sensitiveContent, false, kPin); });
    ASSERT_TRUE(w().waitUntil([] { return sensitiveContentLocked(providerContainer()); }));
    QQuickItem *layout = w().find(QStringLiteral("mainLayout"));
    ASSERT_NE(layout, nullptr);
    // Follows the link by invoking the layout's entry point by name. Invocation by name needs
    // matching argument types, hence the id as a double and the title as a string.
    const auto follow = [&] {
        QMetaObject::invokeMethod(layout, "openMovieDetailRequested", Q_ARG(double, double(seeded.film)), Q_ARG(QString, kLockedFilm));
    };
    // Gives an empty string when there is no page or no model as well as when the page shows no
    // title, so before the PIN any of these is accepted.
    const auto pageTitle = [] {
        QQuickItem *page = w().find(QStringLiteral("movieDetailScreen"));
        auto *model = page ? page->property("model").value<MovieDetailModel *>() : nullptr;
        return model ? model->title() : QString();
    };

    follow();
    ASSERT_TRUE(w().waitUntil([] { return w().focusedName() == QLatin1String("profile-pin-input"); })) << w().focusedName().toStdString();
    EXPECT_FALSE(pageTitle().contains(kLockedWord)) << "nothing of the film before the PIN";
    w().settle(300ms);
    w().shot(QStringLiteral("parental-film-link-pin"));
    // Escape plays the part of Back. The page has to leave the tree altogether and not stay behind
    // the closed dialog.
    w().press(Qt::Key_Escape);
    ASSERT_TRUE(w().waitUntil([] { return w().find(QStringLiteral("movieDetailScreen")) == nullptr; })) << "Back leaves no page";
    w().settle(300ms);
    w().shot(QStringLiteral("parental-film-link-dismissed"));

    // The same link is followed a second time: a dismissed dialog is not remembered as an answer,
    // so the PIN is asked again.
    follow();
    ASSERT_TRUE(w().waitUntil([] { return w().focusedName() == QLatin1String("profile-pin-input"); })) << w().focusedName().toStdString();
    w().type(kPin);
    ASSERT_TRUE(w().waitUntil([&] { return pageTitle().contains(kLockedWord); })) << "the PIN shows the page";
    w().settle(500ms);
    w().shot(QStringLiteral("parental-film-link-opened"));
    // The page is closed and the home tab reached again, so the next test finds the player where
    // it expects it.
    w().press(Qt::Key_Escape);
    ASSERT_TRUE(w().waitUntil([] { return w().find(QStringLiteral("movieDetailScreen")) == nullptr; }));
    ASSERT_TRUE(gui::backToHomeTab(w()));
}

// By keys: with a lock on under a PIN, Switch profile, Add profile, a name and Return ask for that PIN;
// Back there makes no profile and enters none.
TEST_F(ParentalLocksGui, MakingAProfileWhileALockIsOnAsksItsPinByKeys)
{
    // Only the settings are locked here, and that is enough: making a profile asks for the PIN
    // although it is not itself one of the locked sections.
    gui::setParentalLock(ParentalControlScope::settings, true, kPin);
    const auto unlocked = qScopeGuard([] { gui::setParentalLock(ParentalControlScope::settings, false, kPin); });
    const auto sessionActive = [] { return providerContainer().read(isProfileSessionActiveProvider)->value().toBool(); };
    const auto focusedOn = [](const QString &name) { return w().waitUntil([&] { return w().focusedName() == name; }, 20s); };
    ASSERT_TRUE(gui::openFromMySpace(w(), QStringLiteral("switchProfile")));
    // Both are required: the session has ended and the selector is there. A key pressed earlier
    // could still go to the page being left.
    ASSERT_TRUE(w().waitUntil([&] { return !sessionActive() && w().find(QStringLiteral("profile-selector")); }));
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-card-Demo"))) << w().focusedName().toStdString();
    // How many cards stand before the add card depends on the account, so the key is repeated
    // until it has focus, at most four times.
    for (int presses = 0; presses < 4 && w().focusedName() != QLatin1String("profile-add-card"); ++presses)
        w().press(Qt::Key_Right);
    ASSERT_EQ(w().focusedName(), QStringLiteral("profile-add-card"));
    w().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("dialog_name-input")));
    w().type(QStringLiteral("Free"));
    // Return in the name field submits the dialog, which is the step that must stop at the PIN.
    w().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << "a new profile asks the lock's PIN: " << w().focusedName().toStdString();
    w().settle(300ms);
    w().shot(QStringLiteral("parental-new-profile-pin"));
    w().press(Qt::Key_Escape);
    ASSERT_TRUE(w().waitUntil([] { return w().focusedName() != QLatin1String("profile-pin-input"); }));
    // The profiles are read from the repository and not from the cards, so a profile that was
    // stored without being shown would be found too.
    const QString account = providerContainer().read(authProvider())->state().user()->id;
    const std::vector<Profile> profiles = ::waitFor(serviceLocator().get<ProfileRepository>().getProfilesForUserId(account));
    EXPECT_TRUE(std::none_of(profiles.begin(), profiles.end(), [](const Profile &row) { return row.name == u"Free"; })) << "no profile made";
    EXPECT_FALSE(sessionActive()) << "none entered";
    w().shot(QStringLiteral("parental-new-profile-refused"));

    // Cancel, and back into the profile with its card.
    for (int presses = 0; presses < 6 && w().focusedName() != QLatin1String("dialog_cancel"); ++presses)
        w().press(Qt::Key_Tab);
    // Closing the PIN dialog returns to the name dialog, which is still open. Its cancel button
    // must have the focus before Return, or the name could be submitted again.
    ASSERT_EQ(w().focusedName(), QStringLiteral("dialog_cancel"));
    w().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-add-card"))) << w().focusedName().toStdString();
    // The way back mirrors the way there: Left until the Demo card has focus, with the same limit
    // of four presses.
    for (int presses = 0; presses < 4 && w().focusedName() != QLatin1String("profile-card-Demo"); ++presses)
        w().press(Qt::Key_Left);
    ASSERT_EQ(w().focusedName(), QStringLiteral("profile-card-Demo"));
    w().press(Qt::Key_Return);
    // The test ends as it began, in the Demo profile with the home page open and its tab focused;
    // the guard turns the lock off after that.
    ASSERT_TRUE(w().waitUntil(sessionActive));
    ASSERT_TRUE(gui::waitForOpenHome(w()));
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab"))) << w().focusedName().toStdString();
}
