/*
 * Checks the order of the steps taken when a new release is tapped, and the season returned for
 * the page to open at. The scripted actions and both callbacks write into one log, so comparing
 * the lists proves the order across them as well as the absence of further calls.
 */
#include "features/home/new_seasons/new_release_tap.h"

#include "logged_new_seasons_actions.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

NewEpisodesStateData targeting(qint64 season)
{
    NewEpisodesStateData state;
    state.targetSeason = season;
    return state;
}

} // namespace

TEST(NewReleaseTapTest, ReadsTheSeasonMarksSeenHandsTheFocusOnThenReloadsAndAFailureStillOpens)
{
    // A season of -1 means that none is known. When marking fails, season 2 has already been read
    // and is still returned, but neither callback runs. When reading fails, the info set in the
    // case never arrives, so the result is -1 and nothing is marked.
    const struct {
        const char *name;
        std::optional<NewEpisodesStateData> info;
        bool failInfo;
        bool failMarking;
        QStringList log;
        int season;
    } cases[] = {
        {"notified season", targeting(3), false, false, {"info 7 40", "seen 7 40", "hand-off", "trigger"}, 3},
        {"no state row", std::nullopt, false, false, {"info 7 40", "seen 7 40", "hand-off", "trigger"}, -1},
        // The card stays in the rail until a later refresh, and the page opens at the season read.
        {"marking fails", targeting(2), false, true, {"info 7 40", "seen 7 40"}, 2},
        {"reading fails", targeting(2), true, false, {"info 7 40"}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        auto actions = std::make_shared<LoggedNewSeasonsActions>(log);
        actions->info = c.info;
        actions->failInfo = c.failInfo;
        actions->failMarking = c.failMarking;
        const int season = ::waitFor(markNewReleaseSeen(actions, 7, 40, [&] { log.append(QStringLiteral("hand-off")); },
                                                        [&] { log.append(QStringLiteral("trigger")); }));
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(season, c.season);
    }
}
