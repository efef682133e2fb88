/*
 * Checks how the times and texts of a programme listing are read. In both cases forListing first
 * looks at the listing as a whole, because one entry alone may not show whether its epochs are
 * shifted or its text is base64. The object it returns then answers for single entries or values.
 */
#include "features/playlist/data/xtream/xtream_epg_text.h"
#include "features/playlist/data/xtream/xtream_epg_time.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Writes the start epoch as a string and the end epoch as a number, so both forms are read in each
// entry.
QJsonObject entry(const QString &startWall, qint64 startEpoch, const QString &endWall, qint64 endEpoch)
{
    return {{"start", startWall}, {"start_timestamp", QString::number(startEpoch)}, {"end", endWall},
            {"stop_timestamp", endEpoch}};
}

// Gives the epoch of a wall time taken as UTC. The parsed text counts as local time, so its offset
// is added back: on a machine at UTC+1, 20:00 becomes 19:00 UTC, and 3600 seconds more make it
// 20:00 UTC.
qint64 utcSeconds(const char *wall)
{
    return QDateTime::fromString(QString::fromLatin1(wall), "yyyy-MM-dd HH:mm:ss").toUTC().toSecsSinceEpoch()
        + QDateTime::fromString(QString::fromLatin1(wall), "yyyy-MM-dd HH:mm:ss").offsetFromUtc();
}

qint64 parisSeconds(const char *wall)
{
    return QDateTime(QDate::fromString(QString::fromLatin1(wall).left(10), "yyyy-MM-dd"),
                     QTime::fromString(QString::fromLatin1(wall).mid(11), "HH:mm:ss"), QTimeZone("Europe/Paris"))
        .toSecsSinceEpoch();
}

} // namespace

// The first entry's epochs match its wall times in Paris, which proves the zone. The second's
// epochs are its wall times read as UTC, one hour too late in March, so its start moves from 21:00
// UTC to 20:00 UTC.
TEST(XtreamEpgTimes, OneProvenEntryCorrectsTheEpochsReadAsUtc)
{
    const QList<QJsonObject> listing = {
        entry("2024-03-01 20:00:00", parisSeconds("2024-03-01 20:00:00"), "2024-03-01 21:00:00",
              parisSeconds("2024-03-01 21:00:00")),
        entry("2024-03-01 21:00:00", utcSeconds("2024-03-01 21:00:00"), "2024-03-01 22:00:00",
              utcSeconds("2024-03-01 22:00:00")),
    };
    XtreamEpgTimes times = XtreamEpgTimes::forListing(listing, QStringLiteral(" Europe/Paris "));
    EXPECT_EQ(times.start(0)->toSecsSinceEpoch(), parisSeconds("2024-03-01 20:00:00"));
    EXPECT_EQ(times.start(1)->toSecsSinceEpoch(), parisSeconds("2024-03-01 21:00:00"));
    EXPECT_EQ(times.end(1)->toSecsSinceEpoch(), parisSeconds("2024-03-01 22:00:00"));
    // The start and end of the second entry; the first entry was already right.
    EXPECT_EQ(times.correctionCount(), 2);

    // In UTC the second entry's wall times and epochs agree, so nothing is moved.
    XtreamEpgTimes utcZone = XtreamEpgTimes::forListing(listing, QStringLiteral("UTC"));
    EXPECT_EQ(utcZone.start(1)->toSecsSinceEpoch(), utcSeconds("2024-03-01 21:00:00"));
    EXPECT_EQ(utcZone.correctionCount(), 0);
    // With an unknown zone name there is nothing to prove an epoch against, so it is taken as it
    // stands.
    XtreamEpgTimes unknownZone = XtreamEpgTimes::forListing(listing, QStringLiteral("Mars/Olympus"));
    EXPECT_EQ(unknownZone.start(1)->toSecsSinceEpoch(), utcSeconds("2024-03-01 21:00:00"));
}

TEST(XtreamEpgTimes, WallTimesWithoutEpochsAndOddEpochs)
{
    // The wall time in the fourth entry occurs twice in Paris, as clocks go back that night, so it
    // yields no start. The doubles in the last entry exceed what a qint64 holds; 9.3e18 does so
    // only just.
    const QList<QJsonObject> listing = {
        {{"start", "2024-03-01 20:00:00"}, {"end", "2024-03-01 21:00:00"}},
        {{"start_timestamp", 0}, {"stop_timestamp", true}},
        {{"start_timestamp", "253402300800"}, {"end_timestamp", "0x10"}},
        {{"start", "2024-10-27 02:30:00"}},
        {{"start_timestamp", 1e300}, {"start", 1e300}, {"stop_timestamp", -1e300}, {"end", 9.3e18}},
    };
    XtreamEpgTimes zoned = XtreamEpgTimes::forListing(listing, QStringLiteral("Europe/Paris"));
    EXPECT_EQ(zoned.start(0)->toSecsSinceEpoch(), parisSeconds("2024-03-01 20:00:00"));
    EXPECT_FALSE(zoned.start(1).has_value());
    EXPECT_FALSE(zoned.end(1).has_value());
    EXPECT_FALSE(zoned.start(2).has_value());
    // The hexadecimal text 0x10 is read as 16, and end_timestamp serves where stop_timestamp is
    // not given.
    EXPECT_EQ(zoned.end(2)->toSecsSinceEpoch(), 16);
    EXPECT_FALSE(zoned.start(3).has_value());
    EXPECT_FALSE(zoned.start(4).has_value());
    EXPECT_FALSE(zoned.end(4).has_value());

    // Without a zone, the last argument decides: true reads wall times in the machine's own zone,
    // while the default leaves them without a value.
    XtreamEpgTimes fallback = XtreamEpgTimes::forListing(listing, std::nullopt, true);
    EXPECT_EQ(*fallback.start(0), QDateTime(QDate(2024, 3, 1), QTime(20, 0), Qt::LocalTime).toUTC());
    XtreamEpgTimes replay = XtreamEpgTimes::forListing(listing, std::nullopt);
    EXPECT_FALSE(replay.start(0).has_value());
}

TEST(XtreamEpgTextDecoder, Base64IsDecidedForTheWholeListing)
{
    const QString journal = QString::fromLatin1(QStringLiteral("Le Journal").toUtf8().toBase64());
    const QString meteo = QString::fromLatin1(QStringLiteral("Météo").toUtf8().toBase64());
    // Two of three values are base64, enough to switch the mode on. One of three, or one of two as
    // tested further down, is not.
    const XtreamEpgTextDecoder encoded = XtreamEpgTextDecoder::forListing({journal, meteo, QStringLiteral("Sport")});
    EXPECT_TRUE(encoded.isBase64Mode());
    EXPECT_EQ(encoded.decode(journal), "Le Journal");
    EXPECT_EQ(encoded.decode(meteo), "Météo");
    // Five letters are no valid base64 length, so the value stays as it is even in base64 mode.
    EXPECT_EQ(encoded.decode(QStringLiteral("Sport")), "Sport");
    // A line break inside the encoded text does not stop it from being decoded.
    EXPECT_EQ(encoded.decode(journal.left(8) + "\n" + journal.mid(8)), "Le Journal");
    EXPECT_FALSE(encoded.decode(QStringLiteral("   ")).has_value());

    const XtreamEpgTextDecoder plain =
        XtreamEpgTextDecoder::forListing({QStringLiteral("News"), QStringLiteral("Film"), journal});
    EXPECT_FALSE(plain.isBase64Mode());
    // With the mode off, a value that is convincing by itself is still decoded, while a short one
    // that may as well be a plain word is kept.
    EXPECT_EQ(plain.decode(journal), "Le Journal");
    EXPECT_EQ(plain.decode(QStringLiteral("TWV0")), "TWV0");
    EXPECT_FALSE(XtreamEpgTextDecoder::forListing({journal, QStringLiteral("Plain")}).isBase64Mode());
    // UTF-8 bytes that were once read as single-byte characters are joined again: the two
    // characters Ã© become é.
    EXPECT_EQ(plain.decode(QStringLiteral("TÃ©lÃ©")), "Télé");
}
