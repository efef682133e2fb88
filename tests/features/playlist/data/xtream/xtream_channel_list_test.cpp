/*
 * Checks that channels packed into blocks and joined into a list come back as they were added.
 * Blocks are filled with add, sealed and then moved into the list, which is read by index, as a
 * whole and through a filtered range. The entries differ in which fields are set, null, empty or
 * extreme.
 */
#include "features/playlist/data/xtream/xtream_channel_list.h"

#include <gtest/gtest.h>

namespace {

Channel entry(const QString &name, const QString &url)
{
    Channel channel;
    channel.playlistId = 9;
    channel.name = name;
    channel.originalName = name;
    channel.streamUrl = url;
    return channel;
}

} // namespace

TEST(XtreamChannelList, GivesBackEveryEntryAsItWasAdded)
{
    QList<Channel> channels;
    Channel plain = entry(QStringLiteral("TF1"), QStringLiteral("http://p.test/live/u/p/1.ts"));
    plain.group = QStringLiteral("Généraliste");
    plain.tvgId = QStringLiteral("tf1.fr");
    plain.epgChannelId = plain.tvgId;
    plain.logo = QStringLiteral("http://img.test/1.png");
    channels << plain;
    Channel archive = entry(QStringLiteral("Спорт 1"), QStringLiteral("http://p.test/live/u/p/2.m3u8"));
    archive.originalName = QStringLiteral("RU: Спорт 1 HD");
    archive.catchupType = QStringLiteral("xc");
    archive.catchupDays = 7;
    archive.catchupSource = QStringLiteral("http://p.test/timeshift/u/p/{duration}/{start}/2.ts");
    // Empty but not null, unlike the unset logos of other entries; the difference has to survive.
    archive.logo = QStringLiteral("");
    channels << archive;
    Channel direct = entry(QStringLiteral("Direct"), QStringLiteral("http://cdn.other/live.m3u8"));
    direct.epgChannelId = QStringLiteral("other.id");
    direct.catchupType = QStringLiteral("xc");
    // The largest value the field can hold must come back unchanged.
    direct.catchupDays = std::numeric_limits<qint64>::max();
    // Another host, scheme and port than the stream's own address, so the source cannot be derived
    // from that address.
    direct.catchupSource = QStringLiteral("https://archive.test:8443/timeshift/u/p/{duration}/{start}/3.ts");
    direct.group = QString();
    channels << direct;
    Channel movie = entry(QStringLiteral("Heat"), QStringLiteral("http://p.test/movie/u/p/700.mkv"));
    movie.duration = 10200;
    movie.rating = 8.4;
    movie.tmdbId = QStringLiteral("949");
    // Carries 123 milliseconds and the UTC spec, so neither rounding to seconds nor a change to
    // local time would go unnoticed.
    movie.createdAt = QDateTime::fromMSecsSinceEpoch(1600000000123, Qt::UTC);
    movie.group = plain.group;
    channels << movie;
    channels << entry(QString(), QString());

    XtreamChannelBlock first, second;
    // Entries 0 and 1 go to the first block and 2 to 4 to the second, so index 2 of the list
    // crosses a block border.
    for (qsizetype i = 0; i < channels.size(); ++i)
        (i < 2 ? first : second).add(channels[i]);
    first.seal();
    second.seal();
    XtreamChannelList list;
    list.append(std::move(first));
    // An empty block between two filled ones must not shift the indexes after it.
    list.append(XtreamChannelBlock());
    list.append(std::move(second));

    ASSERT_EQ(list.size(), channels.size());
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const Channel read = list.at(i);
        EXPECT_EQ(read, channels[i]) << i;
        // QString compares null and empty as equal, and QDateTime compares instants whatever their
        // time spec, so the equality above would miss these differences.
        EXPECT_EQ(read.logo.isNull(), channels[i].logo.isNull()) << i;
        EXPECT_EQ(read.group.isNull(), channels[i].group.isNull()) << i;
        EXPECT_EQ(read.createdAt.timeSpec(), channels[i].createdAt.timeSpec()) << i;
    }
    EXPECT_EQ(list.toList(), channels);
    // Only the archive and direct entries have days, so position 1 of the range stands for index 2
    // of the list, in the other block.
    const ChannelRange kept = XtreamChannelList::range(list, [](const Channel &channel) { return channel.catchupDays.has_value(); });
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.at(1), direct);
}
