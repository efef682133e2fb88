// Stored channels as rows of the favourites and history views: one version each, and the replay mark
// only where the source advertises catch-up with an archive of at least a day.
#include "features/player/domain/live/saved_channel_rows.h"

#include <gtest/gtest.h>

TEST(SavedChannelRows, ReplayIsMarkedOnlyWhereTheSourceKeepsAnArchiveOfADayOrMore)
{
    const struct {
        const char *catchupType;
        std::optional<qint64> days;
        bool replay;
    } cases[] = {
        {"", std::nullopt, false}, {"xc", std::nullopt, false}, {"xc", 0, false}, {"xc", 7, true}, {"", 3, true},
    };
    QList<Channel> channels;
    for (const auto &c : cases) {
        Channel channel;
        channel.id = channels.size() + 10;
        channel.name = QStringLiteral("Channel %1").arg(channel.id);
        channel.catchupType = QString::fromLatin1(c.catchupType);
        channel.catchupDays = c.days;
        channels.append(channel);
    }
    const QList<AggregatedChannel> rows = SavedChannelRows::rowsOf(channels);
    ASSERT_EQ(rows.size(), channels.size());
    for (qsizetype n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(rows.at(n).hasReplayAvailable, cases[n].replay) << n;
        EXPECT_EQ(rows.at(n).firstChannelId, channels.at(n).id);
        EXPECT_EQ(rows.at(n).variants, QList<Channel>{channels.at(n)});
        EXPECT_FALSE(rows.at(n).programmeChannelId.has_value());
    }
    EXPECT_FALSE(rows.at(0).hasCatchup);
    EXPECT_TRUE(rows.at(1).hasCatchup);
}
