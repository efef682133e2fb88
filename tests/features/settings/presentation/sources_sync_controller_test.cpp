#include "features/settings/presentation/sources_sync_controller.h"

#include "core/l10n/app_texts.h"
#include "features/playlist/data/playlist_load_error.h"
#include "task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records what a run asked of the sources and the guides; a source in `failing` fails its sync.
class SourcesSyncControllerTest : public ::testing::Test {
protected:
    SourcesSyncController &open()
    {
        SourcesSyncController::Services services;
        services.profileId = [this] { return profileId; };
        services.sources = [this](qint64) -> QCoro::Task<QList<Playlist>> {
            QList<Playlist> list;
            for (qint64 id : sourceIds) {
                Playlist playlist;
                playlist.id = id;
                list << playlist;
            }
            co_return list;
        };
        services.syncSource = [this](qint64 id) -> QCoro::Task<> {
            calls << QStringLiteral("sync %1").arg(id);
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
        services.contentChanged = [this] { calls << QStringLiteral("content"); };
        controller = std::make_unique<SourcesSyncController>(std::move(services));
        notices = std::make_unique<QSignalSpy>(controller.get(), &SourcesSyncController::notice);
        return *controller;
    }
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
    EXPECT_EQ(said(), (QStringList{"info " + l10n.settingsSyncSourcesProgress(3), "success " + l10n.settingsSourcesSynced()}));
    EXPECT_EQ(syncing.size(), 2) << "set for the run, then cleared";
    EXPECT_FALSE(controller->syncing());
}

TEST_F(SourcesSyncControllerTest, TheFirstFailingSourceEndsTheRunAndIsSaid)
{
    failing = {12};
    open();
    syncAll();
    EXPECT_EQ(calls, (QStringList{"sync 11", "sync 12"})) << "no later source, no guide, no reload";
    ASSERT_EQ(notices->size(), 2);
    EXPECT_EQ(notices->at(1).at(0).toString(), QStringLiteral("error"));
    EXPECT_FALSE(notices->at(1).at(1).toString().isEmpty());
    EXPECT_FALSE(controller->syncing());
}

struct GuideCase {
    const char *name;
    bool guides;
    bool guidesFail;
    QStringList calls;
};

TEST_F(SourcesSyncControllerTest, TheGuidesAreReloadedOnlyWhenThereAreAndTheirFailureKeepsTheSuccess)
{
    const QList<GuideCase> cases{
        {"no guide source", false, false, {"sync 11", "content"}},
        {"a guide that fails", true, true, {"sync 11", "guides", "content"}},
    };
    for (const GuideCase &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        sourceIds = {11};
        guides = c.guides;
        guidesFail = c.guidesFail;
        open();
        syncAll();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(said().last(), "success " + l10n.settingsSourcesSynced());
    }
}

TEST_F(SourcesSyncControllerTest, NothingToSyncIsSaidWithoutARunAndNoProfileDoesNothing)
{
    sourceIds.clear();
    open();
    QSignalSpy syncing(controller.get(), &SourcesSyncController::syncingChanged);
    syncAll();
    EXPECT_EQ(said(), QStringList{"info " + l10n.settingsNoSourceToSync()});
    EXPECT_TRUE(syncing.isEmpty());

    profileId.reset();
    notices->clear();
    syncAll();
    EXPECT_TRUE(notices->isEmpty());
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
