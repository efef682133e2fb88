/*
 * Checks the Channel value type and its grouped form, AggregatedChannel, through JSON reading and
 * writing, equality, hashing and the text form. Reading is strict about required keys and types
 * but fills defaults for absent optional ones. Playback details are attached with withPlayback and
 * count for equality and text, yet are left out of the JSON. Most tests start from one sample
 * channel and change a single field, so a difference can be traced to that field.
 */
#include "core/models/aggregated_channel.h"
#include "core/models/channel.h"
#include "core/errors/app_exception.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object, so a typo in a sample shows up as missing keys
// and not as a syntax error.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

Channel sampleChannel()
{
    Channel channel;
    channel.id = 7;
    channel.playlistId = 3;
    channel.name = "TF1";
    channel.streamUrl = "http://host/live/1.ts";
    channel.group = "France";
    channel.logo = "http://host/logo.png";
    channel.tvgId = "tf1.fr";
    channel.epgChannelId = "tf1.fr";
    channel.catchupType = "xc";
    channel.catchupDays = 7;
    channel.rating = 8.5;
    channel.createdAt = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    channel.originalName = "FR: TF1";
    return channel;
}

} // namespace

// A fractional number is cut to a whole one, 12.9 to 12. A null duration is treated like an absent
// one and gives -1.
TEST(Channel, FromJsonOfTheFourRequiredKeysFillsTheDefaults)
{
    const Channel channel =
        Channel::fromJson(json(R"({"id": 12.9, "playlistId": 2, "name": "A", "streamUrl": "u", "duration": null})"));
    EXPECT_EQ(channel.id, 12);
    EXPECT_EQ(channel.group, "Uncategorized");
    EXPECT_EQ(channel.duration, -1);
    EXPECT_FALSE(channel.isFavorite);
    EXPECT_EQ(channel.itemType, "CHANNEL");
    EXPECT_TRUE(channel.logo.isNull());
    EXPECT_FALSE(channel.catchupDays.has_value());
    EXPECT_FALSE(channel.createdAt.isValid());
    EXPECT_EQ(Channel::fromJson(json(R"({"id": 1, "playlistId": 2, "name": "A", "streamUrl": "u", "duration": 5400.0})"))
                  .duration,
              5400);
}

// A wrong type is refused and not converted: "1" is no id and "yes" no flag. An optional value
// such as createdAt may be absent, but if present it has to be valid.
TEST(Channel, FromJsonRejectsMissingOrMistypedValues)
{
    for (const char *text : {R"({"playlistId": 2, "name": "A", "streamUrl": "u"})",
                             R"({"id": 1, "playlistId": 2, "streamUrl": "u"})",
                             R"({"id": "1", "playlistId": 2, "name": "A", "streamUrl": "u"})",
                             R"({"id": 1, "playlistId": 2, "name": "A", "streamUrl": "u", "createdAt": 17})",
                             R"({"id": 1, "playlistId": 2, "name": "A", "streamUrl": "u", "createdAt": "soon"})",
                             R"({"id": 1, "playlistId": 2, "name": "A", "streamUrl": "u", "isFavorite": "yes"})",
                             R"({"id": 1, "playlistId": 2, "name": 5, "streamUrl": "u"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Channel::fromJson(json(text)), ParseException);
    }
}

TEST(Channel, JsonRoundTripKeepsTheSerialisedFieldsAndDropsPlayback)
{
    ChannelPlayback replay;
    replay.localPlaybackPath = "/tmp/file.mkv";
    replay.replayTimeZone = "Europe/Paris";
    const Channel original = sampleChannel().withPlayback(replay);
    const QJsonObject written = original.toJson();
    EXPECT_EQ(written.keys().size(), 20);
    // A field without a value is written as null, so its key is still among the 20.
    EXPECT_TRUE(written.value("tmdbId").isNull());

    const Channel readBack = Channel::fromJson(written);
    // Reading back equals the original with its playback removed, and so differs from the original
    // itself.
    EXPECT_EQ(readBack, original.withPlayback(std::nullopt));
    EXPECT_NE(readBack, original);
    EXPECT_TRUE(readBack.localPlaybackPath().isNull());
}

TEST(Channel, CreatedAtKeepsItsZoneFlag)
{
    const Channel local =
        Channel::fromJson(json(R"({"id": 1, "playlistId": 2, "name": "A", "streamUrl": "u", "createdAt": "2024-05-01T10:00:00"})"));
    const Channel utc = Channel::fromJson(json(
        R"({"id": 1, "playlistId": 2, "name": "A", "streamUrl": "u", "createdAt": "2024-05-01T10:00:00.000Z"})"));
    // A time without a zone is read as local, and one ending in Z as UTC.
    EXPECT_EQ(local.createdAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(utc.createdAt.timeSpec(), Qt::UTC);
    Channel sameInstant = utc;
    sameInstant.createdAt = utc.createdAt.toLocalTime();
    // QDateTime alone calls two times equal when they name the same instant. Channel also compares
    // the zone kind, so this copy differs.
    EXPECT_NE(sameInstant, utc);
}

TEST(Channel, EqualityAndHashCoverEveryField)
{
    const Channel a = sampleChannel();
    EXPECT_EQ(a, sampleChannel());
    EXPECT_EQ(qHash(a), qHash(sampleChannel()));

    Channel emptyLogo = a;
    emptyLogo.logo = QStringLiteral("");
    Channel noLogo = a;
    noLogo.logo = QString();
    // QString treats null and empty as equal, but Channel keeps "no logo" apart from "an empty
    // logo".
    EXPECT_NE(emptyLogo, noLogo);

    Channel notANumber = a;
    notANumber.rating = std::nan("");
    // NaN is not equal to itself under plain floating-point comparison, yet a channel holding one
    // has to equal itself.
    EXPECT_EQ(notANumber, notANumber);

    ChannelPlayback download;
    download.localPlaybackPath = "/downloads/a.mkv";
    const Channel downloaded = a.withPlayback(download);
    EXPECT_NE(downloaded, a);
    EXPECT_NE(downloaded.toString(), a.toString());
    EXPECT_TRUE(downloaded.toString().contains("localPlaybackPath: /downloads/a.mkv"));
}

TEST(Channel, TextFormListsEveryFieldInOrder)
{
    const QString text = sampleChannel().toString();
    EXPECT_TRUE(text.startsWith("Channel(id: 7, playlistId: 3, name: TF1, "));
    // Absent values are printed as null, and an unset duration as its default, -1.
    EXPECT_TRUE(text.contains("catchupDays: 7, catchupSource: null, duration: -1, rating: 8.5, isFavorite: false"));
    EXPECT_TRUE(text.endsWith("replayLiveUrl: null, replayStreamId: null)"));
}

// The variants are compared as a list: the same two channels in the other order make a different
// value, while an exact copy has an equal hash too.
TEST(AggregatedChannel, VariantOrderMatters)
{
    Channel other = sampleChannel();
    other.id = 8;
    AggregatedChannel a;
    a.name = "TF1";
    a.variants = {sampleChannel(), other};
    AggregatedChannel b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.variants = {other, sampleChannel()};
    EXPECT_NE(a, b);

    const QJsonObject written = a.toJson();
    EXPECT_EQ(written.keys().size(), 16);
    EXPECT_EQ(written.value("variants").toArray().size(), 2);
    EXPECT_TRUE(a.toString().contains("variants: [Channel(id: 7, "));
}
