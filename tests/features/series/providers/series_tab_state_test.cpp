// The series tab's state over a real database: the category list from the sources or a published
// catalogue, selections kept and dropped, the sort orders, the search debounce, paging with hidden
// categories, and a search that lists each series once.
#include "features/series/providers/series_tab_providers_fixture.h"

#include "core/models/channel_sort_option.h"
#include "domain/movies/movie_category_rules.h"
#include "domain/series/series_tab_rules.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "features/profile/presentation/profile_pin_prompt.h"
#include "features/profile/providers/parental_control_providers.h"

using namespace std::chrono_literals;

// `groups()` keeps waiting until the computation it awaited is still the holder's current one, so
// each check here reads the list after the last order or hidden-category change and not a half-way
// state.
TEST_F(SeriesTabProvidersTest, LocalCategoriesLeaveHiddenOnesOutFollowTheSavedOrderAndKeepTheVirtualSelections)
{
    const qint64 playlist = addPlaylist();
    addSeries(playlist, {{QStringLiteral("Lost"), QStringLiteral("Drama")},
                         {QStringLiteral("Bluey"), QStringLiteral("Kids")},
                         {QStringLiteral("Fargo"), QStringLiteral("Crime")}});
    enter(profileId);
    // With no saved order the categories come in the order their series were added; sorted by
    // name, "Crime" would be first.
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Drama"), QStringLiteral("Kids"), QStringLiteral("Crime")}));

    ::waitFor(orders->saveCategoryOrders(QStringLiteral("SERIES"), {{QStringLiteral("Crime"), 0}, {QStringLiteral("Drama"), 1}}, profileId));
    toggleHidden(QStringLiteral("Kids"));
    // Saved places 0 and 1 put "Crime" before "Drama". "Kids" has no saved place, but it is
    // missing because it was hidden, not because of that.
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Crime"), QStringLiteral("Drama")}));

    struct Case {
        QVariant selected;
        QVariant afterRecompute;
    };
    // The two virtual groups are never in the category list yet must survive a recompute, as must
    // the real "Crime". "Gone" is no category, so its selection falls back to the null value that
    // means all series.
    for (const Case &c : {Case{kMoviesFavoritesGroup, kMoviesFavoritesGroup}, Case{kMoviesWatchedGroup, kMoviesWatchedGroup},
                          Case{QStringLiteral("Crime"), QStringLiteral("Crime")}, Case{QStringLiteral("Gone"), QVariant()}}) {
        SCOPED_TRACE(c.selected.toString().toStdString());
        set(selectedSeriesGroupProvider, c.selected);
        // The recompute only starts the work; `groups()` on the next line waits for it, and the
        // selection may be compared only after that.
        container->read(seriesGroupsProvider)->recompute();
        groups();
        EXPECT_EQ(container->read(selectedSeriesGroupProvider)->value(), c.afterRecompute);
    }
    // "My list" and "Watched" have pages of their own: the paged list is empty.
    set(selectedSeriesGroupProvider, kMoviesWatchedGroup);
    EXPECT_EQ(series().itemCount(), 0);
}

TEST_F(SeriesTabProvidersTest, AFailingOrUnavailableCatalogueLeavesTheLocalCategories)
{
    const qint64 m3u = addPlaylist();
    addSeries(m3u, {{QStringLiteral("Lost"), QStringLiteral("Drama")}, {QStringLiteral("Bluey"), QStringLiteral("Kids")}});
    // "Anime" exists only in the catalogue, so its absence below proves that the list came from
    // the local rows. "Drama" is in both and would prove nothing.
    catalogue.groups = {QStringLiteral("Anime"), QStringLiteral("Drama")};
    catalogue.fails = true;
    enter(profileId);
    useCatalogue();
    // The subscription is held for the whole test, so the category list is followed while the test
    // waits for the catalogue to be asked.
    const auto followed = container->listen(seriesGroupsProvider);
    // Without this wait the local categories could be compared before the catalogue was tried at
    // all, and the failure path would go untested.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !catalogue.asked.isEmpty(); }, 10000));
    EXPECT_EQ(catalogue.asked.value(0), QStringLiteral("bp-1"));
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Drama"), QStringLiteral("Kids")}));

    // The failure is switched off first, so that only `available` being false can keep "Anime" out
    // of the second result.
    catalogue.fails = false;
    catalogue.available = false;
    container->read(seriesGroupsProvider)->recompute();
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Drama"), QStringLiteral("Kids")}));
}

TEST_F(SeriesTabProvidersTest, EachSortOrdersTheSeriesOfAllCategories)
{
    const qint64 playlist = addPlaylist();
    addSeries(playlist, {{QStringLiteral("Fargo"), QStringLiteral("Crime"), 8.9, QStringLiteral("2014-04-15")},
                         {QStringLiteral("Dark"), QStringLiteral("Drama"), 8.7, QStringLiteral("2017-12-01")},
                         {QStringLiteral("Bluey"), QStringLiteral("Kids"), 9.3, QStringLiteral("2018-10-01")}});
    enter(profileId);
    groups();
    struct Case {
        ChannelSortOption sort;
        QStringList names;
    };
    // The rows are stored as Fargo, Dark, Bluey, which is the original order. Rating runs from the
    // highest (9.3, 8.9, 8.7) and release date from the newest (2018, 2017, 2014). The four
    // expected orders all differ, so a sort that was ignored would show.
    for (const Case &c : {Case{ChannelSortOption::original, {QStringLiteral("Fargo"), QStringLiteral("Dark"), QStringLiteral("Bluey")}},
                          Case{ChannelSortOption::alphabetical, {QStringLiteral("Bluey"), QStringLiteral("Dark"), QStringLiteral("Fargo")}},
                          Case{ChannelSortOption::rating, {QStringLiteral("Bluey"), QStringLiteral("Fargo"), QStringLiteral("Dark")}},
                          Case{ChannelSortOption::releaseDate, {QStringLiteral("Bluey"), QStringLiteral("Dark"), QStringLiteral("Fargo")}}}) {
        SCOPED_TRACE(channelSortOptionName(c.sort).toStdString());
        set(seriesSortProvider, int(c.sort));
        // The sort change queues its reload for the end of the turn; `series()` processes events
        // and then waits for the page, so the names belong to the new order.
        series();
        EXPECT_EQ(names(), c.names);
    }
}

TEST_F(SeriesTabProvidersTest, FilterChangesInOneTurnReloadOnceAndTypingReloadsAfterTheLastKeystroke)
{
    const qint64 playlist = addPlaylist();
    addSeries(playlist, {{QStringLiteral("Lost"), QStringLiteral("Drama")},
                         {QStringLiteral("Lost Girl"), QStringLiteral("Drama")},
                         {QStringLiteral("Fargo"), QStringLiteral("Crime")}});
    enter(profileId);
    groups();
    SeriesNotifier &list = series();
    int reloads = 0;
    bool wasLoading = list.isLoading();
    // One load can emit several state changes. Only the step from not loading to loading counts,
    // which is why the previous state is kept and starts from the list's present one.
    QObject::connect(&list, &PaginatedNotifierBase::stateChanged, &list, [&] {
        if (list.isLoading() && !wasLoading)
            ++reloads;
        wasLoading = list.isLoading();
    });

    set(seriesSortProvider, int(ChannelSortOption::alphabetical));
    set(selectedSeriesGroupProvider, QStringLiteral("Drama"));
    settle();
    // Sort and category changed without the event loop running in between, so both share one
    // reload. Two reloads would mean that each filter starts its own.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Lost"), QStringLiteral("Lost Girl")}));

    set(selectedSeriesGroupProvider, QVariant());
    // Clearing the category causes a reload too; it has to finish before the counter returns to
    // zero, or it would be counted with the typing.
    settle();
    reloads = 0;
    for (const QString &typed : {QStringLiteral("f"), QStringLiteral("fa"), QStringLiteral("far")}) {
        set(seriesSearchQueryProvider, typed);
        clock.advance(100ms);
        QCoreApplication::processEvents();
    }
    // By now 300 ms have passed since "f" but only 100 ms since "far". A delay counted from the
    // first keystroke would already have reloaded.
    EXPECT_EQ(reloads, 0);
    // These 200 ms bring the time since the last keystroke to 300 ms, where the search starts.
    clock.advance(200ms);
    settle();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("Fargo")});

    // A trailing space changes nothing; clearing the text reloads at once.
    set(seriesSearchQueryProvider, QStringLiteral("far "));
    QCoreApplication::processEvents();
    EXPECT_EQ(reloads, 1);
    set(seriesSearchQueryProvider, QString());
    settle();
    // The clock was not moved after the text was cleared, so this reload did not go through the
    // search delay.
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(names().size(), 3);
}

TEST_F(SeriesTabProvidersTest, HidingTheSelectedCategoryShowsAllSeriesAndHasMoreIsCountedBeforeHiddenRowsLeave)
{
    const qint64 playlist = addPlaylist();
    addSeries(playlist, numbered(QStringLiteral("Drama"), 40));
    addSeries(playlist, numbered(QStringLiteral("Horror"), 30));
    enter(profileId);
    groups();
    // 40 and 30 series are stored; the first page holds 30 of them while the total already counts
    // all 70.
    EXPECT_EQ(series().itemCount(), 30);
    EXPECT_EQ(series().totalCount(), 70);

    set(selectedSeriesGroupProvider, QStringLiteral("Horror"));
    settle();
    toggleHidden(QStringLiteral("Horror"));
    // Checked before `settle()`: the selection must be gone as soon as the toggle has finished,
    // not only after the list has reloaded.
    EXPECT_FALSE(selectedSeriesGroup(*container).has_value());
    settle();
    SeriesNotifier &list = series();
    // The selection is now all series, less the 30 hidden "Horror" rows: 70 - 30 = 40. The first
    // page shows 30 of those, and the next adds the last 10.
    EXPECT_EQ(list.totalCount(), 40);
    EXPECT_TRUE(list.hasMore());
    list.loadMore();
    settle();
    EXPECT_EQ(list.itemCount(), 40);
    EXPECT_FALSE(list.hasMore());
    for (const SeriesListItem &item : list.items())
        EXPECT_EQ(item.row()->groupTitle, QStringLiteral("Drama"));

    // A hidden name written in another case leaves search pages too; the page of rows was full, so more
    // may follow.
    toggleHidden(QStringLiteral("Horror"));
    // The toggle above made "Horror" visible again; this one hides it under a name with other case
    // and outer spaces, which must still match the stored group "HORROR" of the next series.
    toggleHidden(QStringLiteral(" horror "));
    addSeries(playlist, {{QStringLiteral("Drama Horror 1"), QStringLiteral("HORROR")}});
    set(seriesSearchQueryProvider, QStringLiteral("drama"));
    clock.advance(300ms);
    settle();
    // The search matches 41 rows: 40 of "Drama" and the hidden one. A page takes 30 rows before
    // the hidden one is removed, so it shows 29 or 30 depending on where that row falls.
    EXPECT_GE(series().itemCount(), 29);
    EXPECT_TRUE(series().hasMore());
    series().loadMore();
    settle();
    EXPECT_EQ(series().itemCount(), 40);
    EXPECT_FALSE(names().contains(QStringLiteral("Drama Horror 1")));
}

namespace {

// Stands in for the dialog by comparing `typed` with the PIN it is handed, so the test decides
// between a right and a wrong answer without any window.
class AnsweringPrompt final : public ProfilePinPrompt {
public:
    QCoro::Task<bool> showProfilePinDialog(PinOwner, QString expectedPin, QString, QString) override { co_return expectedPin == typed; }
    QString typed;
};

} // namespace

TEST_F(SeriesTabProvidersTest, WhileTheProfileLocksSensitiveContentItsSeriesStayOutUntilTheParentalPinIsGiven)
{
    // The store is a member of the fixture, so the shared pointer has an empty deleter and must
    // not free it. It is registered before the profile is entered and the lock is read.
    serviceLocator().registerSingleton<SecureStore>(std::shared_ptr<SecureStore>(&secureStore, [](SecureStore *) {}));
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("4321"), profileId));
    ParentalControlSettingsService::writeScopeSetting(preferences, profileId, ParentalControlScope::sensitiveContent, true);
    const qint64 playlist = addPlaylist();
    addSeries(playlist, numbered(QStringLiteral("Drama"), 3));
    // "Drama After Dark" has "drama" in its name but lies in a sensitive category. It would turn
    // up in the search below if the lock covered only browsing.
    addSeries(playlist, {{QStringLiteral("Night Shift"), QStringLiteral("XXX")}, {QStringLiteral("Drama After Dark"), QStringLiteral("Adultes +18")}});
    enter(profileId);
    container->read(isProfileSessionActiveProvider)->setValue(true);
    // The list is opened only once the lock is in force; otherwise the first page could be read
    // with the sensitive series still in it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sensitiveContentLocked(*container); }));
    groups();
    const QStringList shown{QStringLiteral("Drama 000"), QStringLiteral("Drama 001"), QStringLiteral("Drama 002")};
    EXPECT_EQ(names(), shown);
    // Five series are stored. The total must leave out the two locked ones as well, or the count
    // would give away that they exist.
    EXPECT_EQ(series().totalCount(), 3);
    set(seriesSearchQueryProvider, QStringLiteral("drama"));
    clock.advance(300ms);
    settle();
    EXPECT_EQ(names(), shown) << "a search finds nothing of a locked category";

    AnsweringPrompt prompt;
    prompt.typed = QStringLiteral("1111");
    EXPECT_FALSE(::waitFor(requestSensitiveContentAccess(*container, &prompt)));
    EXPECT_TRUE(sensitiveContentLocked(*container)) << "a wrong PIN keeps them locked";
    prompt.typed = QStringLiteral("4321");
    EXPECT_TRUE(::waitFor(requestSensitiveContentAccess(*container, &prompt)));
    EXPECT_FALSE(sensitiveContentLocked(*container));
    // The search text is still "drama", so after unlocking only "Drama After Dark" joins the
    // result. "Night Shift" can be expected only when the text has been cleared, and then the
    // total is 3 + 2 = 5.
    settle();
    EXPECT_TRUE(names().contains(QStringLiteral("Drama After Dark")));
    set(seriesSearchQueryProvider, QString());
    settle();
    EXPECT_EQ(series().totalCount(), 5);
    EXPECT_TRUE(names().contains(QStringLiteral("Night Shift")));

    // Choosing another profile and coming back locks them again, and a sensitive category chosen meanwhile is let go.
    set(selectedSeriesGroupProvider, QStringLiteral("XXX"));
    settle();
    // Ending and restarting the session is what cancels the access given by the PIN; the profile
    // and its stored setting stay the same throughout.
    container->read(isProfileSessionActiveProvider)->setValue(false);
    container->read(isProfileSessionActiveProvider)->setValue(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sensitiveContentLocked(*container); }));
    EXPECT_FALSE(selectedSeriesGroup(*container).has_value());
    settle();
    // Letting the locked category go leads back to all series, which here means the three that are
    // not sensitive.
    EXPECT_EQ(names(), shown);

    // The flag off shows every category as before.
    ParentalControlSettingsService::writeScopeSetting(preferences, profileId, ParentalControlScope::sensitiveContent, false);
    // The setting was written straight to the preferences. Changing this trigger is how the
    // running providers are told to read it again.
    container->read(parentalControlRefreshTriggerProvider)->setValue(1);
    settle();
    // No PIN was given since the lock came back, so all five series are visible through the
    // setting alone.
    EXPECT_EQ(series().totalCount(), 5);
}

TEST_F(SeriesTabProvidersTest, ASearchListsEachSeriesOnceOverAllItsPages)
{
    const qint64 playlist = addPlaylist();
    const qint64 other = addPlaylist();
    QList<Show> first = numbered(QStringLiteral("Drama"), 30);
    QList<Show> second = numbered(QStringLiteral("Drama"), 30);
    for (int i = 0; i < 30; ++i) {
        // Entry 0 gets "1000" here and "tv-1000" in the other playlist. Comparing the ids as plain
        // text would list both.
        first[i].tmdbId = QString::number(1000 + i);
        // The same series from another source, its TMDB id written another way.
        second[i].tmdbId = QStringLiteral("tv-%1").arg(1000 + i);
    }
    addSeries(playlist, first);
    addSeries(other, second);
    enter(profileId);
    groups();
    set(seriesSearchQueryProvider, QStringLiteral("drama"));
    clock.advance(300ms);
    series();
    // 60 rows match but only 30 are distinct, so a page may add few series or none. The loop
    // therefore follows `hasMore()` and not the number of names.
    while (series().hasMore()) {
        series().loadMore();
        settle();
    }
    QStringList listed = names();
    EXPECT_EQ(listed.size(), 30);
    // Names repeat only between the two playlists. A size of 30 alone could hide one series listed
    // twice and another missing; 30 distinct names rule that out.
    listed.removeDuplicates();
    EXPECT_EQ(listed.size(), 30);
}

TEST(SeriesTabRulesTest, TmdbIdsCompareAsTheirNumberAndRowsWithoutOneByTheirRowId)
{
    struct Case {
        std::optional<QString> tmdbId;
        QString normalized;
    };
    // Blank text counts as no id. Outer spaces, leading zeros and a prefix are dropped, so " 0042
    // " gives "42". "s1e2" holds two numbers other than zero and stays as it is, while "x00y77"
    // gives "77". Text without digits is only put in lower case.
    for (const Case &c : {Case{std::nullopt, QString()}, Case{QStringLiteral("  "), QString()}, Case{QStringLiteral(" 0042 "), QStringLiteral("42")},
                          Case{QStringLiteral("tv-1399"), QStringLiteral("1399")}, Case{QStringLiteral("s1e2"), QStringLiteral("s1e2")},
                          Case{QStringLiteral("x00y77"), QStringLiteral("77")}, Case{QStringLiteral("ABC"), QStringLiteral("abc")}}) {
        SCOPED_TRACE(c.tmdbId.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(SeriesTabRules::normalizedTmdbId(c.tmdbId), c.normalized);
    }

    SeriesData a;
    a.id = 1;
    a.tmdbId = QStringLiteral("1399");
    SeriesData b = a;
    b.id = 2;
    b.tmdbId = QStringLiteral("tmdb-1399");
    SeriesData c;
    c.id = 3;
    SeriesData d;
    d.id = 4;
    // The set stands for what earlier pages have listed. A row without a TMDB id is known there by
    // "id:" and its row id, so `d` counts as already shown.
    QSet<QString> listed{QStringLiteral("id:4")};
    // `a` enters as "tmdb:1399" and is kept; `b` normalizes to the same key and is dropped; `c` is
    // new as "id:3"; `d` is already in the set. That leaves rows 1 and 3 in their given order.
    const std::vector<SeriesData> kept = SeriesTabRules::withoutRepeats({a, b, c, d}, listed);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, 1);
    EXPECT_EQ(kept[1].id, 3);
    // The call adds the keys of the kept rows to the caller's set, and this is what lets the next
    // page be checked against this one.
    EXPECT_TRUE(listed.contains(QStringLiteral("tmdb:1399")));
}

TEST_F(SeriesTabProvidersTest, APublishedCataloguePagesItsSeriesByCursorWithTheM3uSeriesBesideThem)
{
    addSeries(addPlaylist(), {{QStringLiteral("Home Movies"), QStringLiteral("Family")}, {QStringLiteral("Holiday Tapes"), QStringLiteral("Family")}});
    catalogue.groups = {QStringLiteral("Drama")};
    catalogue.seriesCount = 45;
    enter(profileId);
    useCatalogue();
    groups();

    QStringList listed = names();
    // The page limit applies to each source by itself: 30 from the catalogue plus both M3U series,
    // which follow the catalogue's.
    ASSERT_EQ(listed.size(), 32);
    EXPECT_EQ(listed.first(), QStringLiteral("Served 000"));
    EXPECT_EQ(listed.mid(30), (QStringList{QStringLiteral("Home Movies"), QStringLiteral("Holiday Tapes")}));
    // With M3U series beside the catalogue's no total is known.
    EXPECT_EQ(series().totalCount(), -1);
    ASSERT_TRUE(series().hasMore());
    // `names()` and `series()` were called several times, yet only one page was requested: reading
    // a loaded list does not fetch it again.
    ASSERT_EQ(catalogue.pagesAsked.size(), 1);
    EXPECT_EQ(catalogue.pagesAsked[0].backendProfileId, QStringLiteral("bp-1"));
    EXPECT_EQ(catalogue.pagesAsked[0].limit, 30);
    EXPECT_FALSE(catalogue.pagesAsked[0].cursor);

    series().loadMore();
    settle();
    // The second catalogue page brings the remaining 15, so 45 + 2 = 47; the M3U series are not
    // added a second time.
    EXPECT_EQ(names().size(), 47);
    EXPECT_EQ(catalogue.pagesAsked.last().cursor, QStringLiteral("after-30"));
    EXPECT_FALSE(series().hasMore());
    EXPECT_EQ(series().totalCount(), 47) << "the complete list counts the M3U series of its first page too";

    // A later page that fails says so and keeps what is shown.
    set(seriesSortProvider, static_cast<int>(ChannelSortOption::alphabetical));
    settle();
    // A new sort starts again at the first page. The cursor "after-30" belonged to the old order
    // and must not be sent along.
    EXPECT_FALSE(catalogue.pagesAsked.last().cursor);
    catalogue.pagesFail = true;
    series().loadMore();
    settle();
    // The 30 catalogue and 2 M3U series of the first page stay beside the error, so a failed
    // `loadMore()` costs the user nothing already loaded.
    EXPECT_EQ(names().size(), 32);
    EXPECT_FALSE(series().error().isEmpty());

    // A first page that fails comes from the local store.
    set(seriesSortProvider, static_cast<int>(ChannelSortOption::original));
    settle();
    // `pagesFail` is still set, so this reload fails on its first page. The two local series
    // replace the list, and the error of the earlier page is cleared with it.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Home Movies"), QStringLiteral("Holiday Tapes")}));
    EXPECT_TRUE(series().error().isEmpty());
}

// A series that both the catalogue and an M3U source list under one TMDB id is one card, whichever page
// lists either; so is a series of two M3U sources.
TEST_F(SeriesTabProvidersTest, ASeriesOfTheCatalogueAndOfAnM3uSourceIsOneCard)
{
    addSeries(addPlaylist(), {{QStringLiteral("Thrones (M3U)"), QStringLiteral("Drama"), 8.0, std::nullopt, QStringLiteral("1399")},
                              {QStringLiteral("Later (M3U)"), QStringLiteral("Drama"), 7.0, std::nullopt, QStringLiteral("1400")},
                              {QStringLiteral("Dark"), QStringLiteral("Drama"), 8.7, std::nullopt, QStringLiteral("70523")},
                              {QStringLiteral("Home Movies"), QStringLiteral("Family")}});
    addSeries(addPlaylist(), {{QStringLiteral("Dark (HD)"), QStringLiteral("Drama"), 8.7, std::nullopt, QStringLiteral("70523")}});
    catalogue.groups = {QStringLiteral("Drama")};
    catalogue.seriesCount = 45;
    // Places 1 and 40 fall on different pages of 30: "1399" comes with the first page beside the
    // M3U rows, "1400" only after "Later (M3U)" may already have been listed.
    catalogue.tmdbIds = {{1, QStringLiteral("1399")}, {40, QStringLiteral("1400")}};
    enter(profileId);
    useCatalogue();
    groups();
    names();
    series().loadMore();
    settle();

    const QStringList listed = names();
    EXPECT_FALSE(listed.contains(QStringLiteral("Thrones (M3U)"))) << "the catalogue lists it on the same page";
    // Exactly one of the two must be present. Which one depends on the page that lists it first,
    // so the test leaves that open.
    EXPECT_NE(listed.contains(QStringLiteral("Later (M3U)")), listed.contains(QStringLiteral("Served 040")))
        << "the catalogue lists it on a later page";
    EXPECT_EQ(listed.count(QStringLiteral("Dark")) + listed.count(QStringLiteral("Dark (HD)")), 1);
    EXPECT_TRUE(listed.contains(QStringLiteral("Home Movies")));
    // The 45 catalogue series cover "1399" and "1400", each as one card from either source.
    // "Dark", stored twice, and "Home Movies" add two more.
    EXPECT_EQ(listed.size(), 45 + 2);
    EXPECT_EQ(series().totalCount(), 45 + 2) << "one count per card";
}

TEST_F(SeriesTabProvidersTest, OnceTheCatalogueHasNoNextPageLaterPagesListOnlyTheM3uSeries)
{
    QList<Show> home;
    // With 61 M3U series the pages grow as 30 + 30 = 60, then 15 + 30 more = 105, then the last
    // M3U series = 106. The catalogue ends on the second page, so the third has M3U rows only.
    for (int i = 0; i < 61; ++i)
        home.append({QStringLiteral("Home %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Family")});
    addSeries(addPlaylist(), home);
    catalogue.groups = {QStringLiteral("Drama")};
    catalogue.seriesCount = 45;
    enter(profileId);
    useCatalogue();
    groups();
    ASSERT_EQ(names().size(), 60);
    series().loadMore();
    settle();
    ASSERT_EQ(names().size(), 105);
    ASSERT_TRUE(series().hasMore());
    const qsizetype asked = catalogue.pagesAsked.size();

    series().loadMore();
    settle();
    // After the last catalogue page there is no cursor. Another request without one would start
    // from the beginning and list "Served 000" and its followers again.
    EXPECT_EQ(catalogue.pagesAsked.size(), asked) << "the catalogue is not asked again";
    QStringList listed = names();
    ASSERT_EQ(listed.size(), 106);
    EXPECT_EQ(listed.last(), QStringLiteral("Home 60"));
    EXPECT_FALSE(series().hasMore());
    listed.removeDuplicates();
    EXPECT_EQ(listed.size(), 106) << "no series twice";
}

TEST_F(SeriesTabProvidersTest, AnEarlierSearchAnsweredLastLeavesTheLaterSearchItsCataloguePages)
{
    catalogue.groups = {QStringLiteral("Drama")};
    catalogue.seriesCount = 45;
    enter(profileId);
    useCatalogue();
    groups();
    series();

    // Set before the text changes, so that the "alpha" request is certain to stop at the gate.
    catalogue.held = QStringLiteral("alpha");
    set(seriesSearchQueryProvider, QStringLiteral("alpha"));
    clock.advance(300ms);
    // "alpha" must really have been sent before "beta" is typed. Otherwise the search delay would
    // drop it and no late answer would exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue.pagesAsked.last().query == QStringLiteral("alpha"); }));
    set(seriesSearchQueryProvider, QStringLiteral("beta"));
    clock.advance(300ms);
    settle();
    ASSERT_EQ(catalogue.pagesAsked.last().query, QStringLiteral("beta"));
    // The list has settled on the "beta" page while "alpha" still waits at the gate. There are no
    // M3U series, so the page is the catalogue's 30.
    ASSERT_EQ(names().size(), 30);

    catalogue.gate.setValue(1);
    // `answered` rises only past the gate, so equal counts mean that the late "alpha" answer is on
    // its way back. The events processed next let the list receive it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue.answered == catalogue.pagesAsked.size(); }));
    QCoreApplication::processEvents();
    series().loadMore();
    settle();
    // Both searches would carry the cursor "after-30", so the query is what shows that the next
    // page still belongs to "beta".
    EXPECT_EQ(catalogue.pagesAsked.last().query, QStringLiteral("beta"));
    EXPECT_EQ(catalogue.pagesAsked.last().cursor, QStringLiteral("after-30"));
    EXPECT_EQ(names().size(), 45) << "the later pages come from the catalogue, not from the empty local store";
}

TEST_F(SeriesTabProvidersTest, BrowsingAllSeriesLoadsAtMostTwelveMoreXtreamCategoriesInTheBackgroundAndASearchNone)
{
    FakePortal portal(provider);
    std::string categories = "[";
    // Fourteen categories are one more than the 1 + 12 that may load, so the limit can be seen.
    // Series 7 of category 3 is "Show 3-7" with the id 307, which keeps ids distinct between
    // categories.
    for (int category = 1; category <= 14; ++category) {
        categories += (category > 1 ? "," : "") + QStringLiteral(R"({"category_id":"%1","category_name":"Cat %1"})").arg(category).toStdString();
        std::string shows = "[";
        for (int i = 0; i < 30; ++i)
            shows += (i > 0 ? "," : "")
                + QStringLiteral(R"({"name":"Show %1-%2","series_id":%1%3,"category_id":"%1"})").arg(category).arg(i).arg(i, 2, 10, QLatin1Char('0')).toStdString();
        portal.answers["get_series:" + std::to_string(category)] = shows + "]";
    }
    portal.answers["get_series_categories"] = categories + "]";
    addXtreamPlaylist(provider.url(QStringLiteral("/")).toString(), QStringLiteral("user"), QStringLiteral("secret"));
    // Counts categories asked for at least once, not requests, so a repeated call for the same
    // category does not raise the result.
    const auto loadedCategories = [&portal] {
        int loaded = 0;
        for (int category = 1; category <= 14; ++category)
            loaded += portal.calls["get_series:" + std::to_string(category)] > 0 ? 1 : 0;
        return loaded;
    };
    enter(profileId);
    // With nothing stored yet the first category is chosen; the user goes back to all series.
    groups();
    set(selectedSeriesGroupProvider, QVariant());
    set(seriesSearchQueryProvider, QStringLiteral("show"));
    clock.advance(300ms);
    series();
    ::waitFor(repository->drainBackgroundWork());
    // The background work has been drained before counting, so zero means that the search started
    // no category load, not that one is still running.
    EXPECT_EQ(loadedCategories(), 0);

    set(seriesSearchQueryProvider, QString());
    settle();
    ::waitFor(repository->drainBackgroundWork());
    // The page's own category, then twelve in the background; the fourteenth waits.
    EXPECT_EQ(loadedCategories(), 13);
    // The twelve categories loaded in the background fill the store but do not lengthen the page
    // on screen, which stays at 30.
    EXPECT_EQ(series().items().size(), 30);
}
