/*
 * Checks the in-memory cache of TMDB details: which callers share a fetch, which answers can be
 * reused and for how long, how failures are treated, and what is removed when the cache is full.
 * The cache gets its fetch function from a helper that records each fetch and holds it open until
 * the test answers or fails it. Tests therefore start several callers, count the fetches begun,
 * and then decide the order in which they end. Age is measured on a fake clock, so a day passes in
 * one step.
 */
#include "features/tmdb/data/tmdb_details_cache.h"

#include "core/network/http_error.h"
#include "features/tmdb/data/tmdb_not_found.h"
#include "support/fake_clock.h"
#include "support/task_wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Details fetches that stay open until the test answers them.
class HeldFetches {
public:
    struct Fetch {
        qint64 id;
        bool extras;
        // Holds a function rather than an object, so that a failure can be thrown inside the fetch
        // itself. Copies share one outcome: the test sets the copy in started, and the coroutine
        // wakes from its own.
        SharedOutcome<std::function<QJsonObject()>> answer;
    };

    // The returned function points back to this object, so the object must outlive the cache that
    // uses it.
    TmdbDetailsCache::Fetch function()
    {
        return [this](qint64 id, bool extras) -> QCoro::Task<QJsonObject> {
            Fetch fetch{id, extras, {}};
            started.push_back(fetch);
            // Waits on the local copy, not on the element in started, because a later push_back
            // may move the vector's elements.
            const std::function<QJsonObject()> answer = co_await fetch.answer;
            co_return answer();
        };
    }

    static void answer(Fetch &fetch, QJsonObject object)
    {
        fetch.answer.set([object] { return object; });
    }
    static void fail(Fetch &fetch, std::function<QJsonObject()> failure) { fetch.answer.set(std::move(failure)); }

    std::vector<Fetch> started;
};

QJsonObject detailsOf(qint64 id)
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("title"), QStringLiteral("Film %1").arg(id)}};
}

class TmdbDetailsCacheTest : public ::testing::Test {
protected:
    // The task starts running at the call, so a test can count the fetches begun before it waits
    // for a result.
    QCoro::Task<std::optional<QJsonObject>> get(qint64 id, bool extras, QString language = QStringLiteral("fr-fr"))
    {
        return cache.get(id, extras, std::move(language), QStringLiteral("test"));
    }
    // Answers the held fetch at `index` and gives the result of `task`.
    std::optional<QJsonObject> answered(QCoro::Task<std::optional<QJsonObject>> &task, std::size_t index, QJsonObject object)
    {
        // An index with no fetch makes at() throw, so the test fails at once instead of waiting
        // for an answer that cannot come.
        HeldFetches::answer(held.started.at(index), std::move(object));
        return ::waitFor(std::move(task));
    }

    FakeClock clock;
    TmdbFetchSlots fetchSlots;
    // Declared before the cache, which keeps a function pointing into it.
    HeldFetches held;
    TmdbDetailsCache cache{QStringLiteral("movie"), clock, fetchSlots, held.function()};
};

TEST_F(TmdbDetailsCacheTest, CallersAskingAtOnceShareOneFetchAndExtrasServeABasicCaller)
{
    auto first = get(603, true);
    auto second = get(603, true);
    // A fetch with extras contains what a basic caller needs, so the third caller joins it. The
    // reverse does not hold, and the two calls for 550 below need a fetch each.
    auto basic = get(603, false);
    ASSERT_EQ(held.started.size(), 1u);
    HeldFetches::answer(held.started[0], detailsOf(603));
    EXPECT_EQ(::waitFor(std::move(first)), detailsOf(603));
    EXPECT_EQ(::waitFor(std::move(second)), detailsOf(603));
    EXPECT_EQ(::waitFor(std::move(basic)), detailsOf(603));

    auto withoutExtras = get(550, false);
    auto withExtras = get(550, true);
    ASSERT_EQ(held.started.size(), 3u) << "a caller with extras does not take a fetch without them";
    EXPECT_EQ(answered(withoutExtras, 1, detailsOf(550)), detailsOf(550));
    EXPECT_EQ(answered(withExtras, 2, detailsOf(550)), detailsOf(550));
}

TEST_F(TmdbDetailsCacheTest, ACachedAnswerServesWhatItHoldsForADayInItsLanguage)
{
    auto fetched = get(603, false);
    answered(fetched, 0, detailsOf(603));
    EXPECT_EQ(::waitFor(get(603, false)), detailsOf(603));
    EXPECT_EQ(held.started.size(), 1u);

    auto extras = get(603, true);
    ASSERT_EQ(held.started.size(), 2u) << "an answer without extras does not serve a caller that wants them";
    QJsonObject richer = detailsOf(603);
    richer.insert(QStringLiteral("credits"), QJsonObject());
    answered(extras, 1, richer);
    // The richer answer has taken the place of the basic one, so even a caller that did not ask
    // for extras now receives it.
    EXPECT_EQ(::waitFor(get(603, false)), richer);

    auto english = get(603, false, QStringLiteral("en-us"));
    EXPECT_EQ(held.started.size(), 3u) << "another language is another entry";
    answered(english, 2, detailsOf(603));

    // Exactly 24 hours is already too old: an entry serves for less than a day.
    clock.advance(24h);
    auto expired = get(603, false);
    EXPECT_EQ(held.started.size(), 4u);
    answered(expired, 3, detailsOf(603));
}

TEST_F(TmdbDetailsCacheTest, ANotFoundIsAMissForADayAndAFailureIsNotRemembered)
{
    auto missing = get(42, false);
    // Not found is a definite answer and is kept, so the next call, even with extras, gets an
    // empty result without a second fetch.
    HeldFetches::fail(held.started[0], []() -> QJsonObject { throw TmdbNotFoundException(QStringLiteral("movie"), 42); });
    EXPECT_EQ(::waitFor(std::move(missing)), std::nullopt);
    EXPECT_EQ(::waitFor(get(42, true)), std::nullopt);
    EXPECT_EQ(held.started.size(), 1u);
    clock.advance(24h);
    auto again = get(42, false);
    EXPECT_EQ(held.started.size(), 2u);
    answered(again, 1, detailsOf(42));

    auto failing = get(7, false);
    // Index 2, because film 42 took the first two fetches. Callers see the same empty result as
    // for a missing film, but this failure is not kept, so the next call fetches again.
    HeldFetches::fail(held.started[2], []() -> QJsonObject { throw std::runtime_error("Erreur détails film TMDB: timeout"); });
    EXPECT_EQ(::waitFor(std::move(failing)), std::nullopt);
    auto retried = get(7, false);
    EXPECT_EQ(held.started.size(), 4u);
    EXPECT_EQ(answered(retried, 3, detailsOf(7)), detailsOf(7));
}

TEST_F(TmdbDetailsCacheTest, ThreeFetchesRunAtOnceAndTheOthersStartInTheirOrder)
{
    std::vector<QCoro::Task<std::optional<QJsonObject>>> tasks;
    for (qint64 id = 1; id <= 5; ++id)
        tasks.push_back(get(id, false));
    ASSERT_EQ(held.started.size(), 3u);
    // Ending a fetch frees its slot, and the next waiting one begins inside this call: film 4
    // follows the first answer, film 5 the second.
    HeldFetches::answer(held.started[0], detailsOf(1));
    ASSERT_EQ(held.started.size(), 4u);
    EXPECT_EQ(held.started[3].id, 4);
    HeldFetches::answer(held.started[1], detailsOf(2));
    ASSERT_EQ(held.started.size(), 5u);
    EXPECT_EQ(held.started[4].id, 5);
    // Position i holds film i + 1, since the fetches started in the order of the calls.
    for (std::size_t i = 2; i < 5; ++i)
        HeldFetches::answer(held.started[i], detailsOf(qint64(i) + 1));
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(::waitFor(std::move(tasks[i])), detailsOf(qint64(i) + 1));
    // A slot that was not given back would leave fewer than three for later fetches.
    EXPECT_EQ(fetchSlots.active(), 0);
}

TEST_F(TmdbDetailsCacheTest, The201stEntryRemovesTheExpiredThenTheOldest)
{
    // Answers the newest fetch, so it suits only ids that are not cached; a cached id would start
    // no fetch, and the last index would point to an older one.
    const auto store = [&](qint64 id) {
        auto task = get(id, false);
        answered(task, held.started.size() - 1, detailsOf(id));
    };
    store(1);
    // Film 1 is now expired but still stored. Films 2 to 200 follow one second apart, which makes
    // 200 entries with clearly different ages.
    clock.advance(24h);
    for (qint64 id = 2; id <= 200; ++id) {
        store(id);
        clock.advance(1s);
    }
    EXPECT_EQ(cache.size(), 200u);
    // The count would reach 201, and removing the expired film 1 brings it back to 200, so no
    // valid entry is lost yet.
    store(201);
    EXPECT_EQ(cache.size(), 200u);
    // Nothing is expired this time, so the oldest entry, film 2, has to go.
    store(202);
    EXPECT_EQ(cache.size(), 200u);
    const std::size_t fetches = held.started.size();
    // Film 3 is the next oldest and is served without a fetch, which shows that just one valid
    // entry was removed.
    EXPECT_EQ(::waitFor(get(3, false)), detailsOf(3));
    EXPECT_EQ(held.started.size(), fetches);
    auto oldest = get(2, false);
    EXPECT_EQ(held.started.size(), fetches + 1) << "the oldest valid entry went when the 202nd came";
    answered(oldest, fetches, detailsOf(2));
}

} // namespace
