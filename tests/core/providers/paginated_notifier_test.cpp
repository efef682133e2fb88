/*
 * Drives a paginated list holder through a fake subclass whose answers arrive when the fake clock
 * is advanced. Each test starts a load, may change the list while the answer is pending, then
 * advances the clock and checks the state shown. The recurring rule is that a newer refresh or
 * clear makes older answers void. The state's page is the number of pages loaded, which is also
 * the zero-based index of the next one to request. The clock is declared before the list in each
 * test, because the list keeps a reference to it.
 */
#include "core/errors/app_exception.h"
#include "core/providers/paginated_notifier.h"

#include "fake_clock.h"
#include "log_capture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Pages of "p<page>-<n>" items; each answer takes `delay` on the fake clock.
class TitlesNotifier final : public PaginatedNotifier<QString> {
public:
    TitlesNotifier(FakeClock &clock, int pageCount) : pageCount(pageCount), m_clock(clock) {}

    int pageCount;
    QList<int> requestedPages;
    // How many items stood before each requested page.
    QList<qsizetype> itemsBefore;
    // Read when a request starts, so a change affects later requests and not one already waiting.
    std::chrono::milliseconds delay = 10s;
    // Used up by the next request to start, which then fails once its delay has passed.
    bool failNext = false;
    int itemsPerPage = kPageSize;
    // When set, has-more and the total are counted this long after the page is shown.
    std::optional<std::chrono::milliseconds> countDelay;
    bool failCount = false;

protected:
    // Copies the settings it needs into locals before suspending, so a test can change them, or
    // destroy the holder, while the answer is pending.
    QCoro::Task<PaginationResult<QString>> fetchPage(int page, int pageSize) override
    {
        requestedPages.append(page);
        itemsBefore.append(itemsBeforeFetchedPage().size());
        FakeClock &clock = m_clock;
        const bool fail = std::exchange(failNext, false);
        const int pageCount = this->pageCount;
        const int count = std::min(itemsPerPage, pageSize);
        const std::optional<std::chrono::milliseconds> countAfter = countDelay;
        const bool failing = failCount;
        // The holder may be gone once the answer comes: nothing of it is read after this.
        co_await clock.sleep(delay);
        if (fail)
            throw AppException(QStringLiteral("portal unreachable"));
        PaginationResult<QString> result;
        for (int i = 0; i < count; ++i)
            result.items.append(QStringLiteral("p%1-%2").arg(page).arg(i));
        // Pages count from zero: with two pages, page 0 gives 1 < 2 and has more, while page 1
        // gives 2 < 2 and is the last.
        result.hasMore = page + 1 < pageCount;
        result.totalCount = pageCount * count;
        if (countAfter) {
            const PageCount counted{result.hasMore, result.totalCount};
            // Provisional values go out with the page; the real ones, saved just above, follow
            // from the later count.
            result.hasMore = true;
            result.totalCount.reset();
            // The captures live in the closure and not in the coroutine frame, so the callable
            // must stay alive until the task it returned has finished.
            result.countAfterShown = [clock = &clock, delay = *countAfter, counted, failing]() -> QCoro::Task<PageCount> {
                co_await clock->sleep(delay);
                if (failing)
                    throw AppException(QStringLiteral("count failed"));
                co_return counted;
            };
        }
        co_return result;
    }

private:
    FakeClock &m_clock;
};

} // namespace

TEST(PaginatedNotifier, LoadsTheFirstPageAtOnceAndStopsWhenNoMorePagesExist)
{
    FakeClock clock;
    auto list = makePaginatedNotifier<TitlesNotifier>(clock, 2);
    EXPECT_TRUE(list->state().isLoading);
    EXPECT_TRUE(list->state().isFirstLoad());
    // Ignored because the first page is still loading; the request list keeps its single entry.
    list->loadMore();
    EXPECT_EQ(list->requestedPages, QList<int>({0}));

    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_EQ(list->state().page, 1);
    EXPECT_EQ(list->totalCount(), 60);

    list->loadMore();
    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 60);
    EXPECT_EQ(list->state().items.at(30), QStringLiteral("p1-0"));
    EXPECT_FALSE(list->state().hasMore);

    // With no more pages this must not send a request.
    list->loadMore();
    EXPECT_EQ(list->requestedPages, QList<int>({0, 1}));
    EXPECT_EQ(list->state().toString(),
              QStringLiteral("PaginatedState(items: 60, page: 2, hasMore: false, isLoading: false, error: null)"));
}

TEST(PaginatedNotifier, RefreshDropsTheAnswerOfTheOldListAndReplacesTheItems)
{
    FakeClock clock;
    auto list = makePaginatedNotifier<TitlesNotifier>(clock, 5);
    clock.advance(10s);
    list->loadMore();
    // Makes the refresh overtake the pending second page: the new answer is due at 15 s and the
    // old one at 20 s. The single 10 s advance covers both, so an accepted old answer would show
    // up in the items or the page number.
    list->delay = 5s;

    list->refresh(false);
    EXPECT_TRUE(list->state().items.isEmpty());
    EXPECT_TRUE(list->state().isLoading);
    EXPECT_FALSE(list->state().totalCount);
    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_EQ(list->state().items.first(), QStringLiteral("p0-0"));
    EXPECT_EQ(list->state().page, 1);
    EXPECT_FALSE(list->state().isLoading);

    // Without the false argument the old items and total stay visible while loading, and only the
    // page number goes back to 0 at once.
    list->refresh();
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_EQ(list->state().page, 0);
    EXPECT_EQ(list->state().totalCount, 150);
    clock.advance(5s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_EQ(list->requestedPages, QList<int>({0, 1, 0, 0}));
}

TEST(PaginatedNotifier, ClearDuringALoadReturnsToTheInitialStateAndIgnoresTheLateAnswer)
{
    FakeClock clock;
    auto list = makePaginatedNotifier<TitlesNotifier>(clock, 5);
    // The first page is still pending here, and its answer at 10 s must not bring items back into
    // the cleared list.
    list->clear();
    EXPECT_EQ(list->state(), PaginatedState<QString>::initial());
    clock.advance(10s);
    EXPECT_EQ(list->state(), PaginatedState<QString>::initial());
}

TEST(PaginatedNotifier, AFailedPageKeepsWhatIsShownAndExposesTheError)
{
    FakeClock clock;
    LogCapture log;
    auto list = makePaginatedNotifier<TitlesNotifier>(clock, 5);
    // The first load has already read this flag as false, so the refresh takes the failure. Both
    // answers fall due at 10 s, and the first load's page must not hide the error.
    list->failNext = true;
    list->refresh();
    clock.advance(10s);
    EXPECT_TRUE(list->state().hasErrorWithNoItems());
    EXPECT_FALSE(list->state().isFirstLoad());
    EXPECT_TRUE(list->error().contains(QStringLiteral("portal unreachable")));
    EXPECT_EQ(log.linesContaining(QStringLiteral("PaginatedNotifier.refresh error:")).size(), 1);

    list->refresh();
    clock.advance(10s);
    list->failNext = true;
    list->loadMore();
    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_TRUE(list->state().error);
    EXPECT_FALSE(list->state().hasErrorWithNoItems());
    // The page number does not advance on failure, so another loadMore would ask for the same
    // page.
    EXPECT_EQ(list->state().page, 1);
    EXPECT_EQ(log.linesContaining(QStringLiteral("PaginatedNotifier.loadMore error:")).size(), 1);
}

TEST(PaginatedNotifier, AnAnswerForAHolderThatIsGoneIsDropped)
{
    FakeClock clock;
    auto list = makePaginatedNotifier<TitlesNotifier>(clock, 5);
    // Destroys the holder while its fetch is asleep. No state is left to compare, so the test
    // passes by getting through the advance without a crash.
    list.reset();
    clock.advance(10s);
    SUCCEED();
}

TEST(PaginatedNotifier, ACountAfterTheShownPageSettlesHasMoreAndTheTotalOrBecomesTheError)
{
    FakeClock clock;
    LogCapture logs;
    // Built directly, since makePaginatedNotifier would start the first load before the count
    // delay could be set. Here loadMore starts it.
    auto list = std::make_unique<TitlesNotifier>(clock, 1);
    list->countDelay = 5s;
    list->loadMore();
    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_TRUE(list->state().hasMore);
    EXPECT_FALSE(list->state().totalCount.has_value());
    clock.advance(5s);
    EXPECT_FALSE(list->state().hasMore);
    EXPECT_EQ(list->state().totalCount, 30);

    // A refresh while the count runs drops that count.
    list->refresh();
    clock.advance(10s);
    // The first refresh showed its page at 25 s, with its count due at 30 s. This second refresh
    // starts in between, so at 30 s the total must still be empty; its own page comes at 35 s and
    // its count at 40 s.
    list->refresh();
    clock.advance(5s);
    EXPECT_FALSE(list->state().totalCount.has_value());
    EXPECT_TRUE(list->state().isLoading);
    clock.advance(5s);
    clock.advance(5s);
    EXPECT_EQ(list->state().totalCount, 30);

    // Must be set before the refresh, because the request copies it when it starts.
    list->failCount = true;
    list->refresh();
    clock.advance(10s);
    clock.advance(5s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_TRUE(list->error().contains(QStringLiteral("count failed")));
    // A failed count is logged under the operation that loaded its page.
    EXPECT_EQ(logs.linesContaining(QStringLiteral("PaginatedNotifier.refresh error:")).size(), 1);
}

TEST(PaginatedNotifier, AReloadInPlaceReadsTheLoadedPagesAgainAndShowsThemOnlyOnceAllAreRead)
{
    FakeClock clock;
    LogCapture logs;
    auto list = makePaginatedNotifier<TitlesNotifier>(clock, 3);
    clock.advance(10s);
    list->loadMore();
    clock.advance(10s);
    // Leaves only the reload's own requests in the records checked below.
    list->requestedPages.clear();
    list->itemsBefore.clear();

    list->reloadInPlace();
    EXPECT_EQ(list->state().items.size(), 60);
    EXPECT_EQ(list->state().page, 2);
    EXPECT_TRUE(list->state().isLoading);
    // The first page read again replaces nothing yet: the user's place in the list stays.
    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 60);
    EXPECT_TRUE(list->state().isLoading);
    // Ignored during a reload: the requests stay at pages 0 and 1, with no page 2.
    list->loadMore();
    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 60);
    EXPECT_EQ(list->state().page, 2);
    EXPECT_TRUE(list->state().hasMore);
    EXPECT_FALSE(list->state().isLoading);
    EXPECT_EQ(list->requestedPages, QList<int>({0, 1}));
    // A page sees the pages read again before it, not the old ones.
    EXPECT_EQ(list->itemsBefore, QList<qsizetype>({0, 30}));

    // Rows gone from under the list end the reload at the last page there is.
    list->pageCount = 1;
    // Two pages were loaded, but page 0 now reports no more, so the reload stops after one request
    // and the list shrinks from 60 to 30 items.
    list->reloadInPlace();
    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_EQ(list->state().page, 1);
    EXPECT_FALSE(list->state().hasMore);

    // A failed page keeps what is shown and tells the error; a refresh meanwhile wins.
    list->failNext = true;
    list->reloadInPlace();
    clock.advance(10s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_TRUE(list->error().contains(QStringLiteral("portal unreachable")));
    EXPECT_EQ(logs.linesContaining(QStringLiteral("PaginatedNotifier.reload error:")).size(), 1);
    list->pageCount = 3;
    list->refresh();
    clock.advance(10s);
    list->loadMore();
    clock.advance(10s);
    ASSERT_EQ(list->state().items.size(), 60);
    list->reloadInPlace();
    list->refresh(false);
    // Long enough for both 10 s reads of the dropped reload. Had it won, the list would show 60
    // items and page 2.
    clock.advance(20s);
    EXPECT_EQ(list->state().items.size(), 30);
    EXPECT_EQ(list->state().page, 1);
}
