/*
 * Checks how the guide orders, pages and filters its channels. A stored setting is parsed into an
 * order, which moves favourites or recently played channels to the front and leaves the rest in
 * source order. A selected group is resolved through the merged categories into a display group
 * and, where needed, the raw names behind it.
 */
#include "features/tv_guide/domain/guide_channel_order.h"
#include "features/tv_guide/domain/guide_group_filter.h"

#include <gtest/gtest.h>

namespace {

Channel channel(const QString &name, bool favourite = false, const QString &tvgId = {})
{
    Channel c;
    c.name = name;
    c.isFavorite = favourite;
    c.tvgId = tvgId;
    c.streamUrl = QStringLiteral("http://streams.example/") + name;
    return c;
}

QStringList names(const QList<Channel> &channels)
{
    QStringList out;
    for (const Channel &c : channels)
        out << c.name;
    return out;
}

TEST(GuideChannelOrder, StoredOrderReadsTrimmedAndCaseFree)
{
    // Unknown or missing text falls back to the source order, so a stored value that is no longer
    // recognised cannot break the guide.
    const std::vector<std::pair<QString, EpgGuideChannelOrder>> cases = {
        {QStringLiteral("  Recent_First "), EpgGuideChannelOrder::recentFirst},
        {QStringLiteral("FAVORITES_FIRST"), EpgGuideChannelOrder::favoritesFirst},
        {QStringLiteral("alphabetical"), EpgGuideChannelOrder::source},
        {QString(), EpgGuideChannelOrder::source},
    };
    for (const auto &[stored, expected] : cases)
        EXPECT_EQ(parseGuideChannelOrder(stored), expected) << stored.toStdString();
}

TEST(GuideChannelOrder, VirtualAndBlankGroupsMeanAllGroups)
{
    // Virtual names are recognised after trimming, and a group of blanks counts as none.
    for (const QString &group : {QStringLiteral("__favorites__"), QStringLiteral(" __history__ "), QStringLiteral("   ")})
        EXPECT_FALSE(normalizeGuideGroupValue(group).has_value()) << group.toStdString();
    EXPECT_FALSE(normalizeGuideGroupValue(std::nullopt).has_value());
    EXPECT_EQ(normalizeGuideGroupValue(QStringLiteral(" Sport ")), QStringLiteral("Sport"));
}

TEST(GuideChannelOrder, FavouritesLeadAsAStablePartition)
{
    // Both halves keep their input order: B stays before D, and A before C.
    const QList<Channel> input = {channel("A"), channel("B", true), channel("C"), channel("D", true)};
    EXPECT_EQ(names(applyGuideChannelOrder(input, EpgGuideChannelOrder::favoritesFirst, std::nullopt)),
              QStringList({"B", "D", "A", "C"}));
    EXPECT_EQ(names(applyGuideChannelOrder(input, EpgGuideChannelOrder::source, std::nullopt)),
              QStringList({"A", "B", "C", "D"}));
}

TEST(GuideChannelOrder, RecentlyPlayedLeadByTheirBestKey)
{
    // Positions: a = 0 (its repeat does not count), b = 1.
    const QStringList recents = {"a", "tvg:b", "a"};
    // Two channels share the tvg id "b". The last one also matches by name at position 0, and its
    // lowest rank wins, so it goes ahead of "onlyB" at 1. The channels without a rank follow as
    // they came.
    const QList<Channel> input = {channel("x"), channel("onlyB", false, "b"), channel("y"), channel("a", false, "b")};
    EXPECT_EQ(names(applyGuideChannelOrder(input, EpgGuideChannelOrder::recentFirst, recents)),
              QStringList({"a", "onlyB", "x", "y"}));
    EXPECT_EQ(recentRankForChannel(input[3], recentRanks(recents)), 0);
    EXPECT_EQ(recentRankForChannel(input[1], recentRanks(recents)), 1);
    EXPECT_FALSE(recentRankForChannel(input[0], recentRanks(recents)).has_value());
}

TEST(GuideChannelOrder, RecentOrderWithoutHistoryKeepsTheSourceOrder)
{
    const QList<Channel> input = {channel("x"), channel("y"), channel("z")};
    EXPECT_EQ(names(applyGuideChannelOrder(input, EpgGuideChannelOrder::recentFirst, std::nullopt)),
              QStringList({"x", "y", "z"}));
    // A history that matches no channel behaves like a missing one.
    EXPECT_EQ(names(applyGuideChannelOrder(input, EpgGuideChannelOrder::recentFirst, QStringList{"other"})),
              QStringList({"x", "y", "z"}));
}

TEST(GuideChannelOrder, PageOffsetClampsIntoTheMatchingChannels)
{
    // The total itself is a valid offset, as 500 of 120 gives 120: a page past the end is empty
    // rather than out of range. With no channels the result is 0.
    EXPECT_EQ(clampGuidePageOffset(-5, 120), 0);
    EXPECT_EQ(clampGuidePageOffset(500, 120), 120);
    EXPECT_EQ(clampGuidePageOffset(240, 200), 200);
    EXPECT_EQ(clampGuidePageOffset(10, 0), 0);
}

TEST(GuideGroupFilter, SelectedGroupsResolveThroughTheMergedGroups)
{
    MergedCategories merged;
    merged.groups = {"Sport", "News", "Kids"};
    // The padded " Sport " and the unsorted names are deliberate: the resolved list comes out
    // trimmed and sorted. "Rugby" is also listed under "Kids" to make its owner ambiguous.
    merged.rawsByGroup.insert("Sport", {"Rugby", " Sport ", "Football"});
    merged.rawsByGroup.insert("News", {"News"});
    merged.rawsByGroup.insert("Kids", {"Kids", "Rugby"});
    struct Case {
        std::optional<QString> selected;
        GuideGroupFilter expected;
    };
    // "News" merges only its own name, so it needs no raw list. A group that is gone, a virtual
    // one or none at all gives an empty filter, which means all groups.
    const std::vector<Case> cases = {
        {QStringLiteral("Sport"), {QStringLiteral("Sport"), QStringList({"Football", "Rugby", "Sport"})}},
        {QStringLiteral("News"), {QStringLiteral("News"), std::nullopt}},
        // A raw name belongs to the first display group that merges it.
        {QStringLiteral("Rugby"), {QStringLiteral("Sport"), QStringList({"Football", "Rugby", "Sport"})}},
        {QStringLiteral("Gone"), {}},
        {QStringLiteral("__favorites__"), {}},
        {std::nullopt, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolveGuideGroupFilter(merged, c.selected), c.expected) << c.selected.value_or("none").toStdString();
    // Without any merged groups there is nothing to check the name against, so it passes through
    // as it is instead of being dropped like "Gone".
    EXPECT_EQ(resolveGuideGroupFilter(MergedCategories{}, QStringLiteral("Anything")),
              (GuideGroupFilter{QStringLiteral("Anything"), std::nullopt}));
}

} // namespace
