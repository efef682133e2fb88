/*
 * Checks how scored channel matches become the list offered for an event, and which events are
 * searched at a given moment. The helpers build guide or rights matches and channel rows;
 * offerSportsChannels joins the two by channel id, and the tests mostly compare the ids that come
 * out, in order. Merging is driven by a visibility setting in one test and by merge keys in
 * another, while the cut to a limit is also tested alone on bare entries. The window test passes
 * its own local times, so its result does not depend on when it runs.
 */
#include "features/sports/domain/sports_channel_offers.h"
#include "features/sports/domain/sports_channel_window.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"

#include "sports_test_fixtures.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

// The group is the category that hiding looks at, so a test that leaves it out gets a row in
// Sports.
SportsChannelRow row(qint64 id, const QString &name, const QString &group = QStringLiteral("Sports"))
{
    return SportsChannelRow{id, name, group, 1, std::nullopt, std::nullopt, std::nullopt};
}

// Broadcaster and merge key stay empty, so guide matches can be merged only through the names and
// categories of their rows.
SportsChannelMatch guideMatch(qint64 id, int score)
{
    return SportsChannelMatch{id, SportsMatchKind::guide, SportsMatchConfidence::strong, score, std::nullopt, std::nullopt,
                              QStringLiteral("Lens - Lille"), at(9, 21, 21), at(9, 21, 23)};
}

// The reverse of guideMatch: broadcaster and merge key are set, programme title and times are not.
// These matches tie at 50, so a test cannot expect the score to order them.
SportsChannelMatch rightsMatch(qint64 id, const QString &broadcaster, const QString &mergeKey)
{
    return SportsChannelMatch{id, SportsMatchKind::rights, SportsMatchConfidence::possible, 50, broadcaster, mergeKey,
                              std::nullopt, std::nullopt, std::nullopt};
}

// A later row with the same id replaces an earlier one, so ids must differ within one test.
QHash<qint64, SportsChannelRow> rowsOf(const QList<SportsChannelRow> &rows)
{
    QHash<qint64, SportsChannelRow> byId;
    for (const SportsChannelRow &r : rows)
        byId.insert(r.id, r);
    return byId;
}

QList<qint64> idsOf(const QList<SportsEventChannel> &entries)
{
    QList<qint64> ids;
    for (const SportsEventChannel &entry : entries)
        ids.append(entry.row.id);
    return ids;
}

// The keys a and b must equal the broadcaster keys passed to rightsMatch, because the names Alpha
// and Beta reach the offers through this day.
SportsDay dayWithBroadcasters()
{
    return SportsDay::fromJson(QJsonDocument::fromJson(R"({"broadcasters":[
        {"key":"a","name":"Alpha","channels":["Alpha*"]},{"key":"b","name":"Beta","channels":["Beta*"]}]})").object(),
                               QDateTime(), QDateTime());
}

} // namespace

TEST(SportsChannelOffersTest, CopiesMergeByNameOnlyWhenTheProfileMergesByName)
{
    // Channel 2 has the best score and so leads the merged entry, although the name shown is the
    // plain "Sport Plus" of channel 1, without the HD suffix.
    const SportsMatchesByEvent matches = {{"e", {guideMatch(2, 120), guideMatch(1, 110), guideMatch(3, 100)}}};
    const QHash<qint64, SportsChannelRow> rows =
        rowsOf({row(1, "Sport Plus"), row(2, "Sport Plus HD", "Other"), row(3, "Sport Plus HD", "Other")});
    SportsChannelVisibility merging;
    merging.smartGrouping = true;
    const SportsEventChannels merged = offerSportsChannels(matches, rows, SportsDay(), merging, kGuideChannelsPerEvent);
    ASSERT_EQ(merged.size(), 1);
    ASSERT_EQ(merged.front().second.size(), 1);
    const SportsEventChannel &entry = merged.front().second.front();
    EXPECT_EQ(entry.row.id, 2);
    EXPECT_EQ(entry.name(), "Sport Plus");
    EXPECT_EQ(entry.programmeTitle, "Lens - Lille");
    EXPECT_EQ(entry.programmeStart, QDateTime::fromMSecsSinceEpoch(at(9, 21, 21)));

    // Without grouping, channels 2 and 1 stay apart because their names differ. Channel 3 still
    // disappears: it repeats both the name and the category of channel 2, which scored higher.
    const SportsEventChannels separate = offerSportsChannels(matches, rows, SportsDay(), SportsChannelVisibility(), kGuideChannelsPerEvent);
    ASSERT_EQ(separate.size(), 1);
    EXPECT_EQ(idsOf(separate.front().second), (QList<qint64>{2, 1}));
    EXPECT_FALSE(separate.front().second.front().shownName.has_value());
}

TEST(SportsChannelOffersTest, HiddenChannelsAndCategoriesAreNeverOffered)
{
    // Id 9 has a match but no row, so it also covers a match whose channel cannot be looked up: it
    // must be skipped.
    const SportsMatchesByEvent matches = {{"e", {guideMatch(1, 120), guideMatch(2, 110), guideMatch(3, 100), guideMatch(9, 90)}}};
    const QHash<qint64, SportsChannelRow> rows = rowsOf({row(1, "Sport Plus"), row(2, "SPORT PLUS", "Other"), row(3, "Foot", "Hidden")});
    SportsChannelVisibility visibility;
    visibility.smartGrouping = true;
    visibility.hiddenCategories = {"Hidden"};
    // The hidden entry is in lower case while row 1 is "Sport Plus", so the comparison must ignore
    // case.
    visibility.hiddenChannels = {{"Sports", "sport plus", buildHiddenLiveTvChannelKey("sport plus", "Sports")}};
    // With grouping on, hiding a name hides its copies in other categories too: row 2 is in Other
    // but goes with row 1. Row 3 falls to its hidden category, and an event left with no channel
    // is dropped entirely.
    EXPECT_TRUE(offerSportsChannels(matches, rows, SportsDay(), visibility, kGuideChannelsPerEvent).isEmpty());

    // With grouping off, the hidden entry covers just its own category, so "SPORT PLUS" in Other
    // comes back.
    visibility.smartGrouping = false;
    const SportsEventChannels offers = offerSportsChannels(matches, rows, SportsDay(), visibility, kGuideChannelsPerEvent);
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(idsOf(offers.front().second), (QList<qint64>{2}));
}

TEST(SportsChannelOffersTest, RightsOffersMergeByVariantAndKeepTwoPerBroadcaster)
{
    QList<SportsChannelMatch> matches;
    QList<SportsChannelRow> rows;
    // Ids 1 to 15 belong to a and 16 to 20 to b, which puts b far behind the limit and shows
    // whether it still gets its places.
    for (int i = 1; i <= 20; ++i) {
        const QString broadcaster = i <= 15 ? QStringLiteral("a") : QStringLiteral("b");
        matches.append(rightsMatch(i, broadcaster, QStringLiteral("%1#%2").arg(broadcaster).arg(i)));
        rows.append(row(i, QStringLiteral("Channel %1").arg(i)));
    }
    // Shares the key a#1 with channel 1, so both must end up in one entry.
    matches.append(rightsMatch(21, "a", "a#1"));
    rows.append(row(21, "Alpha 1"));
    const SportsEventChannels offers =
        offerSportsChannels({{"e", matches}}, rowsOf(rows), dayWithBroadcasters(), SportsChannelVisibility(), kRightsChannelsPerEvent);
    ASSERT_EQ(offers.size(), 1);
    const QList<SportsEventChannel> &entries = offers.front().second;
    // Twelve places: 1 and 2 are kept for a, 16 and 17 for b, and the remaining eight go to 3 to
    // 10 in list order. Channel 21 is absent because it was merged into channel 1.
    EXPECT_EQ(idsOf(entries), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17}));
    EXPECT_EQ(entries.front().broadcasterName, "Alpha");
    EXPECT_EQ(entries.front().name(), "Alpha 1");
    EXPECT_EQ(entries.last().broadcasterName, "Beta");
}

TEST(SportsChannelOffersTest, CutKeepsShortListsAndTheFirstTwoOfEachBroadcaster)
{
    QList<SportsEventChannel> entries;
    for (int i = 1; i <= 8; ++i) {
        SportsEventChannel entry;
        entry.row.id = i;
        entries.append(entry);
    }
    EXPECT_EQ(idsOf(cutSportsEventChannels(entries, 8)).size(), 8);
    EXPECT_EQ(idsOf(cutSportsEventChannels(entries, kGuideChannelsPerEvent)), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // With a limit of 3, entry 8 is the first of its broadcaster and takes the place 3 would have
    // had. The result keeps the order of the list.
    entries[7].broadcasterName = QStringLiteral("Late");
    EXPECT_EQ(idsOf(cutSportsEventChannels(entries, 3)), (QList<qint64>{1, 2, 8}));
}

TEST(SportsChannelWindowTest, EventsAreSearchedFromTodayToTomorrowMorningAndWhileInPlay)
{
    const QDateTime evening(QDate(2026, 12, 19), QTime(23, 30));
    const QDateTime afterMidnight(QDate(2026, 12, 20), QTime(0, 30));
    SportsEvent live = event("l", SportKind::football, at(12, 19, 21), "A", "B");
    live.status = SportsEventStatus::live;
    EXPECT_EQ(sportsChannelWindowOf(live, evening), SportsChannelWindow::searched);
    // Kick-off was on the previous day, so after midnight it is the live status alone that keeps
    // the event searched; once finished, the same event is past.
    EXPECT_EQ(sportsChannelWindowOf(live, afterMidnight), SportsChannelWindow::searched);
    live.status = SportsEventStatus::finished;
    EXPECT_EQ(sportsChannelWindowOf(live, afterMidnight), SportsChannelWindow::past);
    // Tomorrow's events are searched if they start before 08:00, and 08:00 itself is already
    // later.
    EXPECT_EQ(sportsChannelWindowOf(event("m", SportKind::football, at(12, 20, 7, 59), "A", "B"), evening), SportsChannelWindow::searched);
    EXPECT_EQ(sportsChannelWindowOf(event("m", SportKind::football, at(12, 20, 8), "A", "B"), evening), SportsChannelWindow::later);
    // Midnight is the next moment the answer can change, since it moves the window on by a day.
    EXPECT_EQ(sportsChannelWindowNextChange(evening), QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
}
