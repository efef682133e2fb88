/*
 * Checks how a home rail is filled from the catalogue, local rows and a supplement, and how its
 * failures are reported and retried. resolveHomeSection uses a catalogue answer with the
 * supplement appended, or else the local rows, and throws when the catalogue failed and there are
 * no local rows. asHomeSectionFailure gives other errors the same exception type, which is the
 * type homeSectionRetry grants a retry. The last test covers the format of the debug lines.
 */
#include "features/home/domain/home_section_result.h"

#include "core/errors/app_exception.h"

#include "task_wait.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Rows = QList<int>;

// The rows stay in the lambda and are not copied into the coroutine's frame, so the function
// object must live until its task is done. At the calls below it is a temporary that lasts through
// the whole waitFor statement.
std::function<QCoro::Task<Rows>()> localRows(Rows rows)
{
    return [rows]() -> QCoro::Task<Rows> { co_return rows; };
}

// No value means there is no supplement, while an empty list is a supplement without rows. Both
// leave the catalogue's rows as they are.
std::function<QCoro::Task<std::optional<Rows>>()> supplementRows(std::optional<Rows> rows)
{
    return [rows]() -> QCoro::Task<std::optional<Rows>> { co_return rows; };
}

} // namespace

TEST(HomeSectionResult, CatalogueAnswerOrLocalRowsFillTheRail)
{
    const Rows catalogue{1, 2, 3};
    const auto answered = HomeCatalogResult<int>::fromPage(catalogue, 40);
    // An empty page is read by its total. With 0 the catalogue really has nothing, so the rail
    // stays empty and the local 9 is not used. With 40 its rows were filtered out, so the local
    // rows step in and the supplement 7 is left out. Only a failed catalogue may turn missing
    // local rows into an error.
    const struct {
        const char *name;
        HomeCatalogResult<int> catalog;
        Rows local;
        std::optional<Rows> supplement;
        Rows expected;
    } cases[] = {
        {"answered with supplement", answered, {9}, Rows{7, 8}, {1, 2, 3, 7, 8}},
        {"answered without supplement", answered, {9}, std::nullopt, catalogue},
        {"answered with empty supplement", answered, {9}, Rows{}, catalogue},
        {"answered empty", HomeCatalogResult<int>::fromPage({}, 0), {9}, Rows{}, {}},
        {"filtered out", HomeCatalogResult<int>::fromPage({}, 40), {9}, Rows{7}, {9}},
        {"filtered out, no local rows", HomeCatalogResult<int>::fromPage({}, 40), {}, Rows{7}, {}},
        {"not applicable, no local rows", HomeCatalogResult<int>::notApplicable(), {}, std::nullopt, {}},
        {"failed with local rows", HomeCatalogResult<int>::failed(), {4, 5}, Rows{7}, {4, 5}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(::waitFor(resolveHomeSection<int>(HomeRailKey::popularMovies, c.catalog, localRows(c.local), supplementRows(c.supplement))),
                  c.expected)
            << c.name;
}

TEST(HomeSectionResult, FailedCatalogueWithoutLocalRowsFailsTheRail)
{
    try {
        ::waitFor(resolveHomeSection<int>(HomeRailKey::popularMovies, HomeCatalogResult<int>::failed(), localRows({}), supplementRows({})));
        // Reached only if nothing was thrown. An exception of another type passes the catch below
        // and fails the test as well.
        FAIL() << "the rail should fail";
    } catch (const HomeSectionUnavailableException &error) {
        EXPECT_EQ(error.key(), HomeRailKey::popularMovies);
        EXPECT_EQ(error.message(), QStringLiteral("Home section popularMovies is unavailable"));
        EXPECT_EQ(error.code(), QStringLiteral("HOME_SECTION_UNAVAILABLE"));
        EXPECT_EQ(error.toString(), QStringLiteral("HomeSectionUnavailableException(popularMovies)"));
    }
}

TEST(HomeSectionResult, FailuresAreWrappedOnceWithTheirCause)
{
    const std::exception_ptr network = std::make_exception_ptr(NetworkException(QStringLiteral("down"), QStringLiteral("CONNECTION_ERROR")));
    const std::exception_ptr wrapped = asHomeSectionFailure(HomeRailKey::recentlyAddedSeries, network);
    try {
        // An exception_ptr can't be read directly, so it is thrown again to get at the key and the
        // cause.
        std::rethrow_exception(wrapped);
    } catch (const HomeSectionUnavailableException &error) {
        EXPECT_EQ(error.key(), HomeRailKey::recentlyAddedSeries);
        // Equal pointers mean that the cause is the same exception object.
        EXPECT_EQ(error.cause(), network);
        EXPECT_TRUE(error.toString().startsWith(QStringLiteral("HomeSectionUnavailableException(recentlyAddedSeries, cause: ")));
        EXPECT_TRUE(error.toString().contains(QStringLiteral("down")));
    }
    // This failure already has the right type, so the same pointer comes back. It keeps its own
    // key myList, although the call names popularSeries.
    const std::exception_ptr other = std::make_exception_ptr(HomeSectionUnavailableException(HomeRailKey::myList));
    EXPECT_EQ(asHomeSectionFailure(HomeRailKey::popularSeries, other), other);
}

TEST(HomeSectionResult, RetryScheduleStopsAfterThreeRetries)
{
    const std::exception_ptr railFailure = std::make_exception_ptr(HomeSectionUnavailableException(HomeRailKey::popularSeries));
    const std::exception_ptr network = std::make_exception_ptr(NetworkException(QStringLiteral("down"), QStringLiteral("TIMEOUT")));
    // The first argument counts the retries already made: 0 waits 2 seconds, 1 waits 8, 2 waits
    // 30, and 3 gives no further retry.
    EXPECT_EQ(homeSectionRetry(0, railFailure), 2s);
    EXPECT_EQ(homeSectionRetry(1, railFailure), 8s);
    EXPECT_EQ(homeSectionRetry(2, railFailure), 30s);
    EXPECT_EQ(homeSectionRetry(3, railFailure), std::nullopt);
    // A network error that was not wrapped as a rail failure gets no retry, not even the first.
    EXPECT_EQ(homeSectionRetry(0, network), std::nullopt);
}

TEST(HomeSectionResult, DebugLineListsFieldsInOrder)
{
    EXPECT_EQ(homeDebugLine(QStringLiteral("recent_movies_start"), {{QStringLiteral("profileId"), 3}, {QStringLiteral("limit"), 30}}),
              QStringLiteral("[DBG][HOME] recent_movies_start profileId=3 limit=30"));
    // An invalid QVariant is written as null, so the field still shows in the line.
    EXPECT_EQ(homeDebugLine(QStringLiteral("snapshot_read"), {{QStringLiteral("source"), QVariant()}}),
              QStringLiteral("[DBG][HOME] snapshot_read source=null"));
    // Without fields the line ends after the event name, with no trailing space.
    EXPECT_EQ(homeDebugLine(QStringLiteral("featured_done")), QStringLiteral("[DBG][HOME] featured_done"));
}
