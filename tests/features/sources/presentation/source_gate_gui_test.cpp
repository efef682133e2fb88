// The source gate's own screens in the real window, driven by the keyboard: the catalogue preparation
// screens refuse Back and give the focus to their one way out; and in the real player, a source of the
// active profile that stops answering opens the recovery dialog, whose Manage sources opens the
// manager and whose Later closes it; over the splash of a start that failed on that source, the dialog
// alone offers its choices; and a second start of the same home, in a process of its own, shows it
// about a source that stopped answering in between.
#include "core/database/app_database.h"
#include "core/database/tables/playlists_table.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/providers/source_list_providers.h"

#include "dev_backend_process.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "gui/warm_start.h"
#include "task_wait.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A name that is not found and an item that is found but hidden both give false, so a negative
// check does not tell the two apart. isVisible() also covers the ancestors: an item under a hidden
// parent counts as not shown.
bool isShown(gui::GuiWindow &window, const QString &objectName)
{
    QQuickItem *item = window.find(objectName);
    return item && item->isVisible();
}

} // namespace

TEST(SourceGateGui, ThePreparationScreensRefuseBackAndFocusTheirOneWayOut)
{
    gui::GuiWindow window;
    QQuickItem *preparing = window.loadType(QStringLiteral("CatalogPreparationScreen"), {{QStringLiteral("canOpenLive"), true}});
    // The screen is held as a plain QQuickItem, so its signals are reached by their text
    // signature. The spy has to exist before the first key press, because it counts only what is
    // emitted after its creation.
    QSignalSpy openLive(preparing, SIGNAL(openLive()));
    // The gate hands its screen the focus.
    preparing->forceActiveFocus();
    // The focus may move from the screen to its button some turns of the event loop later, so the
    // name is awaited, and the name last seen is printed if the wait runs out.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("catalogPreparationWatchLive"); }))
        << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("catalog-preparation"));
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.focusedName(), QStringLiteral("catalogPreparationWatchLive")) << "Back does not leave the screen";
    window.press(Qt::Key_Return);
    // The count covers both key presses since the spy was created: an Escape that also triggered
    // the action would make it 2.
    EXPECT_EQ(openLive.count(), 1);

    window.loadType(QStringLiteral("CatalogPreparationScreen"), {{QStringLiteral("canOpenLive"), false}});
    EXPECT_FALSE(isShown(window, QStringLiteral("catalogPreparationWatchLive")));
    window.shot(QStringLiteral("catalog-preparation-no-live"));

    struct Case {
        const char *shot;
        bool ingestFailure;
    };
    // Each case is traced by its flag. With true, Manage is shown, Right moves to it and Return
    // gives manageSources 1 and retry 0. With false, Manage is hidden, Right stays on Retry and
    // Return gives manageSources 0 and retry 1.
    const Case cases[] = {{"catalog-preparation-failed", true}, {"catalog-preparation-check-failed", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shot);
        QQuickItem *error = window.loadType(QStringLiteral("CatalogPreparationErrorScreen"),
                                            {{QStringLiteral("isIngestFailure"), c.ingestFailure}, {QStringLiteral("canManageSources"), c.ingestFailure}});
        // New spies for each case, bound to the screen just loaded, so both counts start at zero.
        QSignalSpy retry(error, SIGNAL(retry()));
        QSignalSpy manage(error, SIGNAL(manageSources()));
        error->forceActiveFocus();
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("catalogPreparationRetry"); }));
        EXPECT_EQ(isShown(window, QStringLiteral("catalogPreparationManage")), c.ingestFailure);
        window.settle(300ms);
        window.shot(QString::fromLatin1(c.shot));
        window.press(Qt::Key_Escape);
        // This must hold before Right is pressed, since the next expectation assumes that the move
        // starts from Retry.
        EXPECT_EQ(window.focusedName(), QStringLiteral("catalogPreparationRetry"));
        window.press(Qt::Key_Right);
        EXPECT_EQ(window.focusedName(), c.ingestFailure ? QStringLiteral("catalogPreparationManage") : QStringLiteral("catalogPreparationRetry"));
        window.press(Qt::Key_Return);
        EXPECT_EQ(manage.count(), c.ingestFailure ? 1 : 0);
        EXPECT_EQ(retry.count(), c.ingestFailure ? 0 : 1);
    }
}

TEST(SourceGateGui, ASourceThatStopsAnsweringOpensTheRecoveryDialog)
{
    // Locals are destroyed in reverse order, so the window goes first and both servers outlive the
    // player that talks to them. Keep the window declared last.
    DevBackendProcess backend;
    FakeHttpServer broken;
    broken.respond("GET", "/broken.m3u", 503, "busy", "text/plain");
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("mainLayout")); }, 30s));
    window.settle(300ms);

    // valueOrNull() is dereferenced without a check, which relies on startInProfile having
    // returned true with a profile active.
    const qint64 profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    const QString url = broken.url(QStringLiteral("/broken.m3u")).toString();
    // The job is handed over to the database, so it captures copies of the id and the address and
    // depends on no local of the test.
    auto job = [profileId, url](DbSession &s) {
        s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Broken"), url, QStringLiteral("M3U")));
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    // The row was inserted straight into the table, so the provider is told to read the list
    // again. This has to follow the finished write; an earlier reload could still return the list
    // without the new source.
    providerContainer().invalidate(playlistsProvider);

    // Checked 3 s after the new list, and again 5 s later.
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("sourceHealthRetry")); }, 90s));
    // The dialog can be visible before its button has the focus, so the focus gets a wait of its
    // own. The key walk below starts from this button.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("sourceHealthRetry"); })) << window.focusedName().toStdString();
    const QString lines = window.find(QStringLiteral("sourceHealthLines"))->property("text").toString();
    // The expected wording comes from the application's own text table, so the check does not
    // depend on the language in use.
    const AppLocalizations &t = AppTexts::instance().table();
    EXPECT_TRUE(lines.startsWith(t.sourceHealthProblem())) << lines.toStdString();
    // The start and the end of the text are pinned separately, which makes Broken the last line.
    // The check for Demo below covers what could stand between them.
    EXPECT_TRUE(lines.endsWith(QStringLiteral("- Broken: ") + t.sourceServerAnsweredError(503))) << lines.toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("Demo"))) << "a source that answers is not listed";
    // A source is reported after a failed check and a failed recheck, which makes two requests the
    // minimum. The bound is open upwards because other parts of the player may ask for the same
    // address.
    EXPECT_GE(broken.requestsTo("/broken.m3u").size(), 2u);
    window.settle(400ms);
    window.shot(QStringLiteral("source-health-dialog"));

    // Three presses of Left walk Retry, Offline, Manage, Later, so Retry is the rightmost of the
    // four. The Right that follows proves the way back and leaves the focus on Manage for Return.
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceHealthOffline"));
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceHealthManage"));
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceHealthLater"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceHealthManage"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("manageSourcesScreen")); }));
    // Choosing Manage also closes the dialog; it must not stay open behind the manager.
    EXPECT_FALSE(isShown(window, QStringLiteral("sourceHealthRetry")));
    window.settle(400ms);
    window.shot(QStringLiteral("source-health-manage"));

    // Back on the main layout the sources are read again, so the failing source is checked anew.
    window.press(Qt::Key_Escape);
    // The manager has to be gone first, so that the dialog awaited next is the one raised by the
    // new check.
    ASSERT_TRUE(window.waitUntil([&] { return !isShown(window, QStringLiteral("manageSourcesScreen")); }));
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("sourceHealthRetry")); }, 90s));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("sourceHealthRetry"); })) << window.focusedName().toStdString();
    window.shot(QStringLiteral("source-health-dialog-again"));
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntil([&] { return !isShown(window, QStringLiteral("sourceHealthRetry")); }));
    // Which item of the main layout gets the focus is left open; what counts is that the keyboard
    // is not stranded on the closed dialog.
    EXPECT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("mainLayout")); })) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("source-health-later"));
}

TEST(SourceGateGui, TheRecoveryDialogOverTheSplashAloneOffersItsChoices)
{
    DevBackendProcess backend;
    FakeHttpServer broken;
    broken.respond("GET", "/broken.m3u", 503, "busy", "text/plain");
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfileWithoutSources(window, backend));
    // The profile's only source, stored with nothing loaded: the start-up checks it and stops on its error.
    const qint64 profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    const QString url = broken.url(QStringLiteral("/broken.m3u")).toString();
    auto job = [profileId, url](DbSession &s) {
        s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Broken"), url, QStringLiteral("M3U")));
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    // As in the previous test, the reload follows the finished write, because the insert bypasses
    // the repository.
    providerContainer().invalidate(playlistsProvider);

    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("sourceHealthRetry")); }, 90s));
    // The splash must still be there under the dialog. Without this check the hidden buttons below
    // would prove nothing, as isShown is also false when there is no splash at all.
    ASSERT_TRUE(isShown(window, QStringLiteral("splash-body")));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("sourceHealthRetry"); })) << window.focusedName().toStdString();
    for (const char *splashAction : {"splashRetry", "splashManageSources", "splashContinueOffline"})
        EXPECT_FALSE(isShown(window, QString::fromLatin1(splashAction))) << splashAction;
    window.settle(400ms);
    window.shot(QStringLiteral("source-health-dialog-over-splash"));

    // Later: the splash's own choices come back, one of them focused.
    for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("sourceHealthLater"); ++presses)
        window.press(Qt::Key_Left);
    // The loop above stops after four presses even if Later is not reached, and this assertion
    // then ends the test. From Retry, three presses suffice when all four choices are offered.
    ASSERT_EQ(window.focusedName(), QStringLiteral("sourceHealthLater"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !isShown(window, QStringLiteral("sourceHealthRetry")); }));
    // Either button will do, since the test does not fix which choices the splash offers here.
    EXPECT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("splashRetry")) || isShown(window, QStringLiteral("splashContinueOffline")); }));
    EXPECT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("splash")); })) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("source-health-later-over-splash"));
}

// A source of the profile that answered, then no longer does at the next start: that start opens the
// home, the recovery dialog names the source with its main action focused, and Back gives the focus
// to the home.
TEST(SourceGateGui, AtTheNextStartASourceThatNoLongerAnswersOpensTheRecoveryDialogWithTheFocus)
{
    DevBackendProcess backend;
    // Held by pointer so that this server can be destroyed in the middle of the test while the
    // backend keeps running for the second start.
    auto kiosk = std::make_unique<FakeHttpServer>();
    kiosk->respond("GET", "/kiosk.m3u", 200, "#EXTM3U\n#EXTINF:-1 group-title=\"News\",Kiosk News\nhttp://p.test/live/u/p/7.ts\n",
                   "audio/x-mpegurl");
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfile(window, backend));
    // Unlike the bare table rows above, this source is added through the repository while its
    // server still answers with a playlist of one channel, so it is a source that has worked
    // before.
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Kiosk");
    add.url = kiosk->url(QStringLiteral("/kiosk.m3u")).toString();
    add.profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    ::waitFor(serviceLocator().get<PlaylistRepository>().addM3UPlaylist(add));
    // The first player stops before the server goes away, so it cannot notice the failure itself,
    // and the same home is free for the second process.
    ASSERT_TRUE(window.stopPlayer());
    // Its address now refuses connections.
    kiosk.reset();

    // The second process gets the address of the backend that is still running, so Kiosk is the
    // one server taken away. The five minutes limit the whole run.
    const gui::SecondStart second =
        gui::runSecondStart(backend.apiBaseUrl(), {QStringLiteral("--warm-start-shot=source-health-next-start-home"),
                                                   QStringLiteral("--warm-start-recovery-shot=source-health-next-start-dialog")},
                            std::chrono::minutes(5));
    const QString &output = second.output;
    EXPECT_EQ(second.exitCode, 0) << output.toStdString();
    ASSERT_TRUE(gui::parseWarmStartLine(output)) << output.toStdString();
    // The dialog appeared in the other process, out of reach of this window, so what it showed is
    // read from the printed output. That is also why the output accompanies most of the failures
    // here.
    const std::optional<gui::RecoveryDialogSeen> seen = gui::parseRecoveryDialogLine(output);
    ASSERT_TRUE(seen) << output.toStdString();
    EXPECT_EQ(seen->focusShown, QStringLiteral("sourceHealthRetry"));
    ASSERT_EQ(seen->failureLines.size(), 1) << output.toStdString();
    // Only the name is pinned; the wording of the reason after it is left open.
    EXPECT_TRUE(seen->failureLines.constFirst().startsWith(QStringLiteral("- Kiosk: "))) << output.toStdString();
    EXPECT_TRUE(seen->backReturnedToHome) << seen->focusAfterBack.toStdString();
}
