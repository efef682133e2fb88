// The favourites and history views of the Live TV screen over the real favourites and watch-history
// stores on a database file: what each view lists, adding and removing a favourite with the notice of
// each direction (a failed write too), what a long press asks for in each view, removing a channel from
// the history, clearing it (a failed clear keeps it), and the recently watched strip.
#include "core/l10n/app_texts.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/history/data/history_repository.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/route/player_route_arguments.h"
#include "features/tv/data/history_recent_channels.h"
#include "features/tv/presentation/live_tv_screen_model.h"

#include "features/tv/presentation/live_tv_screen_model_rows.h"
#include "features/tv/providers/live_tv_providers_fixture.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// Wraps an object owned elsewhere for the service locator, which wants shared pointers. The
// deleter does nothing, so the object must outlive its use through the pointer.
template <typename T> std::shared_ptr<T> borrowed(T &object)
{
    return std::shared_ptr<T>(&object, [](T *) {});
}

// Sets up four listed channels over real stores, with helpers that add favourites and watch
// records the way the tests need them. The tests name channels, and `ids` turns a name into the id
// the database gave it.
class SavedChannelViewsTest : public LiveTvProvidersTest {
protected:
    SavedChannelViewsTest()
    {
        // The stores are registered before the model starts, so that its first reads already find
        // them. One favourites object serves under two types, so a change made through the
        // repository is seen by whoever reads the favourite channels.
        serviceLocator().registerSingleton<HistoryRepository>(borrowed(watchHistory));
        serviceLocator().registerSingleton<FavoritesRepository>(borrowed(favorites));
        serviceLocator().registerSingleton<FavoriteChannelsReader>(
            std::shared_ptr<FavoriteChannelsReader>(borrowed(favorites)));
        history.stored = &recentIds;
        const qint64 playlist = addPlaylist();
        addLiveRows(playlist, {{"News 1", "News"}, {"News 2", "News"}, {"News 3", "News"}, {"Sport 1", "Sport"}});
        enter(profileId);
        model.start();
        // The ids can be collected only once the rows are listed, because they are taken from the
        // model's rows and not from the insert.
        EXPECT_TRUE(waitUntilListed(4));
        for (const AggregatedChannel &row : model.channels()->rows())
            ids.insert(row.name, row.firstChannelId);
    }
    // The locator still holds pointers to members of this fixture. It is emptied in the destructor
    // body, which runs before the members are destroyed, so no registration outlives its object.
    ~SavedChannelViewsTest() override { ::waitFor(serviceLocator().reset()); }

    QString profile() const { return QString::number(profileId); }
    void favourite(const QString &name)
    {
        ::waitFor(favorites.addFavorite(QString::number(ids.value(name)), name, QStringLiteral("CHANNEL"), profile()));
        // Moving the clock gives each favourite its own time; two with the same time would leave
        // the newest-first order undecided.
        clock.advance(1s);
    }
    // As the player records a channel and, left, has the recently watched channels read again.
    void watch(const QString &name)
    {
        HistoryProgressWrite write;
        write.itemId = QString::number(ids.value(name));
        write.itemName = name;
        write.itemType = QStringLiteral("CHANNEL");
        write.profileId = profile();
        write.durationSeconds = 0;
        ::waitFor(watchHistory.saveProgress(write));
        // Each record gets a later time than the one before, which the last-watched-first order
        // depends on.
        clock.advance(1s);
        container->invalidate(recentlyViewedChannelsProvider);
    }
    void show(const QString &group) { container->read(selectedLiveTvGroupProvider)->setValue(group); }
    bool waitUntilListed(int count) { return LiveTvScreenModelRows::waitForCount(model, count); }
    QStringList listed() { return LiveTvScreenModelRows::names(model); }
    // Every write to the table fails from now on, as a full or locked disk would make it.
    void failWritesTo(const QString &table)
    {
        // One trigger per kind of write aborts the statement, so the table stays as it was and the
        // caller gets an error. Reads still work, which lets a test count what is left. The
        // triggers stay in the database, so rows a test needs must be written before this is
        // called.
        auto job = [table](DbSession &s) {
            for (const char *event : {"INSERT", "DELETE", "UPDATE"})
                s.execute(QStringLiteral(
                              "CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                              .arg(table, QLatin1String(event)));
        };
        ::waitFor(db->write(std::move(job)));
    }
    // Counts in the store itself and not in the model's list, so a list that was merely emptied on
    // screen is not taken for a cleared history. At most 50 are counted, far above the four
    // channels here.
    int historyRows() { return static_cast<int>(::waitFor(watchHistory.getRecentChannels(profile(), 50)).size()); }

    // Members are built in the order they are declared, so the watch history must stand before
    // `recentIds`, which refers to it. All of them exist before the constructor body registers the
    // stores and starts the model.
    HistoryRepository watchHistory{
        HistoryRepository::Dependencies{.db = *db, .preferences = preferences, .clock = clock}};
    HistoryRecentChannels recentIds{watchHistory};
    FavoritesRepository favorites{*db, clock};
    LiveTvScreenModel model{*container};
    QHash<QString, qint64> ids;
};

} // namespace

TEST_F(SavedChannelViewsTest, TheFavouritesViewListsTheFavouriteChannelsAndFollowsEveryChange)
{
    // News 2 is added first and Sport 1 a second later, so Sport 1 must be listed first.
    favourite(QStringLiteral("News 2"));
    favourite(QStringLiteral("Sport 1"));
    show(kLiveTvFavoritesGroup);
    ASSERT_TRUE(waitUntilListed(2));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Sport 1"), QStringLiteral("News 2")})) << "newest first";
    EXPECT_EQ(model.view(), QStringLiteral("favorites"));
    EXPECT_FALSE(model.hidingOffered());
    // The expected text comes from the same table the app uses, so the check holds in whatever
    // language is active.
    EXPECT_EQ(model.channelCountText(), AppTexts::instance().table().liveTvChannelCount(2));
    const AggregatedChannel first = model.channels()->rows().constFirst();
    EXPECT_TRUE(first.isFavorite);
    // A favourite is listed as the single channel that was saved, with exactly one variant
    // carrying that channel's id.
    EXPECT_EQ(first.count, 1);
    ASSERT_EQ(first.variants.size(), 1);
    EXPECT_EQ(first.variants.constFirst().id, ids.value(QStringLiteral("Sport 1")));

    // The spy is attached after the favourites were added, so it counts only the notice of the
    // removal. Argument 0 of a notice is its kind and argument 1 its text.
    QSignalSpy notices(&model, &LiveTvScreenModel::noticeRequested);
    ::waitFor(model.toggleRowFavoriteNow(0));
    ASSERT_TRUE(waitUntilListed(1));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("News 2")});
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(1).toString(), AppTexts::instance().table().removedFromFavorites());
    // The store is asked as well, since a row could leave the list without the favourite being
    // deleted.
    EXPECT_FALSE(::waitFor(favorites.isFavorite(QString::number(ids.value(QStringLiteral("Sport 1"))),
                                                QStringLiteral("CHANNEL"), profile())));
}

TEST_F(SavedChannelViewsTest, AFailedFavouriteChangeTellsTheDirectionThatWasTriedAndChangesNothing)
{
    favourite(QStringLiteral("News 1"));
    // The favourite must be saved first, because from here on no write to the table succeeds.
    failWritesTo(QStringLiteral("favorites"));
    const AppLocalizations &texts = AppTexts::instance().table();
    const struct {
        int row;
        // Row 0 is News 1, already a favourite, so toggling it tries a removal; row 1 is News 2,
        // so toggling it tries an addition. The error text has to match the direction tried.
        QString notice;
    } cases[] = {{0, texts.errorRemovingFromFavorites()}, {1, texts.errorAddingToFavorites()}};
    for (const auto &c : cases) {
        // A new spy for each case keeps the notice of the first attempt out of the second count.
        QSignalSpy notices(&model, &LiveTvScreenModel::noticeRequested);
        ::waitFor(model.toggleRowFavoriteNow(c.row));
        ASSERT_EQ(notices.size(), 1) << c.row;
        EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("error"));
        EXPECT_EQ(notices.at(0).at(1).toString(), c.notice);
    }
    // Still one: the failed removal left News 1 in place and the failed addition stored nothing.
    EXPECT_EQ(::waitFor(favorites.getFavoriteChannels(profile())).size(), 1);
}

TEST_F(SavedChannelViewsTest, ALongPressAsksForWhatTheViewOffers)
{
    // The same channel is a favourite and in the history, so row 0 is News 1 in each of the three
    // views that follow.
    favourite(QStringLiteral("News 1"));
    watch(QStringLiteral("News 1"));
    // All three signals are watched from the start, so each step can also show that the other two
    // kinds of request were not sent.
    QSignalSpy menus(&model, &LiveTvScreenModel::rowActionsRequested);
    QSignalSpy confirmations(&model, &LiveTvScreenModel::favoriteRemovalConfirmationRequested);
    QSignalSpy historyMenus(&model, &LiveTvScreenModel::historyActionsRequested);

    // A group page: the menu, with hiding offered and the favourite state read.
    ::waitFor(model.longPressRowNow(0));
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.at(0).at(1).toString(), QStringLiteral("News 1"));
    EXPECT_TRUE(menus.at(0).at(2).toBool()) << "a favourite";
    EXPECT_TRUE(menus.at(0).at(4).toBool()) << "hiding offered";

    // The favourites view, no replay: the removal is asked for first.
    show(kLiveTvFavoritesGroup);
    ASSERT_TRUE(waitUntilListed(1));
    ::waitFor(model.longPressRowNow(0));
    ASSERT_EQ(confirmations.size(), 1);
    // The count is unchanged from the group page, so the confirmation came in place of the menu
    // and not along with it.
    EXPECT_EQ(menus.size(), 1);

    // The history view: its own menu.
    show(kLiveTvHistoryGroup);
    ASSERT_TRUE(waitUntilListed(1));
    ::waitFor(model.longPressRowNow(0));
    ASSERT_EQ(historyMenus.size(), 1);
    EXPECT_EQ(historyMenus.at(0).at(1).toString(), QStringLiteral("News 1"));
    EXPECT_EQ(menus.size(), 1);
    EXPECT_EQ(confirmations.size(), 1);
}

TEST_F(SavedChannelViewsTest, TheHistoryViewListsWhatWasWatchedLastAndClearsItAfterwards)
{
    // The order watched is News 3, Sport 1, News 1, and the view must list it the other way round.
    watch(QStringLiteral("News 3"));
    watch(QStringLiteral("Sport 1"));
    watch(QStringLiteral("News 1"));
    show(kLiveTvHistoryGroup);
    ASSERT_TRUE(waitUntilListed(3));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("News 1"), QStringLiteral("Sport 1"), QStringLiteral("News 3")}));

    // One channel leaves the history, found under the id its row is listed with.
    model.removeRowFromHistory(1);
    ASSERT_TRUE(waitUntilListed(2));
    // Row 1 was Sport 1, so the two around it remain in their order.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("News 1"), QStringLiteral("News 3")}));

    // Focusing a row selects its channel. The test needs a selection here, or the later check that
    // clearing drops it would pass without proving anything.
    model.rowFocused(0);
    ASSERT_TRUE(container->read(selectedChannelProvider)->hasChannel());
    QSignalSpy notices(&model, &LiveTvScreenModel::noticeRequested);
    QSignalSpy clearing(&model, &LiveTvScreenModel::clearingHistoryChanged);
    ::waitFor(model.clearChannelHistoryNow());
    ASSERT_TRUE(waitUntilListed(0));
    EXPECT_EQ(historyRows(), 0);
    // The selected channel goes with the history, and so does the record of where its programmes
    // come from; neither may be left pointing at a row that is no longer listed.
    EXPECT_FALSE(container->read(selectedChannelProvider)->hasChannel());
    EXPECT_FALSE(container->read(selectedChannelProgrammeSourceProvider)->value().has_value());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(1).toString(), AppTexts::instance().table().channelHistoryCleared());
    EXPECT_EQ(clearing.size(), 2) << "set while it ran, cleared after";
    EXPECT_FALSE(model.clearingHistory());
}

TEST_F(SavedChannelViewsTest, AFailedClearKeepsTheHistoryAndSaysSo)
{
    watch(QStringLiteral("News 2"));
    show(kLiveTvHistoryGroup);
    ASSERT_TRUE(waitUntilListed(1));
    // Set after the channel was watched, since recording it writes to this same table.
    failWritesTo(QStringLiteral("playback_progress"));
    QSignalSpy notices(&model, &LiveTvScreenModel::noticeRequested);
    ::waitFor(model.clearChannelHistoryNow());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("error"));
    EXPECT_EQ(notices.at(0).at(1).toString(), AppTexts::instance().table().clearChannelHistoryError());
    // The store and the list are both checked: the abort left the record in place, and the model
    // must not have emptied its rows ahead of the failed write.
    EXPECT_EQ(historyRows(), 1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("News 2")});
    EXPECT_FALSE(model.clearingHistory()) << "the button is active again";
}

TEST_F(SavedChannelViewsTest, TheStripHoldsTheRecentlyWatchedChannelsUnlessSearchingAndOpensThePlayerOnThem)
{
    // Four watches of three channels. News 2 counts by its later time, so the strip reads News 1,
    // News 2, Sport 1.
    for (const char *name : {"News 2", "Sport 1", "News 2", "News 1"})
        watch(QString::fromLatin1(name));
    LiveChannelListModel &strip = *model.recentChannels();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !strip.loading() && strip.count() == 3; }, 30000));
    EXPECT_EQ(strip.rows().at(0).name, QStringLiteral("News 1"));
    EXPECT_EQ(strip.rows().at(1).name, QStringLiteral("News 2")) << "watched again, one tile";

    std::optional<PlayerRouteInputs> opened;
    QObject receiver;
    // The navigator is shared by the whole process, so the connection is tied to a local receiver
    // and ends with the test. The inputs are copied out inside the slot, so the checks do not rely
    // on the arguments object staying alive.
    QObject::connect(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested, &receiver,
                     [&opened](PlayerRouteArguments *arguments) { opened = arguments->inputs(); });
    model.openRecent(1);
    // Checked without waiting, so the route has to be requested within the call to `openRecent`.
    ASSERT_TRUE(opened);
    // The index counts within the strip, and the strip is passed along as the channel list, so
    // position 1 is News 2 in both.
    EXPECT_EQ(opened->initialIndex, 1);
    EXPECT_EQ(opened->aggregatedChannel->name, strip.rows().at(1).name);
    ASSERT_EQ(opened->channels->size(), 3) << "zapping runs through the strip";

    model.setSearchText(QStringLiteral("News"));
    EXPECT_EQ(strip.count(), 0) << "no strip while searching";
}

// Targets are numbered as the rows stand before the removal: of three rows, removing 1 gives 2,
// and removing the last, 2, gives 1. A single row leaves nothing to focus, shown as -1.
TEST(LiveTvRemovalFocus, TheFocusGoesToTheNextRowElseThePreviousElseNowhere)
{
    const struct {
        int rows;
        int removed;
        int target;
    } cases[] = {{3, 1, 2}, {3, 0, 1}, {3, 2, 1}, {1, 0, -1}};
    for (const auto &c : cases) {
        FakeClock clock;
        // The rows are handed straight to the list and the model is never started, so this rule is
        // tested without a database or the fixture.
        ProviderContainer container(clock);
        LiveTvScreenModel model(container);
        QList<AggregatedChannel> rows;
        for (int n = 0; n < c.rows; ++n) {
            AggregatedChannel row;
            // Ids start at 1, so each row has a distinct id above zero.
            row.firstChannelId = n + 1;
            rows.append(row);
        }
        model.channels()->showRows(rows, false, false);
        EXPECT_EQ(model.removalFocusRow(c.removed), c.target) << c.rows << " rows, removing " << c.removed;
    }
}
