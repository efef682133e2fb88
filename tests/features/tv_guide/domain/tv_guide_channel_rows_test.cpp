/*
 * Checks how a page of channels is merged into guide rows, and how the merged rows then answer for
 * their versions, replays, keys and labels. The merging tests pass a page, in its listed order,
 * and a map of programmes by channel id to mergeChannelVersions, then query the returned rows.
 * That map decides which version stands for a row, while the page order decides where the row
 * sits. The label tests at the end call free functions on single channels and need no merge.
 */
#include "features/tv_guide/domain/tv_guide_channel_rows.h"

#include "fake_clock.h"

#include "guide_test_channels.h"

#include <gtest/gtest.h>

namespace {

// With the default empty guide id, channels can only meet in a row through their names. The group
// is what tells two versions of the same name apart.
Channel channel(qint64 id, const QString &name, const QString &epgChannelId = {}, const QString &group = QStringLiteral("News"))
{
    return guideChannel(id, name, epgChannelId, group);
}

// Each slice carries ids but no title or times, because the merge tests only need a list that
// isn't empty. An id left out has no entry at all, which is a different input from an entry with
// an empty list.
QHash<qint64, QList<EpgProgramSlice>> withProgrammes(std::initializer_list<qint64> ids)
{
    QHash<qint64, QList<EpgProgramSlice>> slices;
    for (const qint64 id : ids)
        slices.insert(id, {EpgProgramSlice{.id = id, .channelId = id}});
    return slices;
}

TEST(TvGuideChannelRows, AnEmptyPageHasNoRows)
{
    const TvGuideChannelRows rows = mergeChannelVersions({}, {});
    EXPECT_TRUE(rows.channels.isEmpty());
    EXPECT_TRUE(rows.versionsByChannelId.isEmpty());
}

TEST(TvGuideChannelRows, VersionsOfOneChannelMakeOneRowInThePlaceOfTheFirst)
{
    Channel hd = channel(1, QStringLiteral("TF1 HD"), QStringLiteral("tf1.fr"));
    hd.originalName = QStringLiteral("FR| TF1 HD");
    // Channels 1 and 3 share a guide id, and their names differ only by the quality, so they
    // belong to one row. Channel 1 is listed again at the end to show that a repeated id adds
    // neither a row nor a version.
    const QList<Channel> page{hd, channel(2, QStringLiteral("France 2"), QStringLiteral("france2.fr")),
                              channel(3, QStringLiteral("TF1"), QStringLiteral("tf1.fr"), QStringLiteral("Backup")), hd};

    const TvGuideChannelRows rows = mergeChannelVersions(page, withProgrammes({1, 2}));
    // Stops the test on a wrong row list, since the lines below index into it.
    ASSERT_EQ(idsOf(rows.channels), (QList<qint64>{1, 2}));
    // The row shows the merged name and keeps everything else of its own channel.
    EXPECT_EQ(rows.channels[0].name, QStringLiteral("TF1"));
    EXPECT_EQ(rows.channels[0].originalName, QStringLiteral("FR| TF1 HD"));
    EXPECT_EQ(rows.channels[0].streamUrl, hd.streamUrl);
    // The same channel listed twice is one version.
    EXPECT_EQ(idsOf(rows.versionsOf(rows.channels[0])), (QList<qint64>{1, 3}));
    // The merged name is given to the version in the list too: channel 1 went in as "TF1 HD" and
    // comes out as "TF1".
    EXPECT_EQ(rows.versionsOf(rows.channels[0]).first().name, QStringLiteral("TF1"));
    EXPECT_EQ(idsOf(rows.versionsOf(rows.channels[1])), (QList<qint64>{2}));
    // Channel 3 was merged into row 1 and stands for no row, so asking for its versions gives back
    // only itself, not the whole group.
    EXPECT_EQ(idsOf(rows.versionsOf(page[2])), (QList<qint64>{3}));
    // A row with a single version has no entry in the map. versionsOf still answers for it with
    // the channel itself, so callers should ask there rather than read the map.
    EXPECT_FALSE(rows.versionsByChannelId.contains(2));
}

TEST(TvGuideChannelRows, TheFirstVersionWithProgrammesStandsForTheRow)
{
    const QList<Channel> page{channel(1, QStringLiteral("TF1"), QStringLiteral("tf1.fr")),
                              channel(2, QStringLiteral("Arte"), QStringLiteral("arte.fr")),
                              channel(3, QStringLiteral("TF1"), QStringLiteral("tf1.fr"), QStringLiteral("Backup"))};
    // The page stays the same and only the programmes change. With {3}, channel 3 stands for the
    // row although channel 1 comes first; with {1, 3} the earlier one wins. No entries, or entries
    // with empty lists, both fall back to channel 1.
    const struct {
        QHash<qint64, QList<EpgProgramSlice>> slices;
        qint64 standing;
    } cases[] = {{withProgrammes({3}), 3}, {withProgrammes({1, 3}), 1}, {{}, 1}, {{{1, {}}, {3, {}}}, 1}};
    for (const auto &c : cases) {
        const TvGuideChannelRows rows = mergeChannelVersions(page, c.slices);
        ASSERT_EQ(rows.channels.size(), 2);
        EXPECT_EQ(rows.channels[0].id, c.standing);
        // Arte stays second even when channel 3, listed after it, stands for the first row: the
        // row keeps the place of its first version.
        EXPECT_EQ(rows.channels[1].id, 2);
        // The standing version leads the list, so in the {3} case channel 3 comes before channel
        // 1.
        EXPECT_EQ(rows.versionsOf(rows.channels[0]).first().id, c.standing);
        EXPECT_EQ(rows.versionsOf(rows.channels[0]).size(), 2);
    }
}

TEST(TvGuideChannelRows, ReplayPrefersTheChosenVersionWhenItCanReplay)
{
    FakeClock clock(QDateTime(QDate(2026, 5, 4), QTime(20, 0), Qt::UTC));
    Program finished;
    // The programme ran from 18:00 to 19:00 with the clock at 20:00, so it is over and well inside
    // the seven days of the archive below.
    finished.start = clock.now().addSecs(-7200);
    finished.end = clock.now().addSecs(-3600);
    Channel live = channel(1, QStringLiteral("TF1"), QStringLiteral("tf1.fr"));
    Channel archive = channel(2, QStringLiteral("TF1"), QStringLiteral("tf1.fr"), QStringLiteral("Backup"));
    archive.catchupDays = 7;
    Channel otherArchive = channel(3, QStringLiteral("TF1"), QStringLiteral("tf1.fr"), QStringLiteral("Replay"));
    // A catch-up type alone is enough to make a channel replayable; no number of days is set here.
    otherArchive.catchupType = QStringLiteral("default");

    // Only the live channel has programmes, so it stands for the row although it can't replay. The
    // replay choice therefore has to look past the standing version.
    const TvGuideChannelRows rows = mergeChannelVersions({live, archive, otherArchive}, withProgrammes({1}));
    const Channel &row = rows.channels.first();
    EXPECT_EQ(idsOf(rows.replayVersionsOf(row, std::nullopt, clock)), (QList<qint64>{2, 3}));
    EXPECT_EQ(rows.replayVersion(row, otherArchive, finished, clock)->id, 3);
    // The chosen version can't replay, so the first one that can is taken: 2, not 3.
    EXPECT_EQ(rows.replayVersion(row, live, finished, clock)->id, 2);

    const TvGuideChannelRows single = mergeChannelVersions({live}, {});
    // With no version able to replay, the result is empty, so it has to be tested before it is
    // dereferenced.
    EXPECT_FALSE(single.replayVersion(live, live, finished, clock));
}

TEST(TvGuideChannelRows, TheRememberedVersionIsFoundByItsIdentity)
{
    Channel named = channel(1, QStringLiteral("TF1 HD"));
    named.originalName = QStringLiteral("FR| TF1 HD");
    const Channel plain = channel(2, QStringLiteral("TF1"), {}, QStringLiteral("Backup"));
    EXPECT_EQ(channelRowKey(plain), QStringLiteral("tf1|"));
    // The guide id is lowered and loses its "@SD" ending, so feeds of one channel that differ only
    // there get the same key.
    EXPECT_EQ(channelRowKey(channel(3, QStringLiteral("TF1"), QStringLiteral("TF1.fr@SD"))), QStringLiteral("tf1|tf1.fr"));
    // The identity uses the original name when there is one, else the shown name. That name can
    // hold a bar itself, so the text is compared whole and can't be split back at the bars.
    EXPECT_EQ(channelVersionIdentity(named), QStringLiteral("News|FR| TF1 HD"));
    EXPECT_EQ(channelVersionIdentity(plain), QStringLiteral("Backup|TF1"));

    const TvGuideChannelRows rows = mergeChannelVersions({named, plain}, withProgrammes({1}));
    const Channel &row = rows.channels.first();
    EXPECT_EQ(rows.versionWithIdentity(row, QStringLiteral("Backup|TF1")).id, 2);
    // An identity that no version has any more falls back to the version standing for the row.
    EXPECT_EQ(rows.versionWithIdentity(row, QStringLiteral("Gone|TF1")).id, 1);
}

TEST(TvGuideChannelRows, VersionLabelsAndSourceDetailsJoinWhatTellsAChannelApart)
{
    const QHash<qint64, QString> sources{{7, QStringLiteral("  Home IPTV ")}, {8, QStringLiteral("Sport")}};
    // In the first case the group loses its "FR| " prefix and the quality comes from the name,
    // giving "Sport · HD"; the source name is trimmed before it is joined. Playlist 9 has no
    // source, so its part is left out together with the separator, as is the group of an
    // uncategorized channel.
    const struct {
        QString group;
        QString name;
        QString originalName;
        qint64 playlistId;
        QString versionLabel;
        QString detail;
    } cases[] = {
        {QStringLiteral("FR| Sport"), QStringLiteral("TF1 HD"), {}, 7, QStringLiteral("Sport · HD"), QStringLiteral("Sport · Home IPTV")},
        // The quality of the name as stored, when cleaning took it from the shown one.
        {QStringLiteral("News"), QStringLiteral("TF1"), QStringLiteral("TF1 4K"), 9, QStringLiteral("News · 4K"), QStringLiteral("News")},
        {Channel::kUncategorized(), QStringLiteral("TF1"), {}, 7, QString(), QStringLiteral("Home IPTV")},
        {QString(), QStringLiteral("TF1"), {}, 9, QString(), QString()},
        // A text said twice is said once.
        {QStringLiteral("Sport"), QStringLiteral("Sport HD"), {}, 8, QStringLiteral("Sport · HD"), QStringLiteral("Sport")},
    };
    for (const auto &c : cases) {
        Channel version = channel(1, c.name, {}, c.group);
        version.originalName = c.originalName;
        version.playlistId = c.playlistId;
        EXPECT_EQ(channelVersionLabel(version), c.versionLabel) << c.name.toStdString();
        EXPECT_EQ(channelDetailText(version, sources), c.detail) << c.name.toStdString();
    }
}

TEST(TvGuideChannelRows, ARowShowsItsGroupOnlyAloneAndWithAllChannelsShown)
{
    const Channel row = channel(1, QStringLiteral("TF1"), {}, QStringLiteral("FR| Sport"));
    // The flag says that all channels are shown, and the number is the row's count of versions.
    // The group line needs both the flag and a count of one.
    EXPECT_EQ(channelRowGroupLine(row, true, 1), QStringLiteral("Sport"));
    EXPECT_EQ(channelRowGroupLine(row, true, 2), QString()) << "a merged row counts its versions instead";
    EXPECT_EQ(channelRowGroupLine(row, false, 1), QString()) << "a group filter says the group already";
}

} // namespace
