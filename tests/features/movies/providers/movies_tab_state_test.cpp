// The movies tab's state over a real database: the category list, with a failing or unavailable server
// catalogue leaving the local categories, selections kept and dropped, the sort orders,
// the search debounce, and paging with hidden categories.
#include "features/movies/providers/movies_providers_fixture.h"

#include "core/models/channel_sort_option.h"
#include "core/services/perf_trace.h"
#include "core/services/qt_message_recorder.h"
#include "domain/movies/movie_category_rules.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/playlist/data/xtream_fake_portal.h"

using namespace std::chrono_literals;

// A selection that names a category survives only while that category is in the computed list,
// whereas the favourites and watched selections are kept although they never appear in it.
TEST_F(MoviesProvidersTest, LocalCategoriesLeaveHiddenOnesOutFollowTheSavedOrderAndKeepTheVirtualSelections)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Alien"), QStringLiteral("Action")},
                         {QStringLiteral("Up"), QStringLiteral("Kids")},
                         {QStringLiteral("Heat"), QStringLiteral("Drama")}});
    enter(profileId);
    // With no saved order the categories follow the order in which the films were added: sorted by
    // name, Drama would stand before Kids.
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Action"), QStringLiteral("Kids"), QStringLiteral("Drama")}));

    ::waitFor(orders->saveCategoryOrders(QStringLiteral("MOVIE"), {{QStringLiteral("Drama"), 0}, {QStringLiteral("Action"), 1}}, profileId));
    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Kids")));
    // Drama was saved at 0 and Action at 1, which turns their earlier order round. Kids still has
    // a film but is hidden, so it drops out.
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Drama"), QStringLiteral("Action")}));

    struct Case {
        QVariant selected;
        QVariant afterRecompute;
    };
    // "Gone" belongs to no film, so the recompute replaces it with an invalid QVariant, the value
    // that means all films. The other three come back as they were set.
    for (const Case &c : {Case{kMoviesFavoritesGroup, kMoviesFavoritesGroup}, Case{kMoviesWatchedGroup, kMoviesWatchedGroup},
                          Case{QStringLiteral("Drama"), QStringLiteral("Drama")}, Case{QStringLiteral("Gone"), QVariant()}}) {
        SCOPED_TRACE(c.selected.toString().toStdString());
        set(selectedMoviesGroupProvider, c.selected);
        // The selection is checked while the category list is computed. The list is therefore
        // recomputed and then read through groups(), whose result is dropped, before the selection
        // is looked at.
        container->read(moviesGroupsProvider)->recompute();
        groups();
        EXPECT_EQ(container->read(selectedMoviesGroupProvider)->value(), c.afterRecompute);
    }
}

// The first category is chosen only when the profile has no film stored: the same cleared
// selection is filled in the first half of the test and left alone in the second.
TEST_F(MoviesProvidersTest, AnXtreamProfileWithoutAnyFilmYetOpensOnItsFirstCategoryAndOneWithFilmsOnAllFilms)
{
    FakePortal portal(provider);
    const qint64 source = addXtreamPlaylist(provider.url(QStringLiteral("/")).toString(), QStringLiteral("user"), QStringLiteral("secret"));
    enter(profileId);
    // No film has been added yet, so this category can only come from the portal.
    EXPECT_EQ(groups(), QStringList{QStringLiteral("Action")});
    EXPECT_EQ(container->read(selectedMoviesGroupProvider)->value(), QVariant(QStringLiteral("Action")));

    set(selectedMoviesGroupProvider, QVariant());
    // One stored film is enough to change the outcome. The selection was cleared just before, so a
    // value found after the recompute would have been put there by it.
    addMovies(source, {{QStringLiteral("Heat"), QStringLiteral("Action")}});
    container->read(moviesGroupsProvider)->recompute();
    EXPECT_EQ(groups(), QStringList{QStringLiteral("Action")});
    // An invalid QVariant stands for all films, so the tab now opens on the whole list.
    EXPECT_FALSE(container->read(selectedMoviesGroupProvider)->value().isValid());
}

TEST_F(MoviesProvidersTest, AFailingOrUnavailableCatalogueLeavesTheLocalCategories)
{
    const qint64 m3u = addPlaylist();
    addMovies(m3u, {{QStringLiteral("Alien"), QStringLiteral("Action")}, {QStringLiteral("Up"), QStringLiteral("Kids")}});
    // Comedy has no local film, so it would show up in the list if the catalogue's answer were
    // used. Kids, in turn, exists only locally.
    catalogue.groups = {QStringLiteral("Comedy"), QStringLiteral("Action")};
    catalogue.fails = true;
    enter(profileId);
    useCatalogue();
    // The returned handle stays in scope to the end of the test, so the list is followed
    // throughout and not only during single reads.
    const auto followed = container->listen(moviesGroupsProvider);
    // Without this wait the local categories could be read before the catalogue was asked at all,
    // and the test would pass without a failure having happened.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !catalogue.asked.isEmpty(); }, 10000));
    EXPECT_EQ(catalogue.asked.value(0), QStringLiteral("bp-1"));
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Action"), QStringLiteral("Kids")}));

    // The failure is switched off first, so that availability alone decides the second half.
    catalogue.fails = false;
    catalogue.available = false;
    container->read(moviesGroupsProvider)->recompute();
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Action"), QStringLiteral("Kids")}));
}

TEST_F(MoviesProvidersTest, EachSortOrdersTheFilmsOfAllCategories)
{
    const qint64 playlist = addPlaylist();
    // Names, ratings and dates are chosen so that the four sorts give four different sequences; a
    // sort that was ignored or mixed up with another cannot pass.
    addMovies(playlist, {{QStringLiteral("Brazil"), QStringLiteral("Drama"), 6.1, QStringLiteral("1985-02-20")},
                         {QStringLiteral("Alien"), QStringLiteral("Action"), 8.5, QStringLiteral("1979-05-25")},
                         {QStringLiteral("Coco"), QStringLiteral("Kids"), 7.2, QStringLiteral("2017-10-27")}});
    enter(profileId);
    groups();
    struct Case {
        ChannelSortOption sort;
        QStringList names;
    };
    // Original keeps the order of insertion, rating runs from high to low (8.5, 7.2, 6.1) and
    // release date from new to old (2017, 1985, 1979).
    for (const Case &c : {Case{ChannelSortOption::original, {QStringLiteral("Brazil"), QStringLiteral("Alien"), QStringLiteral("Coco")}},
                          Case{ChannelSortOption::alphabetical, {QStringLiteral("Alien"), QStringLiteral("Brazil"), QStringLiteral("Coco")}},
                          Case{ChannelSortOption::rating, {QStringLiteral("Alien"), QStringLiteral("Coco"), QStringLiteral("Brazil")}},
                          Case{ChannelSortOption::releaseDate, {QStringLiteral("Coco"), QStringLiteral("Brazil"), QStringLiteral("Alien")}}}) {
        SCOPED_TRACE(channelSortOptionName(c.sort).toStdString());
        set(moviesSortProvider, int(c.sort));
        movies();
        EXPECT_EQ(names(), c.names);
    }
}

// Two rules are checked: changes made without returning to the event loop are gathered into one
// reload, and a new search text waits until typing has paused.
TEST_F(MoviesProvidersTest, FilterChangesInOneTurnReloadOnceAndTypingReloadsAfterTheLastKeystroke)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Alien"), QStringLiteral("Action")},
                         {QStringLiteral("Aliens"), QStringLiteral("Action")},
                         {QStringLiteral("Heat"), QStringLiteral("Drama")}});
    enter(profileId);
    groups();
    MoviesNotifier &list = movies();
    int reloads = 0;
    bool wasLoading = list.isLoading();
    // The state can change several times during one load, so only the step from not loading to
    // loading is counted. The previous value has to be kept outside the lambda for that.
    QObject::connect(&list, &PaginatedNotifierBase::stateChanged, &list, [&] {
        if (list.isLoading() && !wasLoading)
            ++reloads;
        wasLoading = list.isLoading();
    });

    set(moviesSortProvider, int(ChannelSortOption::alphabetical));
    set(selectedMoviesGroupProvider, QStringLiteral("Action"));
    // Sort and category were both set before the event loop ran again, hence one reload instead of
    // two.
    settle();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Alien"), QStringLiteral("Aliens")}));

    set(selectedMoviesGroupProvider, QVariant());
    settle();
    // Clearing the category has just caused a reload of its own, which must not count towards the
    // typing.
    reloads = 0;
    for (const QString &typed : {QStringLiteral("h"), QStringLiteral("he"), QStringLiteral("hea")}) {
        set(moviesSearchQueryProvider, typed);
        // After the third round 300 ms have passed since "h" but only 100 ms since "hea". The
        // delay must start again with each key, or a reload would already have happened.
        clock.advance(100ms);
        // Lets a reload that is due start now, so that the zero below is a real result.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(reloads, 0);
    // Brings the time since the last key to 100 + 200 = 300 ms, when the single reload for "hea"
    // is due.
    clock.advance(200ms);
    settle();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("Heat")});

    // A trailing space changes nothing; clearing the text reloads at once.
    set(moviesSearchQueryProvider, QStringLiteral("hea "));
    QCoreApplication::processEvents();
    EXPECT_EQ(reloads, 1);
    set(moviesSearchQueryProvider, QString());
    settle();
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(names().size(), 3);
}

// Filtering happens after a page of rows is read, so a page can hold fewer films than rows.
// Whether more follows must be judged by the rows, or the list would end too early.
TEST_F(MoviesProvidersTest, HiddenCategoriesLeaveThePagesAndHasMoreIsCountedBeforeTheyAreFilteredOut)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, numbered(QStringLiteral("Action"), 40));
    addMovies(playlist, numbered(QStringLiteral("Horror"), 30));
    enter(profileId);
    groups();
    // A page holds 30 films, while the total covers both categories: 40 + 30 = 70.
    EXPECT_EQ(movies().itemCount(), 30);
    EXPECT_EQ(movies().totalCount(), 70);

    set(selectedMoviesGroupProvider, QStringLiteral("Horror"));
    settle();
    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Horror")));
    // Read before settle(): hiding the selected category clears the selection at once, so the tab
    // does not stay on a category that is no longer offered.
    EXPECT_FALSE(selectedMoviesGroup(*container).has_value());
    settle();
    MoviesNotifier &list = movies();
    // The 30 Horror films no longer count, which leaves 70 - 30 = 40: a first page of 30 and a
    // second of 10.
    EXPECT_EQ(list.totalCount(), 40);
    EXPECT_TRUE(list.hasMore());
    list.loadMore();
    settle();
    EXPECT_EQ(list.itemCount(), 40);
    EXPECT_FALSE(list.hasMore());
    for (const MovieItem &item : list.items())
        EXPECT_EQ(item.group, QStringLiteral("Action"));

    // A hidden name written in another case is filtered out of search pages too; the page of rows was
    // full, so more may follow.
    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Horror")));
    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral(" horror ")));
    // The film's name matches the search but its category is written "HORROR" and the hidden name
    // " horror ", so only a comparison that ignores case and outer spaces removes it.
    addMovies(playlist, {{QStringLiteral("Action Horror 1"), QStringLiteral("HORROR")}});
    set(moviesSearchQueryProvider, QStringLiteral("action"));
    clock.advance(300ms);
    settle();
    // The first page has 29 films if the hidden one was among its 30 rows and 30 if it was not, so
    // both are accepted.
    EXPECT_GE(movies().itemCount(), 29);
    EXPECT_TRUE(movies().hasMore());
    movies().loadMore();
    settle();
    // Both pages together give the 40 Action films, and the hidden match is on neither of them.
    EXPECT_EQ(movies().itemCount(), 40);
    EXPECT_FALSE(names().contains(QStringLiteral("Action Horror 1")));
}

TEST_F(MoviesProvidersTest, ASampledRunTracesEachStepOfAPage)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, numbered(QStringLiteral("Action"), 40));
    enter(profileId);
    // The switch is static and so outlives the test; it is turned off again before the checks,
    // where a failure could not skip it.
    PerfTrace::setEnabled(true);
    QtMessageRecorder console;
    // Starts the first of two loads; the search below starts the second, and both must appear in
    // the trace in that order.
    movies();
    set(moviesSearchQueryProvider, QStringLiteral("action"));
    clock.advance(300ms);
    settle();
    PerfTrace::setEnabled(false);

    QStringList steps;
    // Session and elapsed time differ from run to run, so they are cut out before the steps are
    // compared as text.
    for (const QString &line : console.lines().filter(QStringLiteral("[PERF][MOVIES][fetchPage] ")))
        steps << line.section(QStringLiteral("[PERF][MOVIES][fetchPage] "), 1).remove(QRegularExpression(QStringLiteral(" (session|elapsedMs)=\\d+")));
    // The page waits for the category list only when it is not computed yet, which depends on which
    // database answer comes first.
    steps.removeAll(QStringLiteral("categories_ready groups=1"));
    // The first load computes its page with totalCount=-1 and then counts, giving 40 in a step of
    // its own. The search load ends without such a step.
    EXPECT_EQ(steps, (QStringList{
                         "START page=0 pageSize=30",
                         QStringLiteral("filters_resolved profileId=%1 selectedGroup=all hasSearchQuery=false sort=original hiddenCount=0").arg(profileId),
                         "rows_loaded rows=30 customOrder=true",
                         "page_computed items=30 hasMore=true totalCount=-1",
                         "page_counted hasMore=true totalCount=40",
                         "END",
                         "START page=0 pageSize=30",
                         QStringLiteral("filters_resolved profileId=%1 selectedGroup=all hasSearchQuery=true sort=original hiddenCount=0").arg(profileId),
                         "rows_loaded rows=30 customOrder=true",
                         "page_computed items=30 hasMore=true totalCount=-1",
                         "END",
                     }))
        << console.lines().join('\n').toStdString();
}

// Categories that arrive one by one may reload the list only while it shows all films and has
// none. Reloads keep a minimum gap, and an arrival during a load is held until that load is over.
TEST_F(MoviesProvidersTest, AnEmptyListOfAllFilmsRefreshesAsCategoriesLoadPacedAndAfterARunningLoad)
{
    addPlaylist();
    enter(profileId);
    MoviesNotifier &list = movies();
    // Each load starts with one state that is loading.
    int loads = 0;
    // Makes one category arrive in the middle of a load. The flag is cleared before the call, so a
    // loading state caused by the call itself cannot trigger another arrival.
    bool arrivesWhileLoading = false;
    QObject::connect(&list, &PaginatedNotifierBase::stateChanged, &list, [&] {
        if (!list.isLoading())
            return;
        ++loads;
        if (std::exchange(arrivesWhileLoading, false))
            list.onProgressiveCategoryLoaded();
    });
    // Taken from the throttle itself, so the steps below stay right on both sides of the limit
    // when the gap is changed.
    const auto gap = ProgressiveRefreshThrottle::kGap;

    list.onProgressiveCategoryLoaded();
    settle();
    EXPECT_EQ(loads, 1);
    // One millisecond short of the gap. The arrival is not dropped but held back, and it loads
    // once the last millisecond has passed.
    clock.advance(gap - 1ms);
    list.onProgressiveCategoryLoaded();
    settle();
    EXPECT_EQ(loads, 1) << "within the gap";
    clock.advance(1ms);
    settle();
    EXPECT_EQ(loads, 2) << "at the gap's end";

    // The gap has run out before the refresh, so it is the running load that holds the arrival
    // back.
    clock.advance(gap);
    arrivesWhileLoading = true;
    list.refresh();
    settle();
    EXPECT_EQ(loads, 3) << "never over the running load";
    clock.advance(gap);
    settle();
    EXPECT_EQ(loads, 4) << "once it has ended";

    struct Case {
        const char *name;
        std::function<void()> prepare;
    };
    const qint64 playlist = addPlaylist();
    // The case that adds a film has to come last: selection and search are reset at the start of
    // each round, but a stored film stays.
    for (const Case &c : {Case{"a category is selected", [this] { set(selectedMoviesGroupProvider, QStringLiteral("Action")); }},
                          Case{"a search is typed", [this] { set(moviesSearchQueryProvider, QStringLiteral("alien")); }},
                          Case{"the list has films", [&, this] { addMovies(playlist, {{QStringLiteral("Alien"), QStringLiteral("Action")}}); }}}) {
        SCOPED_TRACE(c.name);
        set(selectedMoviesGroupProvider, QVariant());
        set(moviesSearchQueryProvider, QString());
        c.prepare();
        clock.advance(gap);
        // Loads the list under the prepared condition, so that an added film is already in it when
        // the category arrives.
        list.refresh();
        settle();
        // Taken after settling, so the loads caused by the filters and by refresh() are left out
        // of the comparison.
        const int before = loads;
        list.onProgressiveCategoryLoaded();
        // A reload that was merely postponed would run within this gap, so an unchanged count
        // shows that none was planned.
        clock.advance(gap);
        settle();
        EXPECT_EQ(loads, before);
    }
}

TEST(MovieCategoryRulesTest, HiddenNamesMatchTrimmedAndInLowerCase)
{
    using namespace MovieCategoryRules;
    // One name carries a leading space and one is blank, the two forms that have to be cleaned up
    // before comparing.
    const QSet<QString> hidden{QStringLiteral(" Horror"), QStringLiteral("  ")};
    EXPECT_TRUE(isGroupHidden(QStringLiteral("horror "), hidden));
    // A blank category name is not hidden even though the set contains a blank entry.
    EXPECT_FALSE(isGroupHidden(QStringLiteral("   "), hidden));
    EXPECT_FALSE(isGroupHidden(std::nullopt, hidden));
    // The sets are equal because the blank entry counts for nothing and " Horror" and "HORROR"
    // both become "horror".
    EXPECT_TRUE(sameHiddenGroups(QSet<QString>{QStringLiteral("HORROR")}, hidden));
    EXPECT_FALSE(sameHiddenGroups(std::nullopt, hidden));
    // The result keeps the hidden names as written and adds each known category that matches one
    // in another spelling, so an exact comparison finds them all. Drama matches none and stays
    // out.
    EXPECT_EQ(excludedGroups({QStringLiteral("HORROR"), QStringLiteral("Drama")}, hidden),
              (QSet<QString>{QStringLiteral(" Horror"), QStringLiteral("  "), QStringLiteral("HORROR")}));
    EXPECT_TRUE(excludedGroups({QStringLiteral("Drama")}, {}).isEmpty());
}
