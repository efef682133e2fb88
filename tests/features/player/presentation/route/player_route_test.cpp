/*
 * Runs a list with two sensitive groups through PlayerRoute::withoutSensitiveZapChannels and
 * checks the names left, their order and the initial index, which has to follow the shown channel
 * into the shorter list.
 */
#include "features/player/presentation/route/player_route.h"

#include <gtest/gtest.h>

namespace {

AggregatedChannel channelIn(const QString &name, const QString &group)
{
    AggregatedChannel channel;
    channel.name = name;
    channel.group = group;
    return channel;
}

} // namespace

TEST(PlayerRoute, TheChannelsToZapThroughLeaveTheSensitiveOnesOutAndKeepTheOneShown)
{
    struct Case {
        int shown;
        QStringList kept;
        int keptShown;
    };
    const QList<AggregatedChannel> channels{channelIn(QStringLiteral("News"), QStringLiteral("Info")),
                                            channelIn(QStringLiteral("Velvet"), QStringLiteral("XXX")),
                                            channelIn(QStringLiteral("Sport"), QStringLiteral("Sport")),
                                            channelIn(QStringLiteral("Night"), QStringLiteral("Adultes +18"))};
    // With Velvet and Night gone, Sport moves from index 2 to 1 and the start index moves with it.
    // Index 1 is Velvet itself, which is dropped even while shown; the start then falls to 0,
    // News.
    for (const Case &c : {Case{0, {"News", "Sport"}, 0}, Case{2, {"News", "Sport"}, 1}, Case{1, {"News", "Sport"}, 0}}) {
        PlayerRouteInputs inputs;
        inputs.channels = channels;
        inputs.initialIndex = c.shown;
        const PlayerRouteInputs zapped = PlayerRoute::withoutSensitiveZapChannels(inputs);
        QStringList names;
        for (const AggregatedChannel &channel : *zapped.channels)
            names.append(channel.name);
        EXPECT_EQ(names, c.kept) << c.shown;
        EXPECT_EQ(zapped.initialIndex, c.keptShown) << c.shown;
    }
    // Default inputs hold no list, which must stay distinct from an empty one.
    EXPECT_FALSE(PlayerRoute::withoutSensitiveZapChannels(PlayerRouteInputs{}).channels.has_value()) << "nothing to zap through stays so";
}
