/*
 * Drives the controller of the new seasons panel with scripted actions and checks the calls it
 * makes, the signals it emits and its busy state. The actions and the trigger callback share one
 * log, which gives their relative order, while signal spies catch the page requests and the
 * failures. A check can be held open, so that a test can look at the controller in the middle of
 * it.
 */
#include "features/home/new_seasons/new_seasons_panel_controller.h"

#include "logged_new_seasons_actions.h"
#include "task_wait.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A check held by the test waits for release().
class RecordingActions final : public QObject, public LoggedNewSeasonsActions {
    Q_OBJECT

public:
    using LoggedNewSeasonsActions::LoggedNewSeasonsActions;

    // The flag is cleared before the signal, so that a check started from then on runs straight
    // through. The signal itself wakes just the checks already waiting; it is not remembered for
    // later ones.
    void release()
    {
        held = false;
        emit released();
    }

    bool held = false;

signals:
    void released();

protected:
    QCoro::Task<> whileChecking() override
    {
        if (held)
            co_await qCoro(this, &RecordingActions::released);
    }
};

// The two catalogue ids decide the controller's path: a series that has them is opened without a
// reload, one without them is reloaded first.
SeriesData series(qint64 id, const QString &name, bool catalogue)
{
    SeriesData row;
    row.id = id;
    row.name = name;
    if (catalogue) {
        row.catalogV2ItemId = QStringLiteral("series-%1").arg(id);
        row.catalogV2ProfileId = QStringLiteral("bp-1");
    }
    return row;
}

class NewSeasonsPanelControllerTest : public ::testing::Test {
protected:
    // The log is declared first because the actions hold a reference to it and the controller's
    // callback appends to it; it must be destroyed after both. The spies come after the controller
    // they watch.
    QStringList log;
    std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>(log);
    NewSeasonsPanelController controller{actions, [this] { log.append(QStringLiteral("trigger")); }};
    QSignalSpy pages{&controller, &NewSeasonsPanelController::seriesPageRequested};
    QSignalSpy failures{&controller, &NewSeasonsPanelController::failed};
};

} // namespace

TEST_F(NewSeasonsPanelControllerTest, OpeningASeriesReadsItsNewsBeforeMarkingAndOpensAtItsSeason)
{
    NewEpisodesStateData state;
    state.targetSeason = 3;
    actions->info = state;
    ::waitFor(controller.openSeries(7, series(40, QStringLiteral("Dark"), true)));
    EXPECT_EQ(log, (QStringList{"info 7 40", "seen 7 40", "trigger"}));
    ASSERT_EQ(pages.count(), 1);
    // The arguments are the series id, its name and the season, which here is the target season of
    // the scripted state.
    EXPECT_EQ(pages.at(0), (QVariantList{qint64(40), QStringLiteral("Dark"), 3}));

    // A playlist series is fetched again first; without news it opens at its own season.
    log.clear();
    actions->info.reset();
    ::waitFor(controller.openSeries(7, series(41, QStringLiteral("Lost"), false)));
    EXPECT_EQ(log, (QStringList{"reload 41", "info 7 41", "seen 7 41", "trigger"}));
    EXPECT_EQ(pages.at(1).at(2).toInt(), -1);
}

TEST_F(NewSeasonsPanelControllerTest, AFailedMarkOpensNothingAndIsSaid)
{
    actions->failMarking = true;
    ::waitFor(controller.openSeries(7, series(40, QStringLiteral("Dark"), true)));
    // The missing "trigger" entry shows that a failed mark stops the sequence there.
    EXPECT_EQ(log, (QStringList{"info 7 40", "seen 7 40"}));
    EXPECT_EQ(pages.count(), 0);
    EXPECT_EQ(failures.count(), 1);
}

TEST_F(NewSeasonsPanelControllerTest, MarkAllSeenReportsTheCountAfterTheTrigger)
{
    QSignalSpy marked(&controller, &NewSeasonsPanelController::markedAll);
    actions->unseen = 4;
    ::waitFor(controller.markAllAsSeen(7));
    EXPECT_EQ(log, (QStringList{"all 7", "trigger"}));
    ASSERT_EQ(marked.count(), 1);
    // The scripted actions report 4 unseen entries, and the signal has to carry that number on.
    EXPECT_EQ(marked.at(0).at(0).toInt(), 4);
}

TEST_F(NewSeasonsPanelControllerTest, TheManualCheckIsBusyUntilItEndsAndIgnoresASecondStart)
{
    actions->held = true;
    // The task runs up to the held wait and returns control here, with the check still open. The
    // second call must come back at once: had it started a check of its own, the log would hold
    // "check 7" twice and the wait would not end before release().
    QCoro::Task<> first = controller.runManualCheck(7);
    EXPECT_TRUE(controller.checking());
    ::waitFor(controller.runManualCheck(7));
    EXPECT_EQ(log, QStringList{"check 7"});
    actions->release();
    ::waitFor(std::move(first));
    EXPECT_FALSE(controller.checking());
    EXPECT_EQ(log, (QStringList{"check 7", "trigger"}));

    // A failed check leaves its busy state too, and says so.
    actions->failCheck = true;
    ::waitFor(controller.runManualCheck(7));
    EXPECT_FALSE(controller.checking());
    EXPECT_EQ(failures.count(), 1);
}

#include "new_seasons_panel_controller_test.moc"
