/*
 * Exercises SearchNotifier over a small seeded catalogue: a text goes in through updateQuery, a
 * fake clock ends the debounce, and the run publishes its results, pages or failure through
 * state(). Local rows come from the fixture's database, while server pages come from fakes that
 * answer by cursor and record the requests they receive. Profile, hidden groups and the
 * sensitive-content lock sit in one fake environment shared with the notifier, and a change there
 * that matters starts another run. The search history and the helpers that look up titles and the
 * movie to open are covered here too.
 */
#include "features/search/providers/search_notifier.h"
#include "features/search/providers/search_side_state.h"

#include "features/playlist/data/queries/catalog_fixture.h"
#include "features/search/providers/search_fakes.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Fills the catalogue ids a server row is known by and leaves playlistId unset. Id 100, for
// instance, gives the stable id "m-100".
MovieItem serverMovie(const QString &name, qint64 id)
{
    MovieItem item;
    item.id = id;
    item.name = name;
    item.group = QStringLiteral("Server");
    item.stableItemId = QStringLiteral("m-%1").arg(id);
    item.catalogV2ProfileId = QStringLiteral("bp-1");
    return item;
}

// Numbers its rows upwards from firstId, so pages that end up in one list need starting ids far
// enough apart: two names from 100 take 100 and 101, and the next page can start at 200. hasMore
// follows from the cursor, so a page without one is the last.
CatalogPage<MovieItem> moviePage(const QStringList &names, std::optional<QString> next, std::optional<int> total = std::nullopt,
                                 qint64 firstId = 100)
{
    CatalogPage<MovieItem> page;
    for (const QString &name : names)
        page.items.append(serverMovie(name, firstId++));
    page.hasMore = next.has_value();
    page.nextCursor = std::move(next);
    page.totalCount = total;
    return page;
}

class SearchNotifierTest : public CatalogTest {
protected:
    SearchNotifierTest()
    {
        environment.profileId = profileId;
        a = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u"));
        b = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://b.test/list.m3u"));
        // The rows go in out of rank order, so an expected order below can't come from insertion
        // alone. "ARTE" and "Arte" share a guide id across two playlists, which is what grouping
        // has to notice.
        live(a, {.name = "La Chaîne Arte", .group = "Culture"});
        live(a, {.name = "ARTE", .group = "Culture", .epgChannelId = "arte.fr"});
        live(b, {.name = "Arte", .group = "Culture", .epgChannelId = "arte.fr"});
        live(a, {.name = "Arte HD", .group = "Sport"});
        movie(a, {.name = "Le Fabuleux Destin d'Amélie"});
        movie(a, {.name = "Camelie"});
        movie(b, {.name = "Amélie"});
        movie(a, {.name = "Amélie Poulain 2001"});
        series(a, {.name = "Arte Stories"});
    }

    std::unique_ptr<SearchNotifier> notifier(SearchServerCatalog catalog = {})
    {
        return std::make_unique<SearchNotifier>(
            SearchNotifier::Services{*repository, repository->seriesRepository(), catalog, environment, clock});
    }
    // Types the text, lets the debounce pass and waits for the run to publish.
    void search(SearchNotifier &search, const QString &text)
    {
        // A non-blank text raises isLoading at once, so the wait below can't end on the state of
        // an earlier run. The debounce follows the fake clock; the wait spins the event loop in
        // real time, for 20 seconds at most.
        search.updateQuery(text);
        clock.advance(SearchNotifier::kDebounce);
        // A failed ASSERT leaves only this helper, and the calling test carries on. Tests that
        // dereference the results therefore count on the run having published.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !search.state().isLoading; }, 20000));
    }

    FakeSearchEnvironment environment;
    qint64 a = 0;
    qint64 b = 0;
};

// Keeps the order of the published list, so callers can check ranking with it. Results must be
// present, as they are dereferenced without a check.
QStringList channelNames(const SearchNotifier &search)
{
    QStringList names;
    for (const Channel &channel : search.state().results->channels)
        names.append(channel.name);
    return names;
}

QStringList movieNames(const SearchNotifier &search)
{
    QStringList names;
    for (const MovieItem &movie : search.state().results->movies)
        names.append(movie.name);
    return names;
}

} // namespace

TEST_F(SearchNotifierTest, TiersOrderExactPrefixAndLaterMatchesWithAccentsAndCaseFolded)
{
    // With grouping on, "ARTE" and "Arte" would merge and the order within the exact tier couldn't
    // be seen.
    environment.smartGrouping = false;
    auto search = notifier();
    // The local variable hides the fixture's search(), hence the explicit this.
    this->search(*search, QStringLiteral("arté"));
    EXPECT_EQ(channelNames(*search), (QStringList{"ARTE", "Arte", "Arte HD", "La Chaîne Arte"}));
    EXPECT_EQ(search->state().results->series.size(), 1);
    this->search(*search, QStringLiteral("AMELIE"));
    // One title per tier: the whole title, a title that starts with the text, a title with a later
    // word that does, and last "Camelie", where the text sits inside a word.
    EXPECT_EQ(movieNames(*search), (QStringList{"Amélie", "Amélie Poulain 2001", "Le Fabuleux Destin d'Amélie", "Camelie"}));
    EXPECT_EQ(search->state().query, "AMELIE");
    EXPECT_FALSE(search->state().moviePage->relevancePaging);
}

TEST_F(SearchNotifierTest, SmartGroupingListsTheSameChannelOnce)
{
    auto search = notifier();
    this->search(*search, QStringLiteral("arte"));
    // The plain Arte HD row carries the name found under the guide id arte.fr alone, so it joins that channel.
    EXPECT_EQ(channelNames(*search), (QStringList{"ARTE", "La Chaîne Arte"}));
}

TEST_F(SearchNotifierTest, EachShownResultIsItsOwnWholeRow)
{
    // Ranking reads a few columns of every candidate; what is shown must still be the matching rows in full.
    movie(b, {.name = "Amélie", .tmdbId = "194"});
    // Same id as the row above but another title and playlist, so only the id can join the two.
    movie(a, {.name = "Amélie 2", .tmdbId = "194"});
    auto search = notifier();
    this->search(*search, QStringLiteral("arte"));
    const QList<Channel> channels = search->state().results->channels;
    ASSERT_EQ(namesOf(channels), (QStringList{"ARTE", "La Chaîne Arte"}));
    EXPECT_EQ(channels[0].epgChannelId, "arte.fr");
    // The URL is built from the row's own playlist and name. A row put together from two grouped
    // candidates would fail here even with the right name.
    for (const Channel &channel : channels)
        EXPECT_EQ(channel.streamUrl, QStringLiteral("http://provider.test/%1/%2.ts").arg(channel.playlistId).arg(channel.name));

    this->search(*search, QStringLiteral("amelie"));
    const QList<MovieItem> movies = search->state().results->movies;
    // One film under TMDB id 194: the untagged "Amélie" of the same title goes, and "Amélie 2" with it.
    ASSERT_EQ(namesOf(movies), (QStringList{"Amélie", "Amélie Poulain 2001", "Le Fabuleux Destin d'Amélie", "Camelie"}));
    EXPECT_EQ(movies[0].tmdbId, "194");
    for (const MovieItem &item : movies) {
        EXPECT_EQ(item.streamUrl, QStringLiteral("http://provider.test/movie/%1/%2.mkv").arg(item.playlistId).arg(item.name));
        EXPECT_EQ(item.group, "Films");
    }
}

TEST_F(SearchNotifierTest, OnlyTheLastTextOfABurstIsSearched)
{
    auto search = notifier();
    QSignalSpy changes(search.get(), &SearchNotifier::stateChanged);
    // Each text arrives 100 ms after the one before, which has to be shorter than the debounce, or
    // "a" and "ar" would get runs of their own and add to the signal count.
    for (const char *text : {"a", "ar", "art"}) {
        search->updateQuery(QString::fromLatin1(text));
        clock.advance(std::chrono::milliseconds(100));
    }
    clock.advance(SearchNotifier::kDebounce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search->state().isLoading; }, 20000));
    EXPECT_EQ(search->state().query, "art");
    EXPECT_EQ(changes.count(), 5) << "three loading states, the run's own loading state and one result";

    // The blank text replaces "tf1" before its debounce ends, so no run starts. It also clears the
    // results and needs no waiting, while queryText still returns the spaces as typed.
    search->updateQuery(QStringLiteral("tf1"));
    search->updateQuery(QStringLiteral("   "));
    clock.advance(SearchNotifier::kDebounce);
    EXPECT_FALSE(search->state().results);
    EXPECT_FALSE(search->state().isLoading);
    EXPECT_EQ(search->queryText(), "   ");
}

TEST_F(SearchNotifierTest, ANewQueryKeepsResultsWhileAProfileSwitchDropsThem)
{
    auto search = notifier();
    this->search(*search, QStringLiteral("arte"));
    search->updateQuery(QStringLiteral("amelie"));
    EXPECT_TRUE(search->state().isLoading);
    EXPECT_TRUE(search->state().results);
    // state().query names the text the shown results belong to, not the text being typed, so it
    // stays "arte" until the new run publishes.
    EXPECT_EQ(search->state().query, "arte");
    clock.advance(SearchNotifier::kDebounce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search->state().isLoading; }, 20000));

    // No rows were seeded for this profile. The old results go at once instead of staying up
    // during loading, and the new run then publishes a result that is present but empty.
    environment.switchProfile(profileId + 1);
    EXPECT_TRUE(search->state().isLoading);
    EXPECT_FALSE(search->state().results);
    clock.advance(SearchNotifier::kDebounce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search->state().isLoading; }, 20000));
    EXPECT_EQ(search->state().results->totalCount(), 0);
}

TEST_F(SearchNotifierTest, HiddenGroupsAreComparedTrimmedAndCaseFolded)
{
    environment.hiddenLive = {QStringLiteral("sport")};
    auto search = notifier();
    this->search(*search, QStringLiteral("arte"));
    EXPECT_FALSE(channelNames(*search).contains(QStringLiteral("Arte HD")));
    environment.hideLive({QStringLiteral(" Sport ")});
    EXPECT_FALSE(search->state().isLoading) << "the same groups once normalised";
    // The new list replaces the old one: "Culture" is now hidden and "Sport" no longer is, which
    // leaves "Arte HD" as the only match.
    environment.hideLive({QStringLiteral(" CULTURE ")});
    EXPECT_TRUE(search->state().isLoading);
    clock.advance(SearchNotifier::kDebounce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search->state().isLoading; }, 20000));
    EXPECT_EQ(channelNames(*search), QStringList{"Arte HD"});
}

TEST_F(SearchNotifierTest, WhileSensitiveContentIsLockedNoFilmOrSeriesOfAnAdultCategoryIsFound)
{
    movie(b, {.name = "Amélie Nue", .group = "Adultes +18"});
    series(b, {.name = "Arte Nuits", .group = "XXX"});
    // Set before the notifier exists, so the very first run is already filtered. The group names,
    // not the titles, mark the two rows above as adult.
    environment.sensitiveLocked = true;
    auto search = notifier();
    this->search(*search, QStringLiteral("amelie"));
    EXPECT_FALSE(movieNames(*search).contains(QStringLiteral("Amélie Nue")));
    this->search(*search, QStringLiteral("arte"));
    ASSERT_TRUE(search->state().results);
    // Only "Arte Stories" counts while locked. "Arte Nuits" matches the text too and brings the
    // count to two after unlocking.
    EXPECT_EQ(search->state().results->series.size(), 1);

    // The PIN given, the search runs again and finds them.
    environment.lockSensitiveContent(false);
    clock.advance(SearchNotifier::kDebounce);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search->state().isLoading; }, 20000));
    EXPECT_EQ(search->state().results->series.size(), 2);
}

TEST_F(SearchNotifierTest, RelevancePagesComeFromTheServerBesideTheM3uRowsAndPageOn)
{
    environment.published = true;
    FakeMovieCatalog movies;
    // The empty cursor stands for the first page. The chain then runs c1, c2 and back to c1, so
    // the last page points to a cursor that was already used.
    movies.pages.relevance[QString()] = moviePage({"Amélie (server)", "Zed"}, QStringLiteral("c1"), 40);
    movies.pages.relevance[QStringLiteral("c1")] = moviePage({"Third"}, QStringLiteral("c2"), std::nullopt, 200);
    movies.pages.relevance[QStringLiteral("c2")] = moviePage({"Fourth"}, QStringLiteral("c1"), std::nullopt, 300);
    auto search = notifier({.movies = &movies});
    this->search(*search, QStringLiteral("amelie"));
    // The server's order, then the matching M3U movies, nothing dropped by ranking.
    EXPECT_EQ(movieNames(*search).mid(0, 2), (QStringList{"Amélie (server)", "Zed"}));
    // "Zed" doesn't match the text and stays all the same, because server rows are taken as
    // answered. The four local matches are added to the two rows and likewise to the server's
    // total of 40.
    EXPECT_EQ(search->state().results->movies.size(), 2 + 4);
    const SearchCategoryPage page = *search->state().moviePage;
    EXPECT_TRUE(page.relevancePaging);
    EXPECT_TRUE(page.hasMorePages());
    EXPECT_EQ(page.totalCount, 40 + 4);
    EXPECT_EQ(movies.pages.requests.front().excludeGroups, std::nullopt);

    // Holding the answer keeps the first call open while the second one starts. The release has to
    // come before the two waits, which would otherwise have nothing to finish on.
    movies.pages.holdAnswers = true;
    QCoro::Task<> first = search->loadMoreMovies();
    QCoro::Task<> second = search->loadMoreMovies();
    EXPECT_TRUE(search->state().moviePage->isLoadingMore);
    movies.pages.release();
    ::waitFor(std::move(first));
    ::waitFor(std::move(second));
    EXPECT_EQ(movies.pages.requests.size(), 2) << "one further request for one cursor";
    EXPECT_EQ(movieNames(*search).last(), "Third");
    EXPECT_EQ(search->state().moviePage->nextCursor, "c2");

    ::waitFor(search->loadMoreMovies());
    // The page that carries the repeated cursor is still appended; only paging beyond it stops,
    // with an error. The call after that sends nothing, so the requests stay at three.
    EXPECT_EQ(movieNames(*search).last(), "Fourth");
    EXPECT_FALSE(search->state().moviePage->hasMorePages());
    EXPECT_EQ(search->state().moviePage->loadMoreError, SearchNotifier::kRepeatedCursorError);
    ::waitFor(search->loadMoreMovies());
    EXPECT_EQ(movies.pages.requests.size(), 3);
}

TEST_F(SearchNotifierTest, APageThatArrivesAfterTheQueryChangedIsDropped)
{
    environment.published = true;
    FakeMovieCatalog movies;
    movies.pages.relevance[QString()] = moviePage({"First"}, QStringLiteral("c1"));
    movies.pages.relevance[QStringLiteral("c1")] = moviePage({"Late"}, std::nullopt);
    auto search = notifier({.movies = &movies});
    this->search(*search, QStringLiteral("amelie"));
    movies.pages.holdAnswers = true;
    QCoro::Task<> more = search->loadMoreMovies();
    // The debounce isn't advanced, so the results for "amelie" are still on show when the page
    // arrives. Changing the typed text is enough to discard it.
    search->updateQuery(QStringLiteral("arte"));
    movies.pages.release();
    ::waitFor(std::move(more));
    EXPECT_FALSE(movieNames(*search).contains(QStringLiteral("Late")));
}

TEST_F(SearchNotifierTest, RelevanceUnavailableFallsBackToPagedSearchWithoutFurtherPages)
{
    environment.published = true;
    FakeMovieCatalog movies;
    movies.pages.relevanceFailure = relevanceUnavailable();
    // Each of the 25 pages offers a next cursor, so the search has to stop at its own cap and not
    // for want of pages.
    for (int page = 0; page < 25; ++page) {
        const QString cursor = page == 0 ? QString() : QStringLiteral("p%1").arg(page);
        movies.pages.paged[cursor] = moviePage({QStringLiteral("Amélie %1").arg(page)}, QStringLiteral("p%1").arg(page + 1), std::nullopt, 1000 + page);
    }
    auto search = notifier({.movies = &movies});
    this->search(*search, QStringLiteral("amelie"));
    int pagedRequests = 0;
    // Relevance requests carry a sort override and paged ones don't, which is how the failed first
    // attempt is kept out of the count.
    for (const CatalogListRequest &request : movies.pages.requests)
        pagedRequests += request.sortOverride ? 0 : 1;
    EXPECT_EQ(pagedRequests, SearchCategorySearches::kPagedSearchPageCap);
    EXPECT_EQ(movies.pages.requests.back().limit, SearchCategorySearches::kPagedSearchPageSize);
    EXPECT_FALSE(search->state().moviePage->relevancePaging);
    EXPECT_FALSE(search->state().moviePage->hasMorePages());
    EXPECT_TRUE(movieNames(*search).contains(QStringLiteral("Amélie 19")));
}

TEST_F(SearchNotifierTest, FailuresAreSortedIntoThreeKinds)
{
    environment.published = true;
    FakeMovieCatalog movies;
    auto search = notifier({.movies = &movies});
    const std::pair<std::exception_ptr, SearchFailure> cases[] = {
        {httpFailure(HttpClientErrorType::badResponse, 500), SearchFailure::unavailable},
        {httpFailure(HttpClientErrorType::receiveTimeout), SearchFailure::timeout},
        {httpFailure(HttpClientErrorType::connectionError), SearchFailure::offline},
    };
    for (const auto &[failure, kind] : cases) {
        movies.pages.relevanceFailure = failure;
        search->refreshCurrentQuery();
        // The number of the failure kind makes the text differ on each pass, so every case is a
        // new query. Loading ends on failure as well, or the helper would time out.
        this->search(*search, QStringLiteral("amelie %1").arg(int(kind)));
        EXPECT_EQ(search->state().failure, kind);
        EXPECT_FALSE(search->state().moviePage);
    }
}

TEST_F(SearchNotifierTest, SeriesOfTheServerAreMirroredIntoLocalRows)
{
    environment.published = true;
    FakeSeriesCatalog catalogue;
    FakeMirror mirror;
    CatalogPage<CatalogV2SeriesView> page;
    page.items = {{.catalogItemId = QStringLiteral("s-1"), .title = QStringLiteral("Arte Docs"), .groupTitle = QStringLiteral("Docs")},
                  {.catalogItemId = QStringLiteral("s-2"), .title = QStringLiteral("broken")}};
    page.totalCount = 2;
    catalogue.pages.relevance[QString()] = page;
    auto search = notifier({.series = &catalogue, .mirror = &mirror});
    this->search(*search, QStringLiteral("arte"));
    const QList<SeriesData> series = search->state().results->series;
    // The item titled "broken" yields no row, which leaves one mirrored series and the local one.
    // The total below still counts it: two from the server plus one local makes three.
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series.front().id, 9001);
    EXPECT_EQ(series.back().name, "Arte Stories");
    EXPECT_EQ(search->state().seriesPage->totalCount, 3);
}

TEST(SearchHistoryTest, RecentSearchesStayDistinctAndBounded)
{
    SearchHistoryNotifier history;
    history.addSearch(QStringLiteral("Arte"));
    history.addSearch(QStringLiteral("news"));
    history.addSearch(QStringLiteral("ARTE"));
    // A repeat is recognised regardless of case; the newest spelling wins and moves to the front.
    EXPECT_EQ(history.entries(), (QStringList{"ARTE", "news"}));
    history.addSearch(QStringLiteral("   "));
    EXPECT_EQ(history.entries().size(), 2);
    for (int i = 0; i < 10; ++i)
        history.addSearch(QStringLiteral("q%1").arg(i));
    // Ten further texts push out "ARTE" and "news". With the newest first, "q9" leads and "q0" is
    // the oldest one kept.
    EXPECT_EQ(history.entries().size(), SearchHistoryNotifier::kMaximumEntries);
    EXPECT_EQ(history.entries().last(), "q0");
}

TEST_F(SearchNotifierTest, TitleMapsAndTheMovieAResultOpens)
{
    execute(QStringLiteral("UPDATE movies SET tmdb_title = ' Amélie ' WHERE name = 'Amélie'"));
    auto search = notifier();
    // Created before the search, so it has to pick up the titles from the notifier's later
    // results. Only the row updated above has a TMDB title, hence one entry, with its outer spaces
    // trimmed.
    SearchTitleMap titles(SearchTitleMap::Kind::movies, *search, environment, *db);
    this->search(*search, QStringLiteral("amelie"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !titles.titles().isEmpty(); }, 20000));
    EXPECT_EQ(titles.titles().size(), 1);
    EXPECT_EQ(titles.titles().cbegin().value(), "Amélie");

    const MovieItem local = search->state().results->movies.front();
    EXPECT_EQ(::waitFor(searchMovieDetailTarget(local, nullptr)).id, local.id);
    FakeMirror mirror;
    const MovieItem mirrored = ::waitFor(searchMovieDetailTarget(serverMovie(QStringLiteral("Server"), 5), &mirror));
    EXPECT_EQ(mirrored.id, 7000);
    EXPECT_EQ(mirrored.playlistId, 5);
    // A local row opens as itself and needs no mirror. A server row has to be mirrored first, so
    // without a mirror the call throws.
    EXPECT_THROW(::waitFor(searchMovieDetailTarget(serverMovie(QStringLiteral("Server"), 5), nullptr)), AppException);
}

TEST_F(SearchNotifierTest, HostileQueriesAnswerWithoutFailure)
{
    auto search = notifier();
    // Quotes, operators, brackets and wildcards have a meaning in SQL or full-text queries but
    // must count as plain text here. The last two entries test sheer length: one word of 10000
    // letters and 3000 repeated words.
    const QStringList hostile = {"\"", "*", "NEAR(", "a OR", "col:x", "(((", "' OR 1=1 --", "%", "_", "!!!", QString(10000, QLatin1Char('a')),
                                 QStringList(3000, QStringLiteral("arte")).join(QLatin1Char(' '))};
    for (const QString &text : hostile) {
        SCOPED_TRACE(text.left(30).toStdString());
        this->search(*search, text);
        EXPECT_FALSE(search->state().failure);
        // Results must be present even for "!!!", which has no letter to look for. Only a blank
        // text leaves them unset.
        EXPECT_TRUE(search->state().results);
    }
    this->search(*search, QStringLiteral("\"arte\""));
    EXPECT_FALSE(search->state().results->channels.isEmpty());
}
