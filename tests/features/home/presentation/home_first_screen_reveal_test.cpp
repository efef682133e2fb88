/*
 * Checks the list of what still holds back the home's first screen, and the trace of how that list
 * changes. homeFirstScreenBlockers flattens pending rails, pending cards and idle work into
 * strings; HomeRevealTrace takes such a list on each call and writes a line when it differs from
 * the last.
 */
#include "features/home/presentation/home_first_screen_reveal.h"

#include "core/services/perf_trace.h"
#include "core/services/qt_message_recorder.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(HomeFirstScreenReveal, PendingRailsComeFirstThenTheIdleBlockers)
{
    EXPECT_TRUE(homeFirstScreenBlockers({}, {}, {}).isEmpty());
    EXPECT_EQ(homeFirstScreenBlockers({QStringLiteral("popularMovies"), QStringLiteral("recentSeries")}, {QStringLiteral("movieTitles")},
                                      {.spotlightDebounce = true, .spotlightPreparations = 2, .imagesPending = 3}),
              QStringList({"rail:popularMovies", "rail:recentSeries", "cards:movieTitles", "spotlight:debounce", "spotlight:preparing=2",
                           "images:pending=3"}));
}

TEST(HomeFirstScreenReveal, ASampledRunTracesEachChangeOfTheBlockersOnce)
{
    PerfTrace::setEnabled(true);
    QtMessageRecorder console;
    FakeClock clock;
    HomeRevealTrace trace(clock);
    trace.begin();
    const QStringList railPending{"rail:popularMovies"};
    trace.trace(railPending);
    trace.trace(railPending);
    // The fake clock has stood still since begin(), so the next line must report exactly 300 ms.
    clock.advance(300ms);
    trace.trace(homeFirstScreenBlockers({}, {}, {.imagesPending = 3}));
    clock.advance(200ms);
    // An empty list is a change too and is written as "none"; five calls thus give three lines.
    trace.trace({});
    trace.trace({});
    // The switch is shared by the whole process, so it goes off before an assertion can leave the
    // test early.
    PerfTrace::setEnabled(false);

    const QStringList lines = console.lines().filter(QStringLiteral("[PERF][HOME_REVEAL][probe] BLOCKERS"));
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("blockers=rail:popularMovies")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("sinceMountMs=300")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("blockers=none")) << lines[2].toStdString();
}

TEST(HomeFirstScreenReveal, OutsideASampledRunNothingIsTraced)
{
    QtMessageRecorder console;
    FakeClock clock;
    HomeRevealTrace trace(clock);
    trace.begin();
    trace.trace({"rail:myList"});
    EXPECT_TRUE(console.lines().filter(QStringLiteral("HOME_REVEAL")).isEmpty());
}
