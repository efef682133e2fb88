/*
 * Feeds lists of one stream to parseCapabilities and checks that archive lengths up to 36500 days
 * are kept, while zero, negative and larger values leave both the days and the advertised flag
 * unset.
 */
#include "features/player/data/catchup/xtream_replay_listing.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(XtreamReplayListing, ArchiveDaysAreBoundedAsTheStreamListBoundsThem)
{
    const struct {
        const char *duration;
        std::optional<qint64> days;
        bool advertised;
    } cases[] = {
        {"7", 7, true},
        {"\"3\"", 3, true},
        {"36500", 36500, true},
        {"36501", std::nullopt, false},
        {"2147483648", std::nullopt, false},
        {"4294967295", std::nullopt, false},
        {"9223372036854775807", std::nullopt, false},
        {"0", std::nullopt, false},
        {"-1", std::nullopt, false},
    };
    for (const auto &c : cases) {
        // The duration goes in as raw JSON, so "\"3\"" arrives as a string and the others as
        // numbers.
        const QByteArray body = QByteArray("[{\"stream_id\":5,\"tv_archive_duration\":") + c.duration + "}]";
        const XtreamStreamCapabilities streams = XtreamReplayListing::parseCapabilities(QJsonDocument::fromJson(body).array());
        // An unusable duration empties the fields but does not remove the stream.
        ASSERT_TRUE(streams.contains(5)) << c.duration;
        EXPECT_EQ(streams.value(5).days, c.days) << c.duration;
        EXPECT_EQ(streams.value(5).advertised, c.advertised ? std::optional<bool>(true) : std::nullopt) << c.duration;
    }
}
