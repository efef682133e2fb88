// The Live TV screen's state over a scripted catalogue and a fake clock: paging of the channel list,
// the debounced search, the group selection, hiding and showing channels behind the parental check, the
// channel count, and what activating a row does.
#include "core/l10n/app_texts.h"
#include "di/service_locator.h"
#include "features/player/playback/player.h"
#include "features/player/playback/player_playback_handoff.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/route/player_route_arguments.h"
#include "features/tv/presentation/live_tv_keys.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "shared/widgets/categories/category_edit_context.h"

#include "fake_clock.h"
#include "task_wait.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

AggregatedChannel channelNamed(qint64 id, const QString &name, const QString &group)
{
    AggregatedChannel channel;
    channel.firstChannelId = id;
    channel.name = name;
    channel.group = group;
    channel.count = 1;
    channel.streamUrl = QStringLiteral("http://127.0.0.1:9/live/%1.ts").arg(id);
    return channel;
}

// Channels by group; hidden ones listed only with `showHidden`. Pages can be held back to show races.
class ScriptedCatalog final : public LiveTvCatalog {
public:
    QList<AggregatedChannel> channels;
    QSet<qint64> hidden;
    QStringList groupNames;
    QList<LiveTvPageQuery> queries;
    bool failPages = false;

    qint64 activeProfileId() const override { return 1; }
    QSet<QString> hiddenGroups() const override { return {}; }
    QCoro::Task<QStringList> groups() override { co_return QStringList(groupNames); }
    QCoro::Task<QList<AggregatedChannel>> page(LiveTvPageQuery query) override
    {
        queries.append(query);
        if (failPages)
            throw std::runtime_error("catalogue unavailable");
        QList<AggregatedChannel> matching;
        for (const AggregatedChannel &channel : std::as_const(channels)) {
            if (!query.group.isEmpty() && channel.group != query.group)
                continue;
            if (!query.search.isEmpty() && !channel.name.contains(query.search, Qt::CaseInsensitive))
                continue;
            if (hidden.contains(channel.firstChannelId) != query.showHidden)
                continue;
            matching.append(channel);
        }
        co_return matching.mid(query.offset, query.limit);
    }
    QCoro::Task<> setChannelHidden(AggregatedChannel channel, bool hide) override
    {
        if (hide)
            hidden.insert(channel.firstChannelId);
        else
            hidden.remove(channel.firstChannelId);
        co_return;
    }
};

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

PlayerConfiguration headlessPreview()
{
    PlayerConfiguration configuration;
    configuration.headless = true;
    return configuration;
}

class LiveTvScreenModelTest : public ::testing::Test {
protected:
    LiveTvScreenModelTest()
    {
        serviceLocator().registerSingleton<CategoryEditContext>(access);
        for (int n = 1; n <= 75; ++n)
            catalog->channels.append(channelNamed(n, QStringLiteral("News %1").arg(n), QStringLiteral("News")));
        catalog->channels.append(channelNamed(100, QStringLiteral("Sport 1"), QStringLiteral("Sport")));
        catalog->groupNames = {QStringLiteral("News"), QStringLiteral("Sport")};
    }
    ~LiveTvScreenModelTest() override { ::waitFor(serviceLocator().reset()); }

    static void settle()
    {
        for (int spin = 0; spin < 5; ++spin)
            QCoreApplication::processEvents();
    }
    static QStringList names(const LiveChannelListModel &rows)
    {
        QStringList shown;
        for (const AggregatedChannel &row : rows.rows())
            shown.append(row.name);
        return shown;
    }

    std::shared_ptr<ScriptedAccess> access = std::make_shared<ScriptedAccess>();
    std::shared_ptr<ScriptedCatalog> catalog = std::make_shared<ScriptedCatalog>();
    FakeClock clock;
    LiveTvScreenModel model{catalog, clock, [] { return std::make_unique<Player>(headlessPreview()); }};
};

} // namespace

TEST_F(LiveTvScreenModelTest, PagesOfThirtyLoadAsTheFocusNearsTheEndOfTheLoadedRows)
{
    model.start();
    settle();
    LiveChannelListModel &rows = *model.channels();
    ASSERT_EQ(rows.count(), 30);
    EXPECT_TRUE(rows.hasMore());
    model.rowFocused(10);
    settle();
    EXPECT_EQ(rows.count(), 30) << "row 10 is not near the end";
    model.rowFocused(25);
    settle();
    EXPECT_EQ(rows.count(), 60);
    model.rowFocused(55);
    settle();
    EXPECT_EQ(rows.count(), 76);
    EXPECT_FALSE(rows.hasMore());
    const QList<int> offsets{catalog->queries.at(0).offset, catalog->queries.at(1).offset,
                             catalog->queries.at(2).offset};
    EXPECT_EQ(offsets, (QList<int>{0, 30, 60}));
    EXPECT_EQ(model.channelCountText(), AppTexts::instance().table().liveTvChannelCount(76));
}

TEST_F(LiveTvScreenModelTest, AFailedPageShowsTheFailureAndNoCount)
{
    catalog->failPages = true;
    model.start();
    settle();
    EXPECT_TRUE(model.channels()->failed());
    EXPECT_EQ(model.channels()->count(), 0);
    EXPECT_TRUE(model.channelCountText().isEmpty());
}

TEST_F(LiveTvScreenModelTest, SearchIsAppliedAfterTheDebounceOrAtOnceWhenCleared)
{
    model.start();
    settle();
    const qsizetype before = catalog->queries.size();
    model.setSearchText(QStringLiteral("spo"));
    settle();
    EXPECT_EQ(catalog->queries.size(), before) << "nothing is read before the debounce";
    clock.advance(299ms);
    settle();
    EXPECT_EQ(catalog->queries.size(), before);
    clock.advance(1ms);
    settle();
    EXPECT_EQ(names(*model.channels()), QStringList{QStringLiteral("Sport 1")});

    // The same text with spaces around it reads nothing again; clearing it reads at once.
    const qsizetype searched = catalog->queries.size();
    model.setSearchText(QStringLiteral(" spo "));
    clock.advance(400ms);
    settle();
    EXPECT_EQ(catalog->queries.size(), searched);
    model.setSearchText(QString());
    settle();
    EXPECT_EQ(catalog->queries.last().search, QString());
    EXPECT_EQ(model.channels()->count(), 30);
}

TEST_F(LiveTvScreenModelTest, ChoosingAGroupReloadsAndAGroupThatWentAwayFallsBackToAll)
{
    model.start();
    settle();
    model.selectGroup(QStringLiteral("Sport"));
    settle();
    EXPECT_EQ(names(*model.channels()), QStringList{QStringLiteral("Sport 1")});
    EXPECT_EQ(model.channelCountText(), AppTexts::instance().table().liveTvChannelCount(1));

    catalog->groupNames = {QStringLiteral("News")};
    emit catalog->catalogueChanged();
    settle();
    EXPECT_EQ(model.selectedGroup(), QString());
    EXPECT_EQ(model.channels()->count(), 30);
}

TEST_F(LiveTvScreenModelTest, HidingAChannelRemovesItsRowAndTheToggleListsItToShowItAgain)
{
    model.start();
    model.selectGroup(QStringLiteral("Sport"));
    settle();
    QSignalSpy notices(&model, &LiveTvScreenModel::noticeRequested);
    ::waitFor(model.toggleRowHiddenNow(0));
    EXPECT_EQ(model.channels()->count(), 0);
    EXPECT_TRUE(catalog->hidden.contains(100));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(1).toString(), AppTexts::instance().table().channelHidden());

    ::waitFor(model.toggleShowHiddenNow());
    settle();
    EXPECT_TRUE(model.showHidden());
    EXPECT_TRUE(model.channels()->showsHidden());
    EXPECT_EQ(names(*model.channels()), QStringList{QStringLiteral("Sport 1")});
    ::waitFor(model.toggleRowHiddenNow(0));
    EXPECT_FALSE(catalog->hidden.contains(100));
    EXPECT_EQ(notices.at(1).at(1).toString(), AppTexts::instance().table().channelRestored());
    EXPECT_EQ(access->checks, 3);
}

TEST_F(LiveTvScreenModelTest, ARefusedParentalCheckChangesNothing)
{
    model.start();
    settle();
    access->granted = false;
    ::waitFor(model.toggleRowHiddenNow(0));
    ::waitFor(model.toggleShowHiddenNow());
    EXPECT_TRUE(catalog->hidden.isEmpty());
    EXPECT_FALSE(model.showHidden());
    EXPECT_EQ(model.channels()->count(), 30);
}

TEST_F(LiveTvScreenModelTest, FirstActivationPreviewsAndTheSecondOpensThePlayerWithThePreviewHandedOver)
{
    model.start();
    settle();
    std::optional<PlayerRouteInputs> opened;
    QObject receiver;
    QObject::connect(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested, &receiver,
                     [&opened](PlayerRouteArguments *arguments) { opened = arguments->inputs(); });

    EXPECT_EQ(model.activateRow(2), QStringLiteral("preview"));
    EXPECT_EQ(model.preview()->channelId(), 3);
    EXPECT_EQ(model.preview()->status(), LivePreview::Status::loading);
    EXPECT_DOUBLE_EQ(model.bannerChannel().value(QStringLiteral("channelId")).toDouble(), 3);
    // Another row switches the preview instead of opening anything.
    EXPECT_EQ(model.activateRow(4), QStringLiteral("preview"));
    EXPECT_EQ(model.preview()->channelId(), 5);
    EXPECT_FALSE(opened);

    EXPECT_EQ(model.activateRow(4), QStringLiteral("open"));
    // The player opens once the preview's picture has been off the screen for a frame.
    EXPECT_TRUE(model.openPending());
    model.frameEnded();
    EXPECT_FALSE(opened);
    model.frameEnded();
    EXPECT_FALSE(model.openPending());
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->existingPlayback);
    EXPECT_EQ(opened->existingPlayback->streamUrl(), catalog->channels.at(4).streamUrl);
    EXPECT_EQ(opened->initialIndex, 4);
    EXPECT_EQ(opened->aggregatedChannel->firstChannelId, 5);
    EXPECT_EQ(opened->channels->size(), 30);
    EXPECT_FALSE(model.preview()->hasPlayer());
    EXPECT_EQ(model.preview()->status(), LivePreview::Status::idle);
    EXPECT_TRUE(model.playerOpen());
    // While the player is open a further activation opens nothing.
    const std::shared_ptr<PlayerPlaybackHandoff> handoff = opened->existingPlayback;
    opened.reset();
    EXPECT_EQ(model.activateRow(4), QStringLiteral("preview"));
    EXPECT_EQ(model.activateRow(4), QString());
    EXPECT_FALSE(opened);
    ::waitFor(handoff->disposeIfUnclaimed());
}

TEST_F(LiveTvScreenModelTest, APreviewStillLoadingAfterTwentySecondsFailsAndTheNextActivationRetriesIt)
{
    model.start();
    settle();
    LivePreview &preview = *model.preview();
    EXPECT_EQ(preview.takePlayback(), nullptr) << "nothing was opened yet";
    model.activateRow(0);
    clock.advance(19s);
    EXPECT_EQ(preview.status(), LivePreview::Status::loading);
    clock.advance(1s);
    EXPECT_EQ(preview.status(), LivePreview::Status::failed);
    EXPECT_EQ(model.activateRow(0), QStringLiteral("preview"));
    EXPECT_EQ(preview.status(), LivePreview::Status::loading);
    // A hidden tab stops the preview and forgets its player.
    model.setShown(false);
    EXPECT_EQ(preview.status(), LivePreview::Status::idle);
    EXPECT_FALSE(preview.hasPlayer());
    clock.advance(30s);
    EXPECT_EQ(preview.status(), LivePreview::Status::idle);
}

TEST(LiveTvKeys, SearchFieldArrowsAndBackKeys)
{
    struct Case {
        int key;
        bool toggleOffered;
        LiveTvKeys::Move move;
    };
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
