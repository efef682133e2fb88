/*
 * Covers how rows for the same live channel, differing in quality, group or spelling, are merged
 * into one channel with several versions. Names and guide ids are first reduced to comparison
 * keys; rows are then clustered by guide id, by name key and by a narrow typo rule. From a cluster
 * come a primary version, a display name and, when a guide id is present, a guide version. The
 * order of the user's groups can change both the primary and the position of the merged channel.
 * The quality label and the hidden-channel key are checked at the end, since they read the same
 * names by other rules.
 */
#include "domain/live/live_channel_merge.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"
#include "features/tv/domain/live_epg_format.h"

#include <gtest/gtest.h>

namespace {

// Both guide ids are absent unless given, so a plain row can merge by its name alone.
LiveChannelVersion version(qint64 id, const QString &name, const QString &group = QStringLiteral("G"),
                           std::optional<QString> epg = std::nullopt, std::optional<QString> tvg = std::nullopt)
{
    return LiveChannelVersion(id, name, group, std::move(epg), std::move(tvg), false);
}

QList<qint64> primaryIds(const QList<MergedLiveChannel> &channels)
{
    QList<qint64> ids;
    for (const MergedLiveChannel &channel : channels)
        ids.append(channel.primary.id);
    return ids;
}

// Read together with primaryIds, position by position: one gives the row that leads a channel, the
// other how many rows it gathered.
QList<int> versionCounts(const QList<MergedLiveChannel> &channels)
{
    QList<int> counts;
    for (const MergedLiveChannel &channel : channels)
        counts.append(int(channel.versions.size()));
    return counts;
}

} // namespace

TEST(LiveChannelKeysTest, NameKeysDropQualityTagsAndShifts)
{
    // A plus sign is read by what follows it: +1 and +12 are time shifts and vanish, while the one
    // in Ciné+ becomes the word plus. A name made of nothing but a tag leaves an empty key.
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"Nova HD", "nova"},           {u"Nova FHD", "nova"},       {u"Nova Full HD", "nova"},
        {u"Nova 4K FULL", "nova"},      {u"Nova ᴴᴰ", "nova"},        {u"Ciné+ Club", "cineplusclub"},
        {u"Sports 1 (FR)", "sports1"},  {u"Télé Nova", "telenova"},  {u"Nova +1", "nova"},
        {u"Nova 6 +12", "nova6"},       {u"nova1+1", "nova1"},       {u"HD", ""},
        {u"Nova 2 FR LIVE", "nova2frlive"},
    };
    for (const auto &[name, key] : cases)
        EXPECT_EQ(liveChannelNameKey(QString::fromUtf16(name)), QLatin1String(key)) << QString::fromUtf16(name).toStdString();
    // The guide variant also drops the country and LIVE words, giving nova2, but keeps them when
    // nothing else would be left of the name.
    EXPECT_EQ(liveChannelGuideNameKey(QStringLiteral("Nova 2 FR LIVE")), "nova2");
    EXPECT_EQ(liveChannelGuideNameKey(QStringLiteral("FR LIVE")), "frlive");
}

TEST(LiveChannelKeysTest, NamesInOtherScriptsKeepKeysOfTheirOwn)
{
    // Letters lose their marks in this script too, so й turns into и in the key, but the letters
    // themselves are kept. Were they dropped, unrelated names would shrink to almost nothing and
    // could fall together.
    EXPECT_EQ(liveChannelNameKey(QStringLiteral("Первый канал HD")), QStringLiteral("первыиканал"));
    const QList<MergedLiveChannel> merged =
        mergeLiveChannelVersions({version(1, QStringLiteral("Первый канал")), version(2, QStringLiteral("Россия 1"))});
    EXPECT_EQ(merged.size(), 2);
}

TEST(LiveChannelKeysTest, GuideKeysAreTrimmedLowerCasedAndCutAtTheirSuffix)
{
    EXPECT_EQ(liveChannelEpgKey(QStringLiteral(" Nova2.ZZ ")), "nova2.zz");
    EXPECT_EQ(liveChannelEpgKey(QStringLiteral("Nova2.ZZ@HD")), "nova2.zz");
    // A leading @ does not cut, since that would leave an empty key.
    EXPECT_EQ(liveChannelEpgKey(QStringLiteral("@Nova")), "@nova");
    EXPECT_EQ(liveChannelEpgKey(QStringLiteral("  ")), std::nullopt);
    // The second guide id stands in when the first is missing.
    EXPECT_EQ(version(1, QStringLiteral("A"), QStringLiteral("G"), std::nullopt, QStringLiteral("Tvg.Id")).epgKey(), "tvg.id");
}

TEST(LiveChannelKeysTest, TypoRuleNeedsEqualDigitsAndLongEnoughNames)
{
    EXPECT_TRUE(LiveChannelKeyRules::sameNameWithTypo(QStringLiteral("sportsnet1"), QStringLiteral("sportnet1")));
    EXPECT_TRUE(LiveChannelKeyRules::sameNameWithTypo(QStringLiteral("cinema2"), QStringLiteral("cinma2")));
    // One character differs here as well, but it is a digit, and another number means another
    // channel.
    EXPECT_FALSE(LiveChannelKeyRules::sameNameWithTypo(QStringLiteral("nova1"), QStringLiteral("nova2")));
    // These have equal digits, namely none, and one differing letter, but five characters are too
    // few to call it a typo.
    EXPECT_FALSE(LiveChannelKeyRules::sameNameWithTypo(QStringLiteral("novaa"), QStringLiteral("novab")));
    // The real distance is 3. Past the limit the result is the limit plus one, here 2, so it only
    // says that the names are too far apart.
    EXPECT_EQ(LiveChannelKeyRules::boundedEditDistance(u"kitten", u"sitting", 1), 2);
    EXPECT_EQ(LiveChannelKeyRules::boundedEditDistance(u"kitten", u"sitting", 5), 3);
}

TEST(LiveChannelMergeTest, MergesByGuideIdNameAndTypo)
{
    // Rows 1 and 2 share a guide id although their names differ, and row 5 joins them, making
    // three versions. Row 4 has the same name as row 1 but another guide id, which keeps it
    // separate. Rows 6 and 7 have no guide id and meet under the name key nova.
    const QList<LiveChannelVersion> versions = {
        version(1, QStringLiteral("Cinema 2"), QStringLiteral("A"), QStringLiteral("c2.zz")),
        version(2, QStringLiteral("Cinma 2 HD"), QStringLiteral("B"), QStringLiteral("c2.zz")),
        version(3, QStringLiteral("Cinema 2"), QStringLiteral("C")),
        version(4, QStringLiteral("Cinema 2"), QStringLiteral("A"), QStringLiteral("other.zz")),
        version(5, QStringLiteral("Cinma 2"), QStringLiteral("C")),
        version(6, QStringLiteral("Nova"), QStringLiteral("A")),
        version(7, QStringLiteral("Nova HD"), QStringLiteral("B")),
    };
    const QList<MergedLiveChannel> merged = mergeLiveChannelVersions(versions);
    // "cinema2" is found under two guide ids, so the row without one stays apart; "cinma2" (only under
    // c2.zz) joins the typo cluster there.
    EXPECT_EQ(primaryIds(merged), (QList<qint64>{1, 3, 4, 6}));
    EXPECT_EQ(versionCounts(merged), (QList<int>{3, 1, 1, 2}));
    EXPECT_EQ(merged[0].guideVersion->id, 1);
    EXPECT_EQ(merged[3].displayName, "Nova");
    EXPECT_FALSE(merged[3].guideVersion);
}

TEST(LiveChannelMergeTest, GroupOrderChoosesThePrimaryAndTheOrder)
{
    const QList<LiveChannelVersion> versions = {
        version(1, QStringLiteral("Nova"), QStringLiteral("News")),   version(2, QStringLiteral("Arte"), QStringLiteral("Kids")),
        version(3, QStringLiteral("Nova HD"), QStringLiteral("Sport")), version(4, QStringLiteral("Zed"), QStringLiteral("Other")),
        version(5, QStringLiteral("Arte HD"), QStringLiteral("Sport")),
    };
    // A merged channel takes the best position among its rows' groups: Nova is in News and Sport,
    // so it ranks 0 through row 3, which becomes its primary. Zed is in no listed group and gets
    // 2, the length of the list, which puts it last.
    const QList<MergedLiveChannel> ordered = mergeLiveChannelVersions(versions, QStringList{QStringLiteral(" Sport "), QStringLiteral("News")});
    EXPECT_EQ(primaryIds(ordered), (QList<qint64>{3, 5, 4}));
    EXPECT_EQ(ordered[0].groupOrder, 0);
    EXPECT_EQ(ordered[0].groupFirstId, 3);
    EXPECT_EQ(ordered[2].groupOrder, 2);

    // An empty order behaves like no order at all: the first row of a channel leads it.
    const QList<MergedLiveChannel> emptyOrder = mergeLiveChannelVersions(versions, QStringList{});
    EXPECT_EQ(primaryIds(emptyOrder), (QList<qint64>{1, 2, 4}));
    EXPECT_EQ(primaryIds(mergeLiveChannelVersions(versions)), (QList<qint64>{1, 2, 4}));
}

TEST(LiveChannelMergeTest, DisplayNamePrefersUntaggedNamesCloseToTheGuideId)
{
    EXPECT_EQ(liveChannelDisplayName({version(1, QStringLiteral("Nova HD")), version(2, QStringLiteral("Nova")),
                                      version(3, QStringLiteral("Nova FHD"))}),
              "Nova");
    EXPECT_EQ(liveChannelDisplayName({version(1, QStringLiteral("Nova HD"))}), "Nova HD");
    // Channel Nova appears twice, but Nova matches the guide id nova.zz more closely and wins over
    // the more frequent name.
    EXPECT_EQ(liveChannelDisplayName({version(1, QStringLiteral("Channel Nova"), QStringLiteral("G"), QStringLiteral("nova.zz")),
                                      version(2, QStringLiteral("Nova"), QStringLiteral("G"), QStringLiteral("nova.zz")),
                                      version(3, QStringLiteral("Channel Nova"))}),
              "Nova");
    EXPECT_EQ(liveChannelDisplayName({version(1, QStringLiteral("Nova TV")), version(2, QStringLiteral("NovaTV"))}), "NovaTV");
}

TEST(LiveChannelMergeTest, FirstVersionOfEachChannelKeepsRankedOrder)
{
    // These are indexes into the rows below, in ranked order. Index 2 opens Arte and index 0
    // repeats it; index 1 opens Nova and index 3 repeats it, which leaves 2 and 1.
    const QList<int> ranked = {2, 0, 1, 3};
    const QList<LiveChannelVersion> rows = {version(10, QStringLiteral("Arte"), QStringLiteral("A"), QStringLiteral("arte.fr")),
                                            version(11, QStringLiteral("Nova")),
                                            version(12, QStringLiteral("Arte"), QStringLiteral("B"), QStringLiteral("arte.fr")),
                                            version(13, QStringLiteral("Nova HD"))};
    const QList<int> first = firstVersionOfEachChannel<int>(ranked, [&rows](const int &i) { return rows[i]; });
    EXPECT_EQ(first, (QList<int>{2, 1}));
}

TEST(LiveChannelMergeTest, QualityLabelAndHiddenKey)
{
    // With two tags in the name a single label is returned, here 4K.
    EXPECT_EQ(LiveEpgFormat::qualityLabel(QStringLiteral("Sport 4K UHD")), "4K");
    EXPECT_EQ(LiveEpgFormat::qualityLabel(QStringLiteral("Nova FHD")), "FHD");
    // A tag must stand as a word of its own, so the letters at the end of NovaHD give no label.
    EXPECT_EQ(LiveEpgFormat::qualityLabel(QStringLiteral("NovaHD")), "");
    // Unlike the merge key, this one keeps the quality tag and the group, so hiding one entry does
    // not cover the same channel in another quality or group.
    EXPECT_EQ(buildHiddenLiveTvChannelKey(QStringLiteral(" TF1 HD "), QStringLiteral("News ")), "news::tf1 hd");
}
