#include "features/home/new_seasons/new_seasons_panel_controller.h"

#include "task_wait.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records each call, and the refresh trigger, in one log; a held check waits for release().
class RecordingActions final : public QObject, public NewSeasonsActions {
    Q_OBJECT

public:
    explicit RecordingActions(QStringList &log) : m_log(log) {}

    QCoro::Task<> reloadSeriesInfo(qint64 seriesId) override
    {
        m_log.append(QStringLiteral("reload %1").arg(seriesId));
        co_return;
    }
    QCoro::Task<std::optional<NewEpisodesStateData>> newEpisodesInfo(qint64 profileId, qint64 seriesId) override
    {
        m_log.append(QStringLiteral("info %1 %2").arg(profileId).arg(seriesId));
        co_return info;
    }
    QCoro::Task<> markSeen(qint64 profileId, qint64 seriesId) override
    {
        m_log.append(QStringLiteral("seen %1 %2").arg(profileId).arg(seriesId));
        if (failMarking)
            throw std::runtime_error("backend down");
        co_return;
    }
    QCoro::Task<int> markAllSeen(qint64 profileId) override
    {
        m_log.append(QStringLiteral("all %1").arg(profileId));
        co_return unseen;
    }
    QCoro::Task<> refreshFromServer(qint64 profileId) override
    {
        m_log.append(QStringLiteral("check %1").arg(profileId));
        if (held)
            co_await qCoro(this, &RecordingActions::released);
        if (failCheck)
            throw std::runtime_error("check failed");
    }
    void release()
    {
        held = false;
        emit released();
    }

    std::optional<NewEpisodesStateData> info;
    int unseen = 0;
    bool failMarking = false;
    bool failCheck = false;
    bool held = false;

signals:
    void released();

private:
    QStringList &m_log;
};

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
    EXPECT_EQ(marked.at(0).at(0).toInt(), 4);
}

TEST_F(NewSeasonsPanelControllerTest, TheManualCheckIsBusyUntilItEndsAndIgnoresASecondStart)
{
    actions->held = true;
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
