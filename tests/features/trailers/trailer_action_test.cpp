/*
 * Checks how a request to open a trailer outside the app ends in either one opened address or one
 * unavailable signal. The fixture points both lookup paths, the movie coroutine and the series
 * resolver, at one fake, and collects addresses in a list instead of launching anything. Each test
 * seeds the fake's keys, calls openOutside and compares the list with the two signal spies. The
 * fake answers within the call unless a gate holds it back.
 */
#include "features/trailers/presentation/trailer_action.h"

#include "core/storage/in_memory_preferences_store.h"
#include "support/trailers/fake_trailer_services.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QVariantMap movie(qint64 id)
{
    return {{QStringLiteral("kind"), QStringLiteral("movie")}, {QStringLiteral("id"), id}};
}

// Unlike a movie map, this one carries its own trailerKey, which ends up untouched in the
// SeriesTrailerTarget that the resolver is asked for.
QVariantMap series(qint64 id, const QString &key)
{
    return {{QStringLiteral("kind"), QStringLiteral("series")}, {QStringLiteral("id"), id}, {QStringLiteral("trailerKey"), key}};
}

class TrailerActionTest : public ::testing::Test {
protected:
    TrailerActionTest()
    {
        action.setKeyResolver(&keys);
        // The lambda only forwards to a member coroutine. That coroutine's frame keeps the fixture
        // pointer and the id, so it does not depend on the lambda's capture while it is suspended.
        action.setMovieKeyLookup([this](qint64 movieId) { return movieKey(movieId); });
        action.setPreferences(&preferences);
        action.setOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }

    // The films' keys are looked up as the series' are resolved: through the fake resolver.
    QCoro::Task<std::optional<QString>> movieKey(qint64 movieId)
    {
        const TrailerTarget target = MovieTrailerTarget{movieId};
        co_return co_await keys.resolveKey(target);
    }

    FakeTrailerKeyResolver keys;
    InMemoryPreferencesStore preferences;
    QList<QUrl> opened;
    // Declared after the fakes it points to, so it is destroyed before them; the spies follow
    // because they need its address.
    TrailerAction action;
    QSignalSpy openedOutside{&action, &TrailerAction::openedOutside};
    QSignalSpy unavailable{&action, &TrailerAction::unavailable};
};

} // namespace

TEST_F(TrailerActionTest, PlaysInsideOnlyOnTheDesktopLayoutWithTmdbOn)
{
    struct Case {
        bool desktop;
        std::optional<bool> tmdb;
        bool inside;
    };
    for (const Case &c : {Case{true, std::nullopt, true}, Case{true, true, true}, Case{true, false, false},
                          Case{false, std::nullopt, false}, Case{false, true, false}}) {
        // The store is shared by all the cases, so an unset preference has to be removed. Without
        // that, the fourth case would still see the false written by the third.
        if (c.tmdb)
            preferences.setBool(QStringLiteral("tmdb_enabled"), *c.tmdb);
        else
            preferences.remove(QStringLiteral("tmdb_enabled"));
        EXPECT_EQ(action.playsInside(c.desktop), c.inside) << c.desktop << " " << c.tmdb.value_or(true);
    }
}

TEST_F(TrailerActionTest, OpensTheLookedUpKeyAsTheWatchPage)
{
    keys.keys.insert(MovieTrailerTarget{5}, QStringLiteral("abc123"));
    action.openOutside(movie(5));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.youtube.com/watch?v=abc123"))}));
    EXPECT_EQ(openedOutside.count(), 1);
    EXPECT_EQ(unavailable.count(), 0);
    EXPECT_FALSE(action.busy());
}

TEST_F(TrailerActionTest, ASeriesOpensItsOwnKeyTrimmed)
{
    // The fake is keyed by the whole target, spaces included, so a key trimmed too early would not
    // be found. Trimming shows only in the opened address.
    keys.keys.insert(SeriesTrailerTarget{7, QStringLiteral(" xyz789 ")}, QStringLiteral(" xyz789 "));
    action.openOutside(series(7, QStringLiteral(" xyz789 ")));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.youtube.com/watch?v=xyz789"))}));
    EXPECT_EQ(keys.asked, (QList<TrailerTarget>{SeriesTrailerTarget{7, QStringLiteral(" xyz789 ")}}));
}

TEST_F(TrailerActionTest, NoKeyABlankOneARefusedKeyOrAFailedLookupIsUnavailable)
{
    action.openOutside(movie(1));
    keys.keys.insert(MovieTrailerTarget{4}, QStringLiteral("  "));
    action.openOutside(movie(4));
    keys.keys.insert(SeriesTrailerTarget{2, QStringLiteral("http://tracker.example/watch?v=1")}, QStringLiteral("http://tracker.example/watch?v=1"));
    action.openOutside(series(2, QStringLiteral("http://tracker.example/watch?v=1")));
    // Set last, since it stays on for later lookups. The four presses cover a missing key, a blank
    // key, a plain http address and a failed lookup, with one signal for each.
    keys.fails = true;
    action.openOutside(movie(3));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(unavailable.count(), 4);
    EXPECT_EQ(openedOutside.count(), 0);
}

TEST_F(TrailerActionTest, APressWhileTheKeyIsLookedUpDoesNothing)
{
    keys.keys.insert(MovieTrailerTarget{5}, QStringLiteral("abc123"));
    // The gate keeps the first lookup pending, so the second press arrives while the action is
    // busy and must not ask for the key again.
    keys.gate = std::make_shared<TrailerGate<bool>>();
    action.openOutside(movie(5));
    action.openOutside(movie(5));
    EXPECT_TRUE(action.busy());
    keys.gate->release(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !action.busy(); }, 5000));
    EXPECT_EQ(keys.asked.size(), 1);
    EXPECT_EQ(opened.size(), 1);
}
