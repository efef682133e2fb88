// The Live TV screen's state over the live TV holders on a real database file: what activating a row
// does (a preview, then the full player on the running preview), hiding and showing a channel behind
// the parental check with its notice, the channel count, the search field's keys, and the minutes left
// that the rows and the banner show alike as the clock turns.
#include "core/l10n/app_texts.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/epg/providers/epg_now_next_providers.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/route/player_route_arguments.h"
#include "features/tv/presentation/live_tv_keys.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "features/tv/providers/live_preview_controller_factory.h"

#include "fake_clock.h"
#include "features/tv/data/scripted_player_backend.h"
#include "features/tv/presentation/live_tv_screen_model_rows.h"
#include "features/tv/providers/live_tv_providers_fixture.h"

#include <QSignalSpy>

namespace {

// Answers the parental check from a flag and counts the calls, so a test can tell a refused check
// from one that was never made.
class ScriptedAccess final : public CategoryEditContext {
public:
    bool granted = true;
    int checks = 0;
    std::optional<qint64> activeProfileId() const override { return 1; }
    QCoro::Task<bool> ensureEditAccess() override
    {
        ++checks;
        co_return granted;
    }
};

// Every channel shows one programme that ends 37 min 30 s after `clock`'s time at the start.
class EndingProgrammeReader final : public EpgNowNextReader {
public:
    // The start is sampled once here, so the programme's end stays put while the clock advances.
    // Reading the clock in each query instead would move the end along with it, and a fresh read
    // would find the same minutes left again.
    explicit EndingProgrammeReader(const Clock &clock)
        : m_start(clock.now())
    {
    }
    QCoro::Task<QHash<qint64, NowNextPair>> getNowNextForChannels(QSet<qint64> ids, std::optional<qint64>) override
    {
        QHash<qint64, NowNextPair> pairs;
        for (const qint64 id : ids) {
            Program now;
            now.channelId = id;
            now.title = QStringLiteral("Now %1").arg(id);
            now.start = m_start.addSecs(-600);
            // The extra 30 seconds make the rounding visible: 2250 seconds are 37.5 minutes, which
            // the tests expect as 37, and one minute later 36.5 as 36.
            now.end = m_start.addSecs(37 * 60 + 30);
            pairs.insert(id, NowNextPair{now, std::nullopt});
        }
        co_return pairs;
    }

private:
    QDateTime m_start;
};

PlayerConfiguration headlessPreview()
{
    PlayerConfiguration configuration;
    configuration.headless = true;
    return configuration;
}

class LiveTvScreenModelTest : public LiveTvProvidersTest {
protected:
    // The members are built before this body runs, so the model already exists when the access
    // object is registered and the rows are stored. Loading begins with start(), which each test
    // calls after its own extra registrations and database changes.
    LiveTvScreenModelTest()
    {
        serviceLocator().registerSingleton<CategoryEditContext>(access);
        const qint64 playlist = addPlaylist();
        // The tests count on this layout: four rows in all, News 1 and News 2 at rows 0 and 1, and
        // Sport 1 alone in its group so that selecting Sport leaves one row.
        addLiveRows(playlist, {{"News 1", "News"}, {"News 2", "News"}, {"News 3", "News"}, {"Sport 1", "Sport"}});
        enter(profileId);
        // The lambda's `clock` is this class's own member, not the base fixture's clock of the
        // same name, so the preview runs on a different time from the rest of the container.
        container->read(livePreviewControllerFactoryProvider)->setCreate([this] {
            return std::make_unique<LivePreviewController>(clock,
                                                           [] { return std::make_unique<Player>(headlessPreview()); });
        });
    }

    // Starts the model and waits up to 30 seconds for the first rows. It returns a reference,
    // which rules out the ASSERT macros, so after a timeout the test body still runs, possibly on
    // an empty list; tests that index rows depend on this wait.
    LiveTvScreenModel &started()
    {
        model.start();
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !model.channels()->loading() && model.channels()->count() > 0; }, 30000));
        return model;
    }
    bool waitForRows(int count) { return LiveTvScreenModelRows::waitForCount(model, count); }
    QStringList listed() { return LiveTvScreenModelRows::names(model); }

    // Hides RegisteredStoresTest::clock. Advancing this one moves the preview's time but not the
    // minutes left, so guide tests must name the base clock in full.
    FakeClock clock;
    // Shared with the service locator, so flipping `granted` or reading `checks` here acts on the
    // same object the model asks.
    std::shared_ptr<ScriptedAccess> access = std::make_shared<ScriptedAccess>();
    // Registered by the tests that read the guide; it outlives the model, which may still be reading.
    EndingProgrammeReader guide{RegisteredStoresTest::clock};
    // Must stay the last member: members are destroyed in reverse order, so the model goes before
    // the guide and the preview clock declared above it.
    LiveTvScreenModel model{*container};
};

} // namespace

TEST_F(LiveTvScreenModelTest, FirstActivationPreviewsAndTheSecondOpensThePlayerOnTheRunningPreview)
{
    started();
    std::optional<PlayerRouteInputs> opened;
    // Ends the connection with the test. The navigator is a singleton that lives on, and the
    // lambda writes to the local `opened`, so the receiver is declared after it and destroyed
    // first.
    QObject receiver;
    QObject::connect(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested, &receiver,
                     [&opened](PlayerRouteArguments *arguments) { opened = arguments->inputs(); });

    EXPECT_EQ(model.activateRow(0), QStringLiteral("preview"));
    LivePreviewController &preview = *model.preview();
    // The first preview of a source waits for the source's User-Agent.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.channelIdOrZero() == model.channels()->rows().at(0).firstChannelId; }));
    EXPECT_EQ(model.bannerChannel().value(QStringLiteral("name")).toString(), QStringLiteral("News 1"));
    // Another row switches the preview instead of opening anything.
    EXPECT_EQ(model.activateRow(1), QStringLiteral("preview"));
    // No wait this time: both rows come from the same playlist, whose User-Agent the first preview
    // has already waited for.
    EXPECT_EQ(preview.channelIdOrZero(), model.channels()->rows().at(1).firstChannelId);
    EXPECT_EQ(container->read(selectedChannelProvider)->name(), QStringLiteral("News 2"));
    EXPECT_FALSE(opened);

    EXPECT_EQ(model.activateRow(1), QStringLiteral("open"));
    // The player opens once the preview's picture has been off the screen for a frame.
    EXPECT_TRUE(model.openPending());
    // Two frame ends are needed: the first must leave `opened` empty, and the second pushes the
    // player route.
    model.frameEnded();
    EXPECT_FALSE(opened);
    model.frameEnded();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->existingPlayback);
    // The address of the handed-over playback must be that of row 1, which shows that the second
    // preview went along and not the first one from row 0.
    EXPECT_EQ(opened->existingPlayback->streamUrl(), model.channels()->rows().at(1).streamUrl);
    EXPECT_EQ(opened->initialIndex, 1);
    EXPECT_EQ(opened->aggregatedChannel->name, QStringLiteral("News 2"));
    EXPECT_EQ(opened->channels->size(), 4);
    // The running player has moved into the handoff, so the preview no longer has one of its own.
    EXPECT_FALSE(preview.hasPlayer());
    EXPECT_TRUE(model.playerOpen());

    // While the player is open a further activation opens nothing.
    const std::shared_ptr<PlayerPlaybackHandoff> handoff = opened->existingPlayback;
    opened.reset();
    // The preview gave its player away, so the row counts as not previewed and starts over with
    // "preview". The repeat would normally answer "open", but an open player turns it into an
    // empty string.
    EXPECT_EQ(model.activateRow(1), QStringLiteral("preview"));
    EXPECT_EQ(model.activateRow(1), QString());
    EXPECT_FALSE(opened);
    ::waitFor(handoff->disposeIfUnclaimed());
}

TEST_F(LiveTvScreenModelTest, AHiddenChannelLeavesTheListAndTheToggleListsItToShowItAgain)
{
    started();
    model.selectGroup(QStringLiteral("Sport"));
    ASSERT_TRUE(waitForRows(1));
    // The second signal argument carries the text of the notice, hence at(1) in the checks below.
    QSignalSpy notices(&model, &LiveTvScreenModel::noticeRequested);
    ::waitFor(model.toggleRowHiddenNow(0));
    ASSERT_TRUE(waitForRows(0));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(1).toString(), AppTexts::instance().table().channelHidden());

    ::waitFor(model.toggleShowHiddenNow());
    EXPECT_TRUE(model.showHidden());
    ASSERT_TRUE(waitForRows(1));
    EXPECT_TRUE(model.channels()->showsHidden());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Sport 1")});
    ::waitFor(model.toggleRowHiddenNow(0));
    // With the toggle on, the list holds hidden channels alone, so restoring the single one
    // empties it again.
    ASSERT_TRUE(waitForRows(0));
    EXPECT_EQ(notices.at(1).at(1).toString(), AppTexts::instance().table().channelRestored());
    // Hiding, switching the toggle on and restoring each ask for access once; switching the toggle
    // is guarded as well as the change itself.
    EXPECT_EQ(access->checks, 3);
}

TEST_F(LiveTvScreenModelTest, ARefusedParentalCheckChangesNothing)
{
    started();
    access->granted = false;
    ::waitFor(model.toggleRowHiddenNow(0));
    ::waitFor(model.toggleShowHiddenNow());
    EXPECT_FALSE(model.showHidden());
    // Checks the stored hidden set as well as the list, since a list that has not reloaded yet
    // would still count 4 after a wrongly accepted change.
    EXPECT_TRUE(container->read(hiddenLiveTvChannelsProvider)->state().isEmpty());
    EXPECT_EQ(model.channels()->count(), 4);
}

TEST_F(LiveTvScreenModelTest, TheChannelCountShowsOnceTheListIsWhole)
{
    started();
    EXPECT_EQ(model.channelCountText(), AppTexts::instance().table().liveTvChannelCount(4));
    model.selectGroup(QStringLiteral("Sport"));
    ASSERT_TRUE(waitForRows(1));
    // The count follows the selected group, so Sport gives 1 and not the 4 of the whole playlist.
    EXPECT_EQ(model.channelCountText(), AppTexts::instance().table().liveTvChannelCount(1));
}

TEST(LiveTvKeys, SearchFieldArrowsAndBackKeys)
{
    struct Case {
        int key;
        bool toggleOffered;
        LiveTvKeys::Move move;
    };
    // Right is the one key tried with both flag values: it moves to the hidden toggle when that is
    // offered and is ignored otherwise. Back leaves the field for the rows, while Backspace is
    // ignored like a letter.
    const Case cases[] = {
        {Qt::Key_Down, true, LiveTvKeys::FocusRows},    {Qt::Key_Escape, true, LiveTvKeys::FocusRows},
        {Qt::Key_Back, false, LiveTvKeys::FocusRows},   {Qt::Key_Right, true, LiveTvKeys::FocusHiddenToggle},
        {Qt::Key_Right, false, LiveTvKeys::Ignored},    {Qt::Key_Left, true, LiveTvKeys::FocusLeft},
        {Qt::Key_Up, true, LiveTvKeys::FocusTop},       {Qt::Key_A, true, LiveTvKeys::Ignored},
        {Qt::Key_Backspace, true, LiveTvKeys::Ignored},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LiveTvKeys::searchFieldKey(c.key, c.toggleOffered), c.move) << c.key;
}

TEST_F(LiveTvScreenModelTest, ThePreviewAsksWithItsSourcesUserAgentAndTheReplayEntryEndsTheHint)
{
    // The spaces around the name are part of the test: the header must arrive trimmed, as "Box
    // UA". Both updates run before started(), so the first load already sees them.
    execute(QStringLiteral("UPDATE playlists SET user_agent = ' Box UA '"));
    execute(QStringLiteral("UPDATE channels SET catchup_days = 3 WHERE name = 'News 2'"));
    // Borrowed pointers: each backend belongs to the Player made from it, so an entry is usable
    // while that player lives.
    std::vector<ScriptedPlayerBackend *> backends;
    container->read(livePreviewControllerFactoryProvider)->setCreate([this, &backends] {
        return std::make_unique<LivePreviewController>(clock, [&backends] {
            auto backend = std::make_unique<ScriptedPlayerBackend>();
            backends.push_back(backend.get());
            return std::make_unique<Player>(std::move(backend));
        });
    });
    started();
    model.activateRow(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backends.empty() && !backends.front()->opened.isEmpty(); }));
    EXPECT_EQ(backends.front()->opened.front().httpHeaders.constFirst(),
              (QPair<QString, QString>{QStringLiteral("User-Agent"), QStringLiteral("Box UA")}));

    // Row 0 has no catch-up days, so the call returns 0 and must leave the tooltip preference
    // unset; a dismissal here would end the hint before the user ever saw a replay list.
    EXPECT_EQ(model.openReplayPrograms(0), 0) << "no replay, no list";
    EXPECT_FALSE(preferences.getBool(ReplayTooltipGate::kDismissedKey).has_value());
    const AggregatedChannel &replayRow = model.channels()->rows().at(1);
    ASSERT_TRUE(replayRow.hasReplayAvailable);
    // A row with variants is opened by the first variant's id, and a row without them by its own
    // firstChannelId.
    const qint64 firstVersion = replayRow.variants.isEmpty() ? replayRow.firstChannelId : replayRow.variants.constFirst().id;
    EXPECT_EQ(model.openReplayPrograms(1), static_cast<double>(firstVersion));
    EXPECT_EQ(preferences.getBool(ReplayTooltipGate::kDismissedKey), true);
    backends.front()->answerOpen(true);
}

TEST_F(LiveTvScreenModelTest, TheRowAndTheBannerAgreeOnTheMinutesLeftAndBothCountDownWithTheClock)
{
    // The container's clock, which the model's minute tick waits on (not the preview's).
    FakeClock &screenClock = RegisteredStoresTest::clock;
    // The guide is a fixture member, so the shared pointer gets a deleter that does nothing; the
    // default one would delete an object that was never allocated on its own.
    serviceLocator().registerSingleton<EpgNowNextReader>(std::shared_ptr<EpgNowNextReader>(&guide, [](EpgNowNextReader *) {}));
    started();
    // The two displays are fed by separate calls: this one has the guide read for the listed rows,
    // and focusing row 0 turns the banner to the same channel.
    model.syncNowNextWindow(0, 3);
    model.rowFocused(0);
    const auto rowMinutes = [&] {
        return model.channels()->data(model.channels()->index(0), LiveChannelListModel::GuideRole).toMap().value(QStringLiteral("nowMinutesLeft"));
    };
    const auto bannerMinutes = [&] { return model.bannerProgramme().value(QStringLiteral("nowMinutesLeft")); };
    const AppLocalizations &texts = AppTexts::instance().table();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowMinutes() == texts.liveMinutesLeft(37) && bannerMinutes() == texts.liveMinutesLeft(37); }))
        << rowMinutes().toString().toStdString() << " / " << bannerMinutes().toString().toStdString();

    // Created after both displays have settled, so the changes of the first load are not counted
    // as a turn of the minute.
    QSignalSpy bannerTurns(&model, &LiveTvScreenModel::bannerProgrammeChanged);
    screenClock.advance(std::chrono::minutes(1));
    EXPECT_GE(bannerTurns.size(), 1);
    EXPECT_EQ(bannerMinutes(), texts.liveMinutesLeft(36));
    EXPECT_EQ(rowMinutes(), texts.liveMinutesLeft(36));
    // A single jump over ten minutes goes from 36.5 to 26.5 minutes left, so the text must be
    // worked out from the current time; taking one off per update could show 35.
    screenClock.advance(std::chrono::minutes(10));
    EXPECT_EQ(bannerMinutes(), texts.liveMinutesLeft(26));
    EXPECT_EQ(rowMinutes(), texts.liveMinutesLeft(26));
}

TEST_F(LiveTvScreenModelTest, BackOnTheTabTheBannerNamesTheChannelWhoseProgrammeItShows)
{
    serviceLocator().registerSingleton<EpgNowNextReader>(std::shared_ptr<EpgNowNextReader>(&guide, [](EpgNowNextReader *) {}));
    started();
    model.rowFocused(1);
    EXPECT_EQ(model.activateRow(1), QStringLiteral("preview"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.bannerProgramme().value(QStringLiteral("hasNow")).toBool(); }));
    // The guide builds each title from the channel id, so finding the same title after the return
    // proves that the banner still shows the same channel's programme.
    const QString programme = model.bannerProgramme().value(QStringLiteral("nowTitle")).toString();

    model.setShown(false);
    model.setShown(true);
    EXPECT_EQ(model.focusedChannel().value(QStringLiteral("name")).toString(), QStringLiteral("News 2"));
    EXPECT_EQ(model.bannerProgramme().value(QStringLiteral("nowTitle")).toString(), programme);
}
