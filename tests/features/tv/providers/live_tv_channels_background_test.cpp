// The background work of the live channel list against a scripted catalogue: which warm-ups a page
// starts, what their results change, and the groups' changes that must not start a second first load.
#include "features/tv/providers/live_tv_providers_fixture.h"

#include "core/network/shared_outcome.h"
#include "features/epg/providers/epg_refresh_trigger.h"

#include <deque>

namespace {

// Pages are empty unless `rows` says otherwise; each warm-up waits until the test answers it.
class ScriptedLiveTvCatalog final : public LiveTvCatalog {
public:
    // The page is counted before it waits at the gate, so a test can tell that a load has begun
    // while its rows are still held back.
    QCoro::Task<QList<AggregatedChannel>> page(AggregatedLiveRequest request) override
    {
        ++pages;
        if (pageGate) {
            // The copy shares its outcome with the member. The test may empty pageGate while this
            // page waits, and the page still holds what it is waiting for.
            const SharedOutcome<bool> gate = *pageGate;
            co_await gate;
        }
        // Rows come only at offset 0, so a further page is empty.
        co_return request.offset == 0 ? rows : QList<AggregatedChannel>();
    }
    QCoro::Task<qint64> count(AggregatedLiveRequest) override { co_return rows.size(); }
    QCoro::Task<bool> ensureXtreamLiveChannelsLoaded(XtreamLivePageLoader::PageNeed) override { co_return false; }
    // Each call records its mode and then parks on an outcome of its own. The copy in the queue
    // and the local one share their state, so answering the queued copy resumes this coroutine.
    QCoro::Task<bool> warmXtreamLivePresentationData(std::optional<QSet<QString>>, bool reload, qint64, IsCurrent) override
    {
        presentation << (reload ? QStringLiteral("reload") : QStringLiteral("ensure"));
        SharedOutcome<bool> answer;
        pendingPresentation.push_back(answer);
        co_return co_await answer;
    }
    QCoro::Task<bool> warmXtreamReplayCoverage(std::optional<QSet<QString>>, qint64, IsCurrent) override
    {
        ++replay;
        co_return false;
    }
    QCoro::Task<QStringList> getAllGroups(std::optional<qint64>) override { co_return QStringList(); }
    QCoro::Task<bool> hasXtreamPlaylists() override { co_return false; }
    QCoro::Task<bool> hasAnyLiveChannels(std::optional<qint64>) override { co_return true; }

    // Answers the oldest waiting warm-up. It leaves the queue before it is answered, because the
    // answer resumes code that may start another warm-up and append to the same queue. The queue
    // must not be empty.
    void answerPresentation(bool updated)
    {
        SharedOutcome<bool> answer = pendingPresentation.front();
        pendingPresentation.pop_front();
        answer.set(updated);
    }

    QList<AggregatedChannel> rows;
    // While set, pages wait until it is.
    std::optional<SharedOutcome<bool>> pageGate;
    int pages = 0;
    int replay = 0;
    QStringList presentation;
    std::deque<SharedOutcome<bool>> pendingPresentation;
};

AggregatedChannel row(const QString &name)
{
    AggregatedChannel channel;
    channel.name = name;
    channel.group = QStringLiteral("News");
    return channel;
}

class LiveTvChannelsBackgroundTest : public LiveTvProvidersTest {
protected:
    LiveTvChannelsBackgroundTest() { enter(profileId); }
    // Answers whatever is still waiting, so that no warm-up stays suspended when the scripted
    // catalogue goes. This body runs before the members are destroyed and before the base class
    // resets the container.
    ~LiveTvChannelsBackgroundTest() override
    {
        while (!scripted.pendingPresentation.empty())
            scripted.answerPresentation(false);
    }

    // Waits for the page only. A warm-up may still be pending afterwards, and the tests rely on
    // that to answer it at a moment of their choice.
    void waitIdle(LiveTvChannelsNotifier &notifier)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notifier.isLoading(); }, 30000));
    }
    int epgTrigger() { return container->read(epgRefreshTriggerProvider)->value().toInt(); }

    ScriptedLiveTvCatalog scripted;
};

} // namespace

TEST_F(LiveTvChannelsBackgroundTest, OnlyAFirstPageWithoutSearchWarmsUpAndACategoryOnlyAfterItLoaded)
{
    scripted.rows = {row(QStringLiteral("TF1"))};
    // The notifier is built directly over the scripted catalogue, not through the provider, while
    // its filters still come from the container.
    LiveTvChannelsNotifier notifier(scripted, *container);
    struct Case {
        const char *name;
        QVariant group;
        QString search;
        int replay;
        QStringList presentation;
    };
    // A category whose page had rows asks for replay coverage but not for presentation data, and a
    // search asks for neither.
    const std::vector<Case> cases{
        {"all channels", QVariant(), {}, 1, {QStringLiteral("ensure")}},
        {"a category whose page had rows", QStringLiteral("News"), {}, 1, {}},
        {"a search", QVariant(), QStringLiteral("tf"), 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one notifier and one catalogue, so the records start afresh for each.
        scripted.replay = 0;
        scripted.presentation.clear();
        set(selectedLiveTvGroupProvider, c.group);
        set(liveTvSearchQueryProvider, c.search);
        notifier.refresh(false);
        waitIdle(notifier);
        EXPECT_EQ(scripted.replay, c.replay);
        EXPECT_EQ(scripted.presentation, c.presentation);
        // A warm-up left waiting would still be running in the next case and could keep that one
        // from starting its own.
        while (!scripted.pendingPresentation.empty())
            scripted.answerPresentation(false);
    }
}

TEST_F(LiveTvChannelsBackgroundTest, AWarmUpThatUpdatedTheGuideRefreshesOnceAndOneThatEndsAfterTheUserMovedOnDoesNothing)
{
    scripted.rows = {row(QStringLiteral("TF1"))};
    LiveTvChannelsNotifier notifier(scripted, *container);
    notifier.refresh(false);
    waitIdle(notifier);
    ASSERT_EQ(scripted.pendingPresentation.size(), 1u);

    // A second page 0 while the first warm-up runs starts none of the same key.
    notifier.onFilterChanged();
    waitIdle(notifier);
    // The list of modes is never cleared here, so 1 means that the second page added nothing.
    EXPECT_EQ(scripted.presentation.size(), 1);

    const int pagesBefore = scripted.pages;
    const int trigger = epgTrigger();
    scripted.answerPresentation(true);
    // Checked straight after the answer, without a wait: the trigger rises within the answer
    // itself.
    EXPECT_EQ(epgTrigger(), trigger + 1);
    // The row stays in the list while the refresh runs, so the list does not blink empty.
    EXPECT_EQ(notifier.itemCount(), 1);
    waitIdle(notifier);
    EXPECT_EQ(scripted.pages, pagesBefore + 1);

    // The refresh loaded page 0 again, which started a new warm-up now that the first had ended.
    // This is the one that outlives the user's move.
    ASSERT_EQ(scripted.pendingPresentation.size(), 1u);
    set(liveTvSearchQueryProvider, QStringLiteral("moved on"));
    // Taken after the search text changed, so only pages caused by the late answer could make a
    // difference.
    const int pagesLater = scripted.pages;
    scripted.answerPresentation(true);
    // The answer says that data was updated, yet the trigger keeps its earlier value because the
    // query is no longer the one that started the warm-up.
    EXPECT_EQ(epgTrigger(), trigger + 1);
    EXPECT_EQ(scripted.pages, pagesLater);
}

TEST_F(LiveTvChannelsBackgroundTest, PresentationChangesDuringTheVeryFirstLoadStartNoSecondLoad)
{
    LiveTvChannelsNotifier notifier(scripted, *container);
    scripted.pageGate.emplace();
    const int pages = scripted.pages;
    notifier.loadMore();
    // The page must have reached the gate before the change is reported, or the change would not
    // fall within the first load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scripted.pages == pages + 1; }, 30000));
    ASSERT_TRUE(notifier.isLoading());
    notifier.onPresentationMetadataChanged();
    // Emptying the member lets later pages run without waiting, while the handle taken out
    // releases the page already held.
    SharedOutcome<bool> gate = *std::exchange(scripted.pageGate, std::nullopt);
    gate.set(true);
    waitIdle(notifier);
    EXPECT_EQ(scripted.pages, pages + 1);

    // Once the list has loaded, the same change reloads it.
    notifier.onPresentationMetadataChanged();
    waitIdle(notifier);
    EXPECT_EQ(scripted.pages, pages + 2);
}

// The result is the set of groups a query must leave out, and no value means that nothing is left
// out. Names are compared trimmed, so " Sport " meets the hidden "Sport". Of the merged members
// "Sport ", "Sport HD" and "", only the first is hidden: "Sport HD" is a different name and the
// blank one is dropped.
TEST(LiveTvQueryRules, HiddenCategoriesLeaveTheAllViewTheSelectedGroupOrTheHiddenMembersOfAMergedGroup)
{
    const QSet<QString> hidden{QStringLiteral("Sport"), QStringLiteral("Adult")};
    struct Case {
        const char *name;
        std::optional<QString> group;
        std::optional<QStringList> members;
        QSet<QString> hidden;
        std::optional<QSet<QString>> excluded;
    };
    const std::vector<Case> cases{
        {"nothing hidden", std::nullopt, std::nullopt, {}, std::nullopt},
        {"all channels", std::nullopt, std::nullopt, hidden, hidden},
        {"a blank group", QStringLiteral("  "), std::nullopt, hidden, hidden},
        {"a hidden selected group", QStringLiteral(" Sport "), std::nullopt, hidden, QSet<QString>{QStringLiteral("Sport")}},
        {"a shown group", QStringLiteral("News"), std::nullopt, hidden, std::nullopt},
        {"a merged group", std::nullopt, QStringList{QStringLiteral("Sport "), QStringLiteral("Sport HD"), QStringLiteral("")}, hidden,
         QSet<QString>{QStringLiteral("Sport")}},
        {"a merged group without hidden members", std::nullopt, QStringList{QStringLiteral("News")}, hidden, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LiveTvChannelsNotifier::effectiveExcludeGroups(c.group, c.members, c.hidden), c.excluded) << c.name;

    // The key joins the number, the group and the trimmed search. Absent parts stay as empty
    // fields, so 3 alone gives "3::::" with both separators kept.
    EXPECT_EQ(LiveTvChannelsNotifier::categorySelectionKey(QStringLiteral(" nova "), 3, QStringLiteral("News")), QStringLiteral("3::News::nova"));
    EXPECT_EQ(LiveTvChannelsNotifier::categorySelectionKey(QString(), 3, std::nullopt), QStringLiteral("3::::"));
}

// The favourites and history groups are never among the source's groups, so they stay selected
// even when that list is empty.
TEST(LiveTvQueryRules, OnlyARealGroupThatIsGoneIsUnselected)
{
    const QStringList groups{QStringLiteral("News")};
    EXPECT_FALSE(shouldClearSelectedLiveTvGroup(groups, std::nullopt));
    EXPECT_FALSE(shouldClearSelectedLiveTvGroup({}, kLiveTvFavoritesGroup));
    EXPECT_FALSE(shouldClearSelectedLiveTvGroup({}, kLiveTvHistoryGroup));
    EXPECT_FALSE(shouldClearSelectedLiveTvGroup(groups, QStringLiteral("News")));
    EXPECT_TRUE(shouldClearSelectedLiveTvGroup(groups, QStringLiteral("Sport")));
}
