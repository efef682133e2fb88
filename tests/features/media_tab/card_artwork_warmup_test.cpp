// The shared card warm-up over a small list whose provider step waits on a fake clock: how many cards a
// page warms, one warm-up per title at a time, and a failing title that leaves its card as it was.
#include "features/media_tab/card_artwork_warmup.h"

#include "fake_clock.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace {

struct Card {
    qint64 id = 0;
    std::optional<QString> poster;
    std::optional<QString> title;
    QString tmdbId{};
};

class Cards final : public PaginatedNotifier<Card> {
public:
    QList<Card> shown;

protected:
    QCoro::Task<PaginationResult<Card>> fetchPage(int, int) override { co_return PaginationResult<Card>{shown, false, int(shown.size())}; }
};

class CardArtworkWarmupTest : public ::testing::Test {
protected:
    CardArtworkWarmupTest()
    {
        for (qint64 id = 1; id <= 6; ++id)
            list.shown.append(Card{id, std::nullopt, std::nullopt});
        list.loadMore();
        for (const Card &card : list.shown)
            store[card.id] = Card{card.id, QStringLiteral("http://provider.test/%1.jpg").arg(card.id), QStringLiteral("Title %1").arg(card.id)};
    }

    CardWarmupSteps<Card, Card> steps()
    {
        CardWarmupSteps<Card, Card> steps;
        steps.kind = QStringLiteral("Card");
        steps.id = [](const Card &card) { return card.id; };
        steps.artwork = [](const Card &card) { return CardArtwork{card.poster, card.title, std::nullopt, std::nullopt}; };
        steps.loadProviderDetails = [this](qint64 id) -> QCoro::Task<> {
            ++providerLoads[id];
            co_await clock.sleep(1s);
        };
        steps.read = [this](qint64 id) -> QCoro::Task<std::optional<Card>> {
            if (failing.contains(id))
                throw std::runtime_error("database is locked");
            co_return store.at(id);
        };
        steps.ensureTmdbId = [](qint64) -> QCoro::Task<bool> { co_return false; };
        steps.loadTmdbDetails = [](qint64, QString) -> QCoro::Task<bool> { co_return false; };
        steps.rowOf = [](const Card &card) { return &card; };
        steps.itemOf = [](Card card) { return card; };
        steps.titleKey = [](const Card &card) { return card.tmdbId; };
        return steps;
    }
    QList<bool> filled() const
    {
        QList<bool> result;
        for (const Card &card : list.state().items)
            result << card.poster.has_value();
        return result;
    }

    FakeClock clock;
    Cards list;
    std::map<qint64, Card> store;
    std::map<qint64, int> providerLoads;
    QSet<qint64> failing;
};

} // namespace

TEST_F(CardArtworkWarmupTest, APageWarmsItsFirstFourCardsOnceEachAndAFailureLeavesTheCard)
{
    ASSERT_EQ(list.state().items.size(), 6);
    CardArtworkWarmup<Card, Card> warmup(list, steps());
    failing.insert(2);
    warmup.schedule(list.shown, true);
    // The same page again while its warm-ups run starts none twice, nor the cards after the fourth.
    warmup.schedule(list.shown, true);
    EXPECT_EQ(clock.sleeperCount(), 4u);
    EXPECT_TRUE(warmup.isWarming(4));
    EXPECT_FALSE(warmup.isWarming(5));

    clock.advance(1s);
    EXPECT_EQ(filled(), (QList<bool>{true, false, true, true, false, false}));
    EXPECT_EQ(list.state().items[0].title, QStringLiteral("Title 1"));
    EXPECT_EQ(list.state().totalCount, 6);
    EXPECT_FALSE(list.state().hasMore);
    for (const auto &[id, loads] : providerLoads)
        EXPECT_EQ(loads, 1) << id;

    // Ended, failed or not, a title can be warmed again; warmed cards are no longer taken.
    EXPECT_FALSE(warmup.isWarming(2));
    failing.clear();
    warmup.schedule(list.state().items, true);
    clock.advance(1s);
    EXPECT_EQ(filled(), (QList<bool>{true, true, true, true, true, true}));
}

TEST_F(CardArtworkWarmupTest, ACardMatchedToTheTitleOfAnotherListedCardIsListedOnceAndCountedOnce)
{
    // The fifth card is a version of TMDB's title 77 already; the second turns out to be one too, and
    // the fourth a version of the second.
    list.shown[4] = Card{5, QStringLiteral("http://provider.test/5.jpg"), QStringLiteral("Title 5"), QStringLiteral("77")};
    list.refresh(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isLoading(); }));
    store[2].tmdbId = QStringLiteral("77");
    store[4].tmdbId = QStringLiteral("77");
    CardArtworkWarmup<Card, Card> warmup(list, steps());
    warmup.schedule(list.shown, true);
    clock.advance(1s);

    QList<qint64> ids;
    for (const Card &card : list.state().items)
        ids << card.id;
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 6})) << "the earlier card of a title stays, with its new artwork";
    EXPECT_EQ(list.state().items[1].poster, QStringLiteral("http://provider.test/2.jpg"));
    EXPECT_EQ(list.state().totalCount, 4);
}

TEST(CardTitleKey, OneTmdbIdIsOneTitleWithinACategoryOnly)
{
    EXPECT_EQ(cardTitleKey(QStringLiteral("Demo Movies"), QStringLiteral(" 900001 ")), cardTitleKey(QStringLiteral(" demo movies"), QStringLiteral("900001")));
    EXPECT_NE(cardTitleKey(QStringLiteral("Demo Movies"), QStringLiteral("900001")), cardTitleKey(QStringLiteral("Cinema"), QStringLiteral("900001")));
    EXPECT_TRUE(cardTitleKey(QStringLiteral("Demo Movies"), QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(cardTitleKey(QStringLiteral("Demo Movies"), std::nullopt).isEmpty());
}
