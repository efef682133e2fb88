// The phone guide's rules: its rows (versions merged, channels without programmes apart), its time chips
// and how far it pages.
#include "features/tv_guide/domain/mobile_guide_rows.h"
#include "features/tv_guide/domain/phone_guide_state.h"

#include "guide_test_channels.h"

#include <gtest/gtest.h>

namespace {

Channel channel(qint64 id, const QString &name, const QString &epgChannelId = {}, const QString &group = QStringLiteral("News"))
{
    return guideChannel(id, name, epgChannelId, group);
}

Program programme(qint64 channelId)
{
    Program p;
    p.channelId = channelId;
    p.title = QStringLiteral("Show");
    return p;
}

} // namespace

TEST(MobileGuideRows, MergesVersionsAndPutsTheChannelsWithoutProgrammesApart)
{
    // Channels 1 and 3 share an EPG id, which makes them versions of one row although their groups
    // differ.
    const QList<Channel> page{channel(1, QStringLiteral("TF1"), QStringLiteral("tf1.fr")),
                              channel(2, QStringLiteral("Arte"), QStringLiteral("arte.fr")),
                              channel(3, QStringLiteral("TF1 HD"), QStringLiteral("tf1.fr"), QStringLiteral("Backup")),
                              channel(4, QStringLiteral("Local"), QStringLiteral("local.fr")),
                              channel(5, QStringLiteral("Radio"), QStringLiteral("radio.fr"))};
    QHash<qint64, NowNextPair> pairs;
    // Only the second version has a programme: it stands for the row, in the first one's place.
    pairs.insert(3, NowNextPair{programme(3), std::nullopt});
    // A next programme alone counts.
    pairs.insert(2, NowNextPair{std::nullopt, programme(2)});
    // An empty pair does not.
    pairs.insert(4, NowNextPair{});

    const MobileGuideRows rows = MobileGuideRows::of(page, pairs);
    // Channel 3 takes the place of 1, ahead of Arte, because a row keeps the position of its first
    // version. Channel 4 has an empty pair and 5 has none at all; both end up apart, in page
    // order.
    EXPECT_EQ(idsOf(rows.withProgrammes), (QList<qint64>{3, 2}));
    EXPECT_EQ(idsOf(rows.withoutProgrammes), (QList<qint64>{4, 5}));
    // Counts are looked up by the id of the version that stands for the row, here 3 rather than 1.
    EXPECT_EQ(rows.versionCountOf(3), 2);
    EXPECT_EQ(rows.versionCountOf(2), 1);

    const MobileGuideRows none = MobileGuideRows::of({}, {});
    EXPECT_TRUE(none.withProgrammes.isEmpty() && none.withoutProgrammes.isEmpty() && none.versionCounts.isEmpty());
}

TEST(PhoneGuideState, TheTimeChipsFollowThePhoneTime)
{
    const QDateTime evening(QDate(2026, 3, 10), QTime(19, 40));
    // Tonight is 21:00 on the date of the given time, whatever the hour.
    const QDateTime tonight = PhoneGuideState::tonight(evening);
    EXPECT_EQ(tonight, QDateTime(QDate(2026, 3, 10), QTime(21, 0)));

    // The choice is derived by comparing the chosen time with tonight's, so a time picked by hand
    // lights the same chip as the chip itself. No time means now, and even a quarter of an hour
    // off is another time.
    const struct {
        std::optional<QDateTime> at;
        PhoneGuideTimeChoice choice;
    } cases[] = {
        {std::nullopt, PhoneGuideTimeChoice::now},
        {tonight, PhoneGuideTimeChoice::tonight},
        // Picking 21:00 is tonight.
        {QDateTime(QDate(2026, 3, 10), QTime(21, 0)), PhoneGuideTimeChoice::tonight},
        {QDateTime(QDate(2026, 3, 10), QTime(6, 0)), PhoneGuideTimeChoice::other},
        {QDateTime(QDate(2026, 3, 10), QTime(21, 15)), PhoneGuideTimeChoice::other},
    };
    for (const auto &c : cases) {
        PhoneGuideState state;
        state.setAt(c.at);
        EXPECT_EQ(state.timeChoice(tonight), c.choice) << (c.at ? c.at->toString().toStdString() : "now");
    }
}

TEST(PhoneGuideState, PagesByEightyNearTheEndAndStartsAgainOnAnotherQuery)
{
    PhoneGuideState state;
    EXPECT_EQ(state.channelLimit(), 80);
    // Nothing more to load, a list that cannot scroll, or not far enough down: no paging.
    EXPECT_FALSE(state.autoLoad(false, 80, 1000, 1000));
    // An extent of 0 is a list too short to scroll; its position equals its end, which must not
    // count as having reached it.
    EXPECT_FALSE(state.autoLoad(true, 80, 0, 0));
    EXPECT_FALSE(state.autoLoad(true, 80, 1000, 749));

    // 750 of 1000 is the first position that pages; 749 above did not. The mark records the 80
    // channels present when the page was asked for.
    EXPECT_TRUE(state.autoLoad(true, 80, 1000, 750));
    EXPECT_EQ(state.channelLimit(), 160);
    EXPECT_EQ(state.pagingMark(), 80);
    // Until the 160 channels are there, scrolling on asks for nothing more.
    EXPECT_FALSE(state.autoLoad(true, 80, 1000, 1000));
    EXPECT_EQ(state.channelLimit(), 160);
    // With 160 channels present the count has moved past the mark, so paging is possible again.
    EXPECT_TRUE(state.autoLoad(true, 160, 2000, 1900));
    EXPECT_EQ(state.channelLimit(), 240);
    // Asking directly needs no scroll position or channel count and adds 80 each time.
    state.loadMore();
    EXPECT_EQ(state.channelLimit(), 320);

    state.toggleFold();
    // A new search is a new list, so both the limit and the mark start again; a mark left at 80
    // could block the first automatic page. Setting the same text again reports no change.
    EXPECT_TRUE(state.setSearch(QStringLiteral("tf")));
    EXPECT_EQ(state.channelLimit(), 80);
    EXPECT_EQ(state.pagingMark(), 0);
    EXPECT_TRUE(state.unfolded()) << "a search keeps the fold";
    EXPECT_FALSE(state.setSearch(QStringLiteral("tf")));

    // Raising the limit to 160 first makes the reset by the group change visible.
    state.loadMore();
    EXPECT_TRUE(state.selectGroup(QStringLiteral("Sport")));
    EXPECT_EQ(state.channelLimit(), 80);
    EXPECT_FALSE(state.unfolded()) << "another group folds again";
    EXPECT_EQ(state.search(), QStringLiteral("tf")) << "and keeps the search";
    // The query combines what survived: the new group, the kept search and the first page of 80.
    EXPECT_EQ(state.query(), (EpgMobileGuideQuery{QStringLiteral("Sport"), QStringLiteral("tf"), 80, std::nullopt}));
}
