/*
 * Runs the controller that syncs a profile's sources one after another, then reloads the guides
 * and announces changed content. The fixture's service lambdas append to one shared call list, so
 * a test can compare the exact order of a whole run. A gate inside each source sync lets a test
 * hold a run midway, press again or destroy the controller, and then release it. Tests set the
 * fields, call open(), start a run and wait for it to settle before checking calls, notices and
 * the syncing flag.
 */
#include "features/settings/presentation/sources_sync_controller.h"

#include "core/l10n/app_texts.h"
#include "features/playlist/data/playlist_load_error.h"
#include "manual_gate.h"
#include "task_wait.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records what a run asked of the sources and the guides; a source in `failing` fails its sync, and
// while `syncs` is closed every sync waits.
class SourcesSyncControllerTest : public ::testing::Test {
protected:
    SourcesSyncController &open()
    {
        SourcesSyncController::Services services;
        services.profileId = [this] { return profileId; };
        services.sources = [this](qint64) -> QCoro::Task<QList<Playlist>> {
            QList<Playlist> list;
            for (qint64 id : sourceIds) {
                // The name is built from the id, so id 12 becomes "Source 12", which the failure
                // notices are expected to quote.
                Playlist playlist;
                playlist.id = id;
                playlist.name = QStringLiteral("Source %1").arg(id);
                list << playlist;
            }
            co_return list;
        };
        services.syncSource = [this](qint64 id) -> QCoro::Task<> {
            // Logged before the gate, so the list shows syncs that have begun, even those still
            // waiting or about to fail.
            calls << QStringLiteral("sync %1").arg(id);
            co_await syncs;
            if (failing.contains(id))
                throw std::runtime_error("unreachable");
            co_return;
        };
        services.hasGuideSources = [this](qint64) -> QCoro::Task<bool> { co_return guides; };
        services.reloadGuides = [this](qint64) -> QCoro::Task<> {
            calls << QStringLiteral("guides");
            if (guidesFail)
                throw std::runtime_error("guide down");
            co_return;
        };
        // These lambdas capture the fixture and not the controller, so a run that outlives its
        // controller can still record its calls.
        services.contentChanged = [this] { calls << QStringLiteral("content"); };
        controller = std::make_unique<SourcesSyncController>(std::move(services));
        notices = std::make_unique<QSignalSpy>(controller.get(), &SourcesSyncController::notice);
        return *controller;
    }
    // Starts a run and waits for its end. Tests that need to act in the middle of a run call the
    // controller directly instead.
    void syncAll()
    {
        controller->syncAll();
        ::waitFor(controller->settled());
    }
    QStringList said() const
    {
        QStringList list;
        for (const QList<QVariant> &notice : *notices)
            list << notice.at(0).toString() + QLatin1Char(' ') + notice.at(1).toString();
        return list;
    }

    const AppLocalizations &l10n = AppTexts::instance().table();
    std::optional<qint64> profileId = 3;
    QList<qint64> sourceIds{11, 12, 13};
    QSet<qint64> failing;
    bool guides = true;
    bool guidesFail = false;
    // Starts open, so a sync passes straight through unless a test closes the gate first.
    ManualGate syncs{true};
    QStringList calls;
    std::unique_ptr<SourcesSyncController> controller;
    std::unique_ptr<QSignalSpy> notices;
};

TEST_F(SourcesSyncControllerTest, EverySourceIsSyncedInTurnThenTheGuidesAndTheScreensFollow)
{
    open();
    QSignalSpy syncing(controller.get(), &SourcesSyncController::syncingChanged);
    syncAll();
    EXPECT_EQ(calls, (QStringList{"sync 11", "sync 12", "sync 13", "guides", "content"}));
    // The 3 is the number of sources in the run; the progress notice comes once at the start, not
    // once per source.
    EXPECT_EQ(said(), (QStringList{"info " + l10n.settingsSyncSourcesProgress(3), "success " + l10n.settingsSourcesSynced()}));
    EXPECT_EQ(syncing.size(), 2) << "set for the run, then cleared";
    EXPECT_FALSE(controller->syncing());
}

TEST_F(SourcesSyncControllerTest, AFailingSourceCostsOnlyItselfAndIsNamed)
{
    failing = {12};
    // The guides fail in the same run, so that the single closing notice has to choose between two
    // problems.
    guidesFail = true;
    open();
    syncAll();
    EXPECT_EQ(calls, (QStringList{"sync 11", "sync 12", "sync 13", "guides", "content"}))
        << "the third source, the guides and the screens still follow";
    // One progress notice and one closing notice: the failed source is reported and the guide
    // failure adds no notice of its own.
    ASSERT_EQ(notices->size(), 2);
    EXPECT_EQ(notices->at(1).at(0).toString(), QStringLiteral("error"));
    // The expected text is built with an empty detail and compared as a prefix, so the kind and
    // source name are checked but not the wording of the error that follows.
    EXPECT_TRUE(notices->at(1).at(1).toString().startsWith(l10n.settingsSourceSyncFailedNamed(QStringLiteral("Source 12"), QString())))
        << notices->at(1).at(1).toString().toStdString();
    EXPECT_FALSE(controller->syncing());

    // A second run on the same controller, which shows that a failed run does not block the next
    // one. The names are expected in source order, 11 before 13, although the failing ids are held
    // in an unordered set.
    failing = {11, 13};
    calls.clear();
    notices->clear();
    syncAll();
    EXPECT_EQ(said().last(), "error " + l10n.settingsSourcesSyncFailedSeveral(QStringLiteral("Source 11, Source 13")));
}

// One guide situation, with the complete call list and the last notice it must lead to.
struct GuideCase {
    const char *name;
    bool guides;
    bool guidesFail;
    QStringList calls;
    QString said;
};

TEST_F(SourcesSyncControllerTest, TheGuidesAreReloadedOnlyWhenThereAreAndTheirFailureIsSaid)
{
    const QList<GuideCase> cases{
        {"no guide source", false, false, {"sync 11", "content"}, "success " + l10n.settingsSourcesSynced()},
        {"a guide that fails", true, true, {"sync 11", "guides", "content"}, "warning " + l10n.settingsSourcesSyncedGuideFailed()},
    };
    for (const GuideCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through both rounds, so the calls of the first would otherwise be
        // counted in the second; the notices are renewed by open().
        calls.clear();
        sourceIds = {11};
        guides = c.guides;
        guidesFail = c.guidesFail;
        open();
        syncAll();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(said().last(), c.said);
    }
}

TEST_F(SourcesSyncControllerTest, ASecondPressDuringARunStartsNothing)
{
    // Closed before the run starts, so the first source's sync stops at the gate and the run stays
    // unfinished.
    syncs.close();
    open();
    controller->syncAll();
    EXPECT_TRUE(controller->syncing()) << "set at the press, before the sources are read";
    // Pressed again before the event loop has had a turn, so the guard must already be set by the
    // first press itself.
    controller->syncAll();
    // Runs the event loop until the first sync is held at the gate. The next press therefore falls
    // in the middle of the run, a different moment from the one above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return syncs.waiting() == 1; }));
    controller->syncAll();
    syncs.open();
    ::waitFor(controller->settled());
    // Three presses, one set of calls: a second run, or one queued for later, would repeat
    // entries.
    EXPECT_EQ(calls, (QStringList{"sync 11", "sync 12", "sync 13", "guides", "content"}));
}

TEST_F(SourcesSyncControllerTest, TheScreensAreToldEvenWhenThePageWentDuringTheRun)
{
    syncs.close();
    open();
    controller->syncAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return syncs.waiting() == 1; }));
    // Destroyed while the run is suspended in the first sync. What remains of the run must work
    // without the controller, because the sources it changes are still shown elsewhere.
    controller.reset();
    syncs.open();
    // With the controller gone there is no settled() to wait for, so the test watches for the last
    // call of the run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.contains(QStringLiteral("content")); }));
    EXPECT_EQ(calls, (QStringList{"sync 11", "sync 12", "sync 13", "guides", "content"}));
}

TEST_F(SourcesSyncControllerTest, NothingToSyncIsSaidWithoutARunAndNoProfileDoesNothing)
{
    sourceIds.clear();
    open();
    syncAll();
    // An empty list ends in a single info notice, without progress, guide reload or content
    // announcement.
    EXPECT_EQ(said(), QStringList{"info " + l10n.settingsNoSourceToSync()});
    EXPECT_FALSE(controller->syncing());

    // Read when the run is requested, so the existing controller sees the change without being
    // reopened.
    profileId.reset();
    notices->clear();
    syncAll();
    EXPECT_TRUE(notices->isEmpty());
    // The list was never cleared, so this covers both halves of the test: neither the empty list
    // nor the missing profile reached a sync, the guides or the screens.
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
