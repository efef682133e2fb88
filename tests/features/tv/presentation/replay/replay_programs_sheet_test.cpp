// The replay sheet's road from a channel to the player: which list it shows and how, and which
// programme opens the player route on which address, with the snack bar of every failure.
#include "core/l10n/app_texts.h"
#include "fake_replay_sheet_sources.h"
#include "features/player/presentation/route/player_route.h"
#include "features/tv/presentation/replay/replay_programs_sheet.h"
#include "shared/widgets/app_snack_bar.h"
#include "task_wait.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr qint64 kProfile = FakeReplaySheetSources::kProfile;
using FakeSources = FakeReplaySheetSources;
using namespace replay_fixture;

// Keeps the id, playlist and 3 catch-up days of the M3U channel. The address has the
// live/USER/PASS/number form, whose host, user and password reappear in the timeshift address
// expected further down.
Channel xtreamChannel()
{
    Channel channel = m3uChannel();
    channel.streamUrl = QStringLiteral("http://portal.test:8080/live/USER/PASS/77.ts");
    channel.catchupType = QStringLiteral("xtream");
    return channel;
}

// What the sheet asked of the window: snack bars and player routes.
struct Outcome {
    // Listens to two singletons that outlive the test, so both connections hang on `context` and
    // end with this object. The lambdas hold `this`, so an Outcome must stay where it was built.
    Outcome()
    {
        QObject::connect(&AppSnackBar::instance(), &AppSnackBar::requested, &context,
                         [this](const QString &kind, const QString &message) { snacks.append(kind + QLatin1Char(':') + message); });
        QObject::connect(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested, &context,
                         [this](PlayerRouteArguments *arguments) {
                             // The channel is copied out before the release, because the arguments
                             // must not be read once they have been handed back.
                             opened.append(*arguments->inputs().channel);
                             PlayerNavigator::instance().release(arguments);
                         });
    }
    QObject context;
    QStringList snacks;
    QList<Channel> opened;
};

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

class ReplayProgramsSheetTest : public ::testing::Test {
protected:
    // The sheet keeps a plain pointer to the sources, so `sources` is declared before `sheet` and
    // outlives it.
    ReplayProgramsSheetTest() : sources(clock) { sheet.setSources(&sources); }

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(20, 0))};
    FakeSources sources;
    ReplayProgramsSheet sheet;
    Outcome outcome;
};

} // namespace

TEST_F(ReplayProgramsSheetTest, ShowsTheGuideProgrammesThatCanBeReplayedAsADialogOrASheetByTheWindowWidth)
{
    const QDateTime now = clock.now();
    sources.source = source(QStringLiteral("m3u"));
    sources.guide = {programme(QStringLiteral("Running"), now.addSecs(-600), 60),
                     programme(QStringLiteral("Evening news"), now.addSecs(-3 * 3600), 60),
                     programme(QStringLiteral("Yesterday"), now.addDays(-1), 60)};
    QList<bool> asDialog;
    QObject::connect(&sheet, &ReplayProgramsSheet::presentRequested, [&](bool dialog) { asDialog.append(dialog); });

    // These widths are the two sides of the limit: 900 still gives a dialog, 899 already a sheet.
    for (const double width : {900.0, 899.0}) {
        sheet.setWindowWidth(width);
        ::waitFor(sheet.show(m3uChannel(), kProfile));
    }
    EXPECT_EQ(asDialog, (QList<bool>{true, false}));
    EXPECT_EQ(sources.guideWindow.first, now.addDays(-3)) << "the channel's 3 catch-up days are the window";
    EXPECT_EQ(sheet.channelName(), QStringLiteral("Nordlys TV"));
    // Day headings are rows too: heading, Evening news, heading, Yesterday make four. That is why
    // the first programme sits at row 1.
    ASSERT_EQ(sheet.model()->rowCount(), 4) << "two days, the running programme left out";
    EXPECT_EQ(sheet.model()->programmeAt(1)->title, QStringLiteral("Evening news"));
    EXPECT_TRUE(outcome.snacks.isEmpty());
}

TEST_F(ReplayProgramsSheetTest, ALightChannelIsReadAgainAndAnXtreamChannelListsThePortalsProgrammes)
{
    // Carries nothing but an id, without address or catch-up data. The id must equal that of the
    // stored channel, 7, or the fake finds no full channel to read again.
    Channel light;
    light.id = 7;
    sources.stored = xtreamChannel();
    sources.source = source(QStringLiteral("XTREAM"));
    sources.listing = {programme(QStringLiteral("Portal match"), clock.now().addSecs(-7200), 90, true)};
    bool presented = false;
    QObject::connect(&sheet, &ReplayProgramsSheet::presentRequested, [&] { presented = true; });

    ::waitFor(sheet.show(light, kProfile));
    EXPECT_TRUE(presented);
    EXPECT_EQ(sheet.model()->programmeAt(1)->title, QStringLiteral("Portal match"));
    // The fake fills the window when the guide is asked, so a start that is still invalid proves
    // that no guide read took place.
    EXPECT_FALSE(sources.guideWindow.first.isValid()) << "the guide is not read for an Xtream source";
}

TEST_F(ReplayProgramsSheetTest, EachReasonNotToShowTheListEndsInItsSnackBar)
{
    struct Case {
        const char *name;
        std::function<void(FakeSources &, Channel &)> arrange;
        QString snack;
    };
    // An expected absence of replays gives an "info" bar, a failed load a "warning". The middle
    // case arranges nothing, because a fresh fake already has an empty guide.
    const QList<Case> cases{
        {"no catch-up", [](FakeSources &, Channel &c) { c.catchupType.clear(); c.catchupDays.reset(); },
         QStringLiteral("info:") + texts().replayNotAvailableForChannel()},
        {"nothing to replay", [](FakeSources &, Channel &) {}, QStringLiteral("info:") + texts().noReplayForChannel()},
        {"loading fails", [](FakeSources &s, Channel &) { s.sourceFails = true; },
         QStringLiteral("warning:") + texts().replayNotAvailableForProgram()},
    };
    for (const Case &c : cases) {
        // New sources and a new sheet per case keep a failure flag from leaking into the next one.
        // The sheet is declared after the sources it points to and so is destroyed first.
        FakeSources fresh(clock);
        fresh.source = source(QStringLiteral("M3U"));
        Channel channel = m3uChannel();
        c.arrange(fresh, channel);
        ReplayProgramsSheet local;
        local.setSources(&fresh);
        bool presented = false;
        QObject::connect(&local, &ReplayProgramsSheet::presentRequested, [&] { presented = true; });
        outcome.snacks.clear();
        ::waitFor(local.show(channel, kProfile));
        EXPECT_FALSE(presented) << c.name;
        EXPECT_EQ(outcome.snacks, QStringList{c.snack}) << c.name;
    }
}

TEST_F(ReplayProgramsSheetTest, AProgrammeOpensThePlayerOnItsReplayAddressOrWarns)
{
    // The programme runs from 18:00 to 19:30, so at the usual 20:00 it is over, and in the case
    // that sets the clock to 19:00 it is still running.
    const QDateTime start = clock.now().addSecs(-7200);
    const Program guideProgramme = programme(QStringLiteral("Match"), start, 90);
    const QString warning = QStringLiteral("warning:") + texts().replayNotAvailableForProgram();
    struct Case {
        const char *name;
        Channel channel;
        Playlist source;
        qint64 profileId;
        std::function<void(FakeSources &)> arrange;
        // Empty when nothing opens.
        QString addressStart;
    };
    // In the refused cases no player opens, whether the cause is a missing profile, a source of
    // profile 5 instead of 4, or a portal that fails or no longer lists the programme. Each must
    // end in the same warning.
    const QList<Case> cases{
        {"M3U programme", m3uChannel(), source(QStringLiteral("M3U")), kProfile, {}, QStringLiteral("http://provider.test/live/7.ts?")},
        {"no profile", m3uChannel(), source(QStringLiteral("M3U")), 0, {}, {}},
        {"another profile's source", m3uChannel(), source(QStringLiteral("M3U"), kProfile + 1), kProfile, {}, {}},
        {"programme still running", m3uChannel(), source(QStringLiteral("M3U")), kProfile,
         [this](FakeSources &) { clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(19, 0))); }, {}},
        {"Xtream programme", xtreamChannel(), source(QStringLiteral("xtream")), kProfile,
         [&](FakeSources &s) { s.listing = {programme(QStringLiteral("Match (portal)"), start, 90, true)}; },
         QStringLiteral("http://portal.test:8080/timeshift/USER/PASS/90/")},
        {"Xtream portal lists it no more", xtreamChannel(), source(QStringLiteral("XTREAM")), kProfile, {}, {}},
        {"Xtream lookup fails", xtreamChannel(), source(QStringLiteral("XTREAM")), kProfile,
         [](FakeSources &s) { s.entryFails = true; }, {}},
        {"Xtream preparation fails", xtreamChannel(), source(QStringLiteral("XTREAM")), kProfile,
         [&](FakeSources &s) { s.listing = {programme(QStringLiteral("Match"), start, 90, true)}; s.prepareFails = true; }, {}},
    };
    for (const Case &c : cases) {
        // One case sets the clock back to 19:00, so every round starts again from 20:00; without
        // this the cases after it would also see a running programme.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(20, 0)));
        FakeSources fresh(clock);
        fresh.source = c.source;
        // Calling an empty std::function throws, and several cases leave `arrange` empty.
        if (c.arrange)
            c.arrange(fresh);
        sheet.setSources(&fresh);
        outcome.snacks.clear();
        outcome.opened.clear();
        ::waitFor(sheet.playReplay(c.channel, guideProgramme, c.profileId));
        // The flag must fall after failures as well as successes, since a sheet left opening would
        // ignore the next activation.
        EXPECT_FALSE(sheet.opening()) << c.name;
        if (c.addressStart.isEmpty()) {
            EXPECT_TRUE(outcome.opened.isEmpty()) << c.name;
            EXPECT_EQ(outcome.snacks, QStringList{warning}) << c.name;
            continue;
        }
        ASSERT_EQ(outcome.opened.size(), 1) << c.name;
        const Channel &replay = outcome.opened.first();
        // Compares just the beginning, which shows the route taken: a query added to the live
        // address for M3U, or a timeshift path with the 90 minutes for Xtream.
        EXPECT_TRUE(replay.streamUrl.startsWith(c.addressStart)) << c.name << " " << replay.streamUrl.toStdString();
        EXPECT_EQ(replay.itemType, QStringLiteral("REPLAY")) << c.name;
        EXPECT_TRUE(replay.name.endsWith(QStringLiteral(" (Replay)"))) << c.name;
        // The fake marks prepared addresses with this ending. The equality works both ways: Xtream
        // replays must have it, and M3U replays must not.
        EXPECT_EQ(replay.streamUrl.endsWith(QStringLiteral("?prepared")), c.channel.catchupType == QLatin1String("xtream"))
            << c.name << ": Xtream replays are prepared";
        EXPECT_TRUE(outcome.snacks.isEmpty()) << c.name;
    }
    // The last `fresh` ended with the loop, so the sheet is pointed back at sources that are still
    // alive.
    sheet.setSources(&sources);
}

TEST_F(ReplayProgramsSheetTest, ASecondActivationWhileAReplayOpensIsIgnoredAndAChosenRowPlays)
{
    const Program past = programme(QStringLiteral("Match"), clock.now().addSecs(-7200), 90);
    sources.source = source(QStringLiteral("M3U"));
    sources.slowSource = true;
    // The task runs at once up to the fake's one-second sleep, so opening() is already true here
    // although nothing has been awaited.
    QCoro::Task<> first = sheet.playReplay(m3uChannel(), past, kProfile);
    EXPECT_TRUE(sheet.opening());
    ::waitFor(sheet.playReplay(m3uChannel(), past, kProfile));
    // The fake clock has to move before the first task is awaited; its sleep would otherwise never
    // end. The second call above finished without this, because it returned before reaching the
    // sources.
    clock.advance(std::chrono::seconds(1));
    ::waitFor(std::move(first));
    EXPECT_EQ(outcome.opened.size(), 1);
    EXPECT_FALSE(sheet.opening());

    // A row chosen in the view plays with the channel and profile the list was shown for.
    sources.slowSource = false;
    sources.guide = {past};
    ::waitFor(sheet.show(m3uChannel(), kProfile));
    // Row 0 is the day heading and must play nothing; row 1 is the programme. With the replay
    // opened earlier the total becomes 2, and it is polled because choose() returns no task to
    // wait for.
    sheet.choose(0);
    sheet.choose(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.opened.size() == 2; }, 20000));
    EXPECT_EQ(outcome.opened.last().name, QStringLiteral("Match (Replay)"));
}
