/*
 * Turns query changes into published SearchState values in stages: scheduleSearch debounces,
 * executeSearch runs and ranks the three category searches, and appendRelevancePage extends the
 * lists already shown. The stages share m_generation, which scheduling and executing both raise,
 * so a run that waited through a newer change finds its number outdated and leaves the state
 * alone. Loading a page does not raise it, because the page belongs to the search on display.
 * Coroutines hold a QPointer to the notifier and their own shared_ptr to the category searches,
 * since the notifier can be destroyed while they wait.
 */
#include "features/search/providers/search_notifier.h"

#include "core/errors/http_client_error.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/search/search_policy.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/channel_clean_rules_factory.h"
#include "core/utils/text_spaces.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/queries/ranked_page.h"
#include "features/search/domain/search_title_ranking.h"
#include "features/search/providers/search_hidden_groups.h"
#include "features/search/providers/search_local_titles.h"

namespace {

const QString kLogName = QStringLiteral("Search");

// The ranked items to show: with merging, the first version of each channel alone.
template<typename Item>
QCoro::Task<QList<Item>> rankAndFilter(QList<Item> items, SearchTitleRankingInput input)
{
    const SearchTitleRanking ranking = co_await rankSearchTitles(std::move(input));
    co_return atPositions(std::move(items), ranking.mergedIndexes.value_or(ranking.rankedIndexes));
}

// Movies and series rank their display titles with their TMDB titles.
template<typename Item, typename Group>
SearchTitleRankingInput titleRanking(const QList<Item> &items, const QString &query, const ChannelCleanRules &rules, Group groupOf)
{
    SearchTitleRankingInput input{.query = query, .tmdbTitles = QList<std::optional<QString>>(), .rules = rules};
    // The three lists grow in step, so index i in each describes items[i]; the ranked indexes can
    // be applied to items only because of that.
    for (const Item &item : items) {
        input.names.append(item.name);
        input.groups.append(groupOf(item));
        input.tmdbTitles->append(item.tmdbTitle);
    }
    return input;
}

// Waits for `task` and keeps the first failure of a run aside, so every search of the run ends first.
template<typename T>
QCoro::Task<T> collecting(QCoro::Task<T> task, std::exception_ptr &failure)
{
    // A failure turns into an empty T, so the caller has to check failure before it uses any
    // result. The reference points at the caller's variable, which must live until the task ends.
    // If two searches fail, the one caught first is kept.
    try {
        co_return co_await std::move(task);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    co_return T();
}

QString slotName(int slot)
{
    // Relies on Slot listing movies first. The name becomes part of the page keys and of the log
    // text.
    return slot == 0 ? QStringLiteral("movies") : QStringLiteral("series");
}

} // namespace

SearchNotifier::SearchNotifier(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    SearchCategorySearches::Services categoryServices{m_services.playlists, m_services.series, m_services.catalog, m_services.environment,
                                                      [self = QPointer<SearchNotifier>(this)](int generation) {
                                                          // Answers true once the notifier is gone or a later
                                                          // run has started. The QPointer is needed because a
                                                          // running search can outlive the notifier through
                                                          // its own shared_ptr to the category searches.
                                                          return !self || !self->current(generation);
                                                      }};
    m_categories = std::make_shared<SearchCategorySearches>(std::move(categoryServices));
    connect(&m_services.environment, &SearchEnvironment::hiddenCategoriesChanged, this, &SearchNotifier::onHiddenCategoriesChanged);
    // The lock decides which groups were filtered out of the shown results, so a change drops them
    // and searches again.
    connect(&m_services.environment, &SearchEnvironment::sensitiveContentLockChanged, this, [this] {
        if (SearchPolicy::isMeaningful(m_queryText))
            scheduleSearch(m_queryText, false);
    });
    connect(&m_services.environment, &SearchEnvironment::activeProfileChanged, this, &SearchNotifier::refreshCurrentQuery);
}

void SearchNotifier::setState(SearchState state)
{
    m_state = std::move(state);
    emit stateChanged();
}

void SearchNotifier::updateQuery(const QString &text)
{
    scheduleSearch(text, true);
}

void SearchNotifier::refreshCurrentQuery()
{
    if (SearchPolicy::isMeaningful(m_queryText))
        scheduleSearch(m_queryText, false);
}

void SearchNotifier::scheduleSearch(const QString &text, bool keepResults)
{
    m_queryText = text;
    // Raised before the query is looked at, so a run still waiting is outdated even when the new
    // text is not worth a search.
    const int generation = ++m_generation;
    const QString query = TextSpaces::trimmed(text);
    if (!SearchPolicy::isMeaningful(query)) {
        m_debounce.reset();
        setState(SearchState());
        return;
    }
    // Typing keeps the old results on screen, marked as loading. The other callers pass false
    // because a changed profile, lock or hidden group makes the shown results wrong.
    if (keepResults && m_state.results) {
        setState(m_state.markedLoading());
    } else {
        SearchState fresh;
        fresh.isLoading = true;
        fresh.generation = generation;
        setState(std::move(fresh));
    }
    // Replaces the timer of the previous change, and the generation check stops a callback that is
    // no longer the latest. Changes at 0 ms and 200 ms give one search, at 500 ms.
    m_debounce = m_services.clock.startTimer(kDebounce, [this, generation, query] {
        if (current(generation))
            executeSearch(query);
    });
}

QCoro::Task<> SearchNotifier::executeSearch(QString query)
{
    QPointer<SearchNotifier> self(this);
    // The run takes a number of its own: scheduled as 5, it executes and publishes as 6.
    const int g = ++m_generation;
    setState(m_state.markedLoading());
    // Keeps the category searches alive across the waits below, even if the notifier is destroyed
    // meanwhile.
    const std::shared_ptr<SearchCategorySearches> categories = m_categories;
    try {
        SearchEnvironment &environment = m_services.environment;
        const qint64 profileId = environment.activeProfileId();
        // The hidden sets are read once, so the searches and the filter after them work with the
        // same groups.
        const QSet<QString> hiddenLive = environment.hiddenLiveCategories();
        const QSet<QString> hiddenMovies = environment.hiddenMovieCategories();
        const QSet<QString> hiddenSeries = environment.hiddenSeriesCategories();

        std::exception_ptr failure;
        SearchLiveRankingInput live{.query = query,
                                    .hiddenGroups = hiddenLive,
                                    .rules = *ChannelCleanRulesFactory::instance().currentRules(),
                                    .merge = environment.smartGroupingEnabled()};
        // A QCoro task starts running when it is created, so the three searches overlap although
        // they are awaited one after another.
        QCoro::Task<QList<Channel>> channelsFound = collecting(SearchLocalTitles::channels(m_services.playlists.liveTextSearch(), profileId, std::move(live)), failure);
        QCoro::Task<CategoryOutcome<MovieItem>> moviesFound = collecting(categories->searchMovies(hiddenMovies, profileId, query, g), failure);
        QCoro::Task<CategoryOutcome<SeriesData>> seriesFound = collecting(categories->searchSeries(hiddenSeries, profileId, query, g), failure);
        // All three are awaited before failure is examined, because each task may still write to
        // that local variable.
        QList<Channel> rankedChannels = co_await std::move(channelsFound);
        CategoryOutcome<MovieItem> movies = co_await std::move(moviesFound);
        CategoryOutcome<SeriesData> series = co_await std::move(seriesFound);
        // One failed category fails the whole run, even when the other two found something.
        if (failure)
            std::rethrow_exception(failure);
        // The notifier may be gone or a newer run started during the waits; self has to be tested
        // before any member is touched.
        if (!self || !self->current(g))
            co_return;

        const std::function<QString(const MovieItem &)> movieGroup = [](const MovieItem &movie) { return movie.group; };
        const std::function<QString(const SeriesData &)> seriesGroup = [](const SeriesData &row) { return row.groupTitle; };
        const bool locked = environment.sensitiveContentLocked();
        // Applied to whatever source answered, local or server. The totalCount of the outcome is
        // not adjusted for items removed here.
        movies.items = withoutSensitiveGroups(locked, SearchHiddenGroups::filterHidden(movies.items, hiddenMovies, movieGroup), movieGroup);
        series.items = withoutSensitiveGroups(locked, SearchHiddenGroups::filterHidden(series.items, hiddenSeries, seriesGroup), seriesGroup);

        const ChannelCleanRules rules = *ChannelCleanRulesFactory::instance().currentRules();
        std::optional<QCoro::Task<QList<MovieItem>>> movieRanks;
        // An outcome that comes from relevance or is already ranked keeps its order; ranking it
        // again would replace that order.
        if (!movies.fromRelevance && !movies.ranked) {
            // Built before the next statement moves the items away, since it reads their names,
            // groups and titles.
            SearchTitleRankingInput movieInput = titleRanking(movies.items, query, rules, movieGroup);
            movieRanks = rankAndFilter(std::move(movies.items), std::move(movieInput));
        }
        std::optional<QCoro::Task<QList<SeriesData>>> seriesRanks;
        if (!series.fromRelevance && !series.ranked) {
            SearchTitleRankingInput seriesInput = titleRanking(series.items, query, rules, seriesGroup);
            seriesRanks = rankAndFilter(std::move(series.items), std::move(seriesInput));
        }
        // When a ranking was started, movies.items has been moved from, and the awaited list takes
        // its place. Both rankings are already under way by now, so neither waits for the other to
        // begin.
        QList<MovieItem> finalMovies = movies.items;
        if (movieRanks)
            finalMovies = co_await std::move(*movieRanks);
        QList<SeriesData> finalSeries = series.items;
        if (seriesRanks)
            finalSeries = co_await std::move(*seriesRanks);
        // Checked again because the rankings were further points where the run could be overtaken.
        if (!self || !self->current(g))
            co_return;

        SearchState done;
        done.results = SearchResults{std::move(rankedChannels), finalMovies, finalSeries};
        done.query = query;
        // Holds the number of items shown after filtering, and the cursor from which
        // loadMoreMovies continues.
        done.moviePage = SearchCategoryPage{int(finalMovies.size()), movies.totalCount, movies.nextCursor, movies.fromRelevance};
        done.seriesPage = SearchCategoryPage{int(finalSeries.size()), series.totalCount, series.nextCursor, series.fromRelevance};
        done.generation = g;
        setState(std::move(done));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // A failure of an outdated run is neither logged nor shown.
        if (!self || !self->current(g))
            co_return;
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("Search failed"), ErrorDescription(error));
        SearchState failed;
        // The earlier results stay visible together with the query they belong to, not the query
        // that failed.
        failed.results = m_state.results;
        failed.query = m_state.query;
        failed.failure = searchFailureOf(error);
        failed.generation = g;
        setState(std::move(failed));
    }
}

void SearchNotifier::onHiddenCategoriesChanged(const QSet<QString> &previous, const QSet<QString> &next)
{
    // A change of case or outer spaces alone, such as 'Sport' to ' SPORT ', hides the same groups
    // and starts no search.
    if (!SearchHiddenGroups::sameHiddenGroups(previous, next) && SearchPolicy::isMeaningful(m_queryText))
        scheduleSearch(m_queryText, false);
}

SearchFailure SearchNotifier::searchFailureOf(const std::exception_ptr &error)
{
    try {
        // Rethrown so that the catch clauses can sort the error by its type.
        std::rethrow_exception(error);
    } catch (const PlaylistProviderTimeoutException &) {
        return SearchFailure::timeout;
    } catch (const HttpClientError &http) {
        switch (http.type()) {
        case HttpClientErrorType::connectionError: return SearchFailure::offline;
        // A connection that timed out counts as a timeout; only connectionError is reported as
        // offline.
        case HttpClientErrorType::connectionTimeout:
        case HttpClientErrorType::sendTimeout:
        case HttpClientErrorType::receiveTimeout: return SearchFailure::timeout;
        default: return SearchFailure::unavailable;
        }
    } catch (...) {
        return SearchFailure::unavailable;
    }
}

QSet<QString> &SearchNotifier::consumedCursorsFor(int generation, Slot slot)
{
    // The cursors of both slots belong to one generation, and the first call with another number
    // clears them. Callers must pass a generation that is still current, or they would wipe the
    // cursors of a newer run.
    if (generation != m_consumedCursorsGeneration) {
        m_consumedCursorsGeneration = generation;
        m_consumedCursors.clear();
    }
    return m_consumedCursors[int(slot)];
}

QCoro::Task<> SearchNotifier::loadMoreMovies()
{
    return appendRelevancePage<MovieItem>(Slot::movies);
}

QCoro::Task<> SearchNotifier::loadMoreSeries()
{
    return appendRelevancePage<SeriesData>(Slot::series);
}

// Appends one server page to the shown list. The steps depend on their order: check the page,
// reserve its key, mark it as loading, wait, check again that the same search is shown, publish,
// and release the key.
template<typename Item>
QCoro::Task<> SearchNotifier::appendRelevancePage(Slot slot)
{
    const auto pageOf = [slot](const SearchState &state) -> const std::optional<SearchCategoryPage> & {
        return slot == Slot::movies ? state.moviePage : state.seriesPage;
    };
    const auto withPage = [slot](SearchState state, const SearchCategoryPage &page) {
        (slot == Slot::movies ? state.moviePage : state.seriesPage) = page;
        return state;
    };
    const std::optional<SearchCategoryPage> page = pageOf(m_state);
    const std::optional<QString> backendId = m_services.environment.activeProfileBackendId();
    // The test of hasMorePages comes before the cursor is dereferenced below, and backendId is
    // tested before it is passed to the loader.
    if (!page || !page->hasMorePages() || page->isLoadingMore || !m_state.results || m_state.query.isEmpty() || !backendId
        || backendId->isEmpty())
        co_return;
    const QString cursor = *page->nextCursor;
    const int g = m_generation;
    if (consumedCursorsFor(g, slot).contains(cursor))
        co_return;
    // For generation 7 and cursor abc the movie key is "7:movies:abc". It keeps the same page from
    // being requested twice at once.
    const QString key = QStringLiteral("%1:%2:%3").arg(g).arg(slotName(int(slot)), cursor);
    if (m_pendingPageKeys.contains(key))
        co_return;
    m_pendingPageKeys.insert(key);

    QPointer<SearchNotifier> self(this);
    const QString query = m_state.query;
    const qint64 profileId = m_services.environment.activeProfileId();
    // Stricter than the generation check alone: the query, profile and backend must also be those
    // the request was made for. It tests self first, so it can be called after the notifier is
    // gone.
    const std::function<bool()> stillCurrent = [self, g, query, profileId, backendId] {
        return self && self->current(g) && self->m_state.query == query && self->m_state.results
            && self->m_services.environment.activeProfileId() == profileId && self->m_services.environment.activeProfileBackendId() == backendId;
    };
    // The key is already reserved here, so a listener that asks for more while stateChanged is
    // emitted does not start a second request.
    setState(withPage(m_state, page->copyWith(true, std::nullopt, true)));

    const std::shared_ptr<SearchCategorySearches> categories = m_categories;
    std::optional<QString> failure;
    try {
        std::optional<SearchCategorySearches::RelevancePage<Item>> result;
        if constexpr (std::is_same_v<Item, MovieItem>)
            result = co_await categories->loadMovieRelevancePage(cursor, query, *backendId);
        else
            result = co_await categories->loadSeriesRelevancePage(cursor, query, *backendId, stillCurrent);
        if (stillCurrent() && result) {
            QSet<QString> &consumed = consumedCursorsFor(g, slot);
            // Marked as consumed only after a successful load, so a failed page can be requested
            // again.
            consumed.insert(cursor);
            std::optional<QString> next = result->nextCursor;
            // Guards against a server that sends pages in a circle. If A led to B and B now names
            // A as next, the items of B are still appended, but the cursor is dropped and paging
            // ends.
            const bool accepted = !next || next->isEmpty() || !consumed.contains(*next);
            if (!accepted) {
                DiagnosticsLogger::developerLog(kLogName, QStringLiteral("Catalog v2 relevance pagination stopped for %1: the server returned an "
                                                                         "already consumed cursor")
                                                              .arg(slotName(int(slot))));
                next.reset();
            }
            // Taken from the present state, not from the one before the wait, so changes made
            // meanwhile are kept.
            SearchResults results = *m_state.results;
            const bool locked = m_services.environment.sensitiveContentLocked();
            int loaded = 0;
            if constexpr (std::is_same_v<Item, MovieItem>) {
                results.movies.append(withoutSensitiveGroups(locked, result->items, [](const MovieItem &movie) { return movie.group; }));
                loaded = int(results.movies.size());
            } else {
                results.series.append(withoutSensitiveGroups(locked, result->items, [](const SeriesData &row) { return row.groupTitle; }));
                loaded = int(results.series.size());
            }
            // A page without a total keeps the total known so far, and a refused cursor leaves its
            // message as the page's error.
            SearchCategoryPage appended{loaded, result->totalCount ? result->totalCount : pageOf(m_state)->totalCount, next, true, false,
                                        accepted ? std::nullopt : std::optional<QString>(kRepeatedCursorError)};
            SearchState state = withPage(m_state, appended);
            state.results = std::move(results);
            setState(std::move(state));
        }
    } catch (...) {
        failure = ErrorDescription(std::current_exception()).text;
    }
    // The results stay as they are; only the page gets the error and loses its loading mark.
    if (failure && stillCurrent()) {
        const SearchCategoryPage base = pageOf(m_state).value_or(*page);
        setState(withPage(m_state, base.copyWith(false, failure)));
    }
    // Nothing below may run without the notifier, as it touches members.
    if (!self)
        co_return;
    m_pendingPageKeys.remove(key);
    // Clears a loading mark that neither branch above removed, for example when the loader
    // returned no page.
    if (current(g) && pageOf(m_state) && pageOf(m_state)->isLoadingMore)
        setState(withPage(m_state, pageOf(m_state)->copyWith(false)));
}
