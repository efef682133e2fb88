#include "core/utils/catchup_utils.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kProgramStart(QDate(2024, 5, 1), QTime(18, 0), Qt::UTC);
const QDateTime kProgramEnd(QDate(2024, 5, 1), QTime(19, 0), Qt::UTC);
const QDateTime kNow(QDate(2024, 5, 2), QTime(12, 0), Qt::UTC);
const QString kNowSeconds = QString::number(kNow.toSecsSinceEpoch());
const QString kStream = QStringLiteral("http://iptv.example:8080/live/USER/PASS/12345.ts");

Channel channel(const QString &type, const QString &source = {}, std::optional<qint64> days = 7,
                const QString &stream = kStream)
{
    Channel c;
    c.id = 42;
    c.name = QStringLiteral("TF1");
    c.streamUrl = stream;
    c.catchupType = type;
    c.catchupSource = source;
    c.catchupDays = days;
    return c;
}

Program program(const QString &zone = {}, QDateTime start = kProgramStart, QDateTime end = kProgramEnd)
{
    Program p;
    p.start = start;
    p.end = end;
    p.providerTimeZone = zone;
    return p;
}

class CatchupUtilsTest : public ::testing::Test {
protected:
    std::optional<QString> replay(const Channel &c, const Program &p) { return CatchupUtils::generateReplayUrl(c, p, clock); }

    FakeClock clock{kNow};
};

} // namespace

TEST_F(CatchupUtilsTest, XtreamTimeshiftAddresses)
{
    const QString base = QStringLiteral("http://iptv.example:8080/timeshift/USER/PASS/");
    EXPECT_EQ(replay(channel(""), program("Europe/Paris")), base + "60/2024-05-01:20-00/12345.ts");
    EXPECT_EQ(replay(channel("XC", {}, std::nullopt), program("Europe/Paris")), base + "60/2024-05-01:20-00/12345.ts");
    EXPECT_EQ(replay(channel(""), program()), base + "60/1714586400/12345.ts");
    EXPECT_EQ(replay(channel("xtream"), program({}, kProgramStart, kProgramStart.addSecs(61))), base + "2/1714586400/12345.ts");
    EXPECT_EQ(replay(channel("", {}, 7, "http://iptv.example/get.php?username=USER&password=PASS&stream_id=12345"), program()),
              QStringLiteral("http://iptv.example/timeshift/USER/PASS/60/1714586400/12345.ts"));

    EXPECT_FALSE(replay(channel("", {}, 0), program()));                                  // nothing announced
    EXPECT_FALSE(replay(channel(""), program({}, kProgramStart, kProgramStart)));         // no length
    EXPECT_FALSE(replay(channel("", {}, 7, "http://iptv.example/stream/live.m3u8"), program())); // no credentials
}

TEST_F(CatchupUtilsTest, AppendFlussonicAndUnknownModes)
{
    EXPECT_EQ(replay(channel("default"), program()), kStream + "?utc=1714586400&lutc=" + kNowSeconds);
    EXPECT_EQ(replay(channel("append", {}, 7, "http://h.example/live.m3u8?token=abc"), program()),
              "http://h.example/live.m3u8?token=abc&utc=1714586400&lutc=" + kNowSeconds);
    EXPECT_EQ(replay(channel("flussonic", {}, 7, "http://h.example/ch1/index.m3u8?t=1"), program()),
              QStringLiteral("http://h.example/ch1/index-1714586400-3600.m3u8?t=1"));
    EXPECT_EQ(replay(channel("fs", {}, 7, "http://h.example/ch1/mono.m3u8"), program()),
              QStringLiteral("http://h.example/ch1/mono.m3u8/index-1714586400-3600.m3u8"));
    EXPECT_FALSE(replay(channel("shift"), program()));
}

TEST_F(CatchupUtilsTest, TemplatesAreFilledOnlyForTheStreamsOwnHost)
{
    const QString sameHost = QStringLiteral("http://iptv.example:8080/replay/{stream_id}?start={utc}&d=${duration}");
    EXPECT_EQ(replay(channel("", sameHost), program()),
              QStringLiteral("http://iptv.example:8080/replay/12345?start=1714586400&d=60"));
    EXPECT_EQ(replay(channel("", "http://iptv.example/r?s=${start}&e=%7Bnow%7D"), program("Europe/Paris")),
              "http://iptv.example/r?s=2024-05-01:20-00&e=" + kNowSeconds);
    // The start value is the Unix start when the programme has no provider zone.
    EXPECT_EQ(replay(channel("", "http://iptv.example/r?s={start}"), program()), QStringLiteral("http://iptv.example/r?s=1714586400"));
    // A non-Xtream template gets the programme's own wall-clock start.
    EXPECT_EQ(replay(channel("m3u", "http://iptv.example/r?s={start}"), program()),
              QStringLiteral("http://iptv.example/r?s=2024-05-01:18-00"));

    // Another host, or no http(s): no address, and no fallback to the timeshift path.
    EXPECT_FALSE(replay(channel("", "http://evil.example/r/{username}/{password}"), program()));
    EXPECT_FALSE(replay(channel("", "?utc={utc}"), program()));
    EXPECT_FALSE(replay(channel("", "ftp://iptv.example/{utc}"), program()));
    EXPECT_FALSE(replay(channel("", "http://evil.example/{utc}", 7, QString()), program()));

    // An unresolved placeholder falls back in Xtream mode only.
    EXPECT_EQ(replay(channel("", "http://iptv.example/r?o={offset}"), program()),
              QStringLiteral("http://iptv.example:8080/timeshift/USER/PASS/60/1714586400/12345.ts"));
    EXPECT_FALSE(replay(channel("m3u", "http://iptv.example/r?o={offset}"), program()));
    EXPECT_FALSE(replay(channel("m3u", "http://iptv.example/r?o=%7Boffset%7D"), program()));
}

TEST_F(CatchupUtilsTest, CredentialsInTemplatesArePercentEncoded)
{
    const Channel c = channel("", "http://iptv.example/{user}/{pwd}/{id}.ts", 7,
                              "http://iptv.example/live/jean%20dupont%40mail/p%C3%A4ss/77.ts");
    EXPECT_EQ(replay(c, program()), QStringLiteral("http://iptv.example/jean%20dupont%40mail/p%C3%A4ss/77.ts"));
}

TEST_F(CatchupUtilsTest, ReplayIsAvailableOnChannelsWithAnArchiveDepth)
{
    EXPECT_EQ(CatchupUtils::replayAvailableChannelIds({{1, 7}, {2, 0}, {3, -1}}), QSet<qint64>{1});
}

TEST_F(CatchupUtilsTest, ProgrammeAvailability)
{
    const Channel depth0 = channel("xc", {}, 0);
    const Channel depth1 = channel("xc", {}, 1);
    const Channel depth2 = channel("xc", {}, 2);
    const Program endedMinuteAgo = program({}, kNow.addSecs(-3600), kNow.addSecs(-60));
    EXPECT_TRUE(CatchupUtils::isProgramCatchupAvailable(depth0, endedMinuteAgo, clock));
    EXPECT_TRUE(CatchupUtils::isProgramCatchupAvailable(depth1, endedMinuteAgo, clock));

    const Program started25HoursAgo = program({}, kNow.addSecs(-25 * 3600), kNow.addSecs(-24 * 3600));
    EXPECT_FALSE(CatchupUtils::isProgramCatchupAvailable(depth1, started25HoursAgo, clock));
    EXPECT_TRUE(CatchupUtils::isProgramCatchupAvailable(depth2, started25HoursAgo, clock));

    EXPECT_FALSE(CatchupUtils::isProgramCatchupAvailable(depth1, program({}, kNow.addSecs(-60), kNow.addSecs(60)), clock));
    EXPECT_FALSE(CatchupUtils::isProgramCatchupAvailable(depth1, program({}, kNow.addSecs(60), kNow.addSecs(120)), clock));

    Program noArchive = endedMinuteAgo;
    noArchive.hasArchive = false;
    EXPECT_FALSE(CatchupUtils::isProgramCatchupAvailable(depth1, noArchive, clock));
    Program archived = endedMinuteAgo;
    archived.hasArchive = true;
    EXPECT_TRUE(CatchupUtils::isProgramCatchupAvailable(depth1, archived, clock));
    EXPECT_FALSE(CatchupUtils::isProgramCatchupAvailable(channel("", {}, std::nullopt), endedMinuteAgo, clock));
    EXPECT_TRUE(CatchupUtils::channelHasCatchup(channel(" ", "  ", 3)));
    EXPECT_FALSE(CatchupUtils::channelHasCatchup(channel(" ", "  ", 0)));
}

TEST_F(CatchupUtilsTest, ImpossibleArchiveDepthsCountAsNone)
{
    const Program longAgo = program({}, kNow.addDays(-3000), kNow.addDays(-3000).addSecs(3600));
    EXPECT_FALSE(CatchupUtils::isProgramCatchupAvailable(channel("xc", {}, 1000), longAgo, clock));
    EXPECT_TRUE(CatchupUtils::isProgramCatchupAvailable(channel("xc", {}, CatchupUtils::kMaxArchiveDays), longAgo, clock));
    for (const qint64 days : {CatchupUtils::kMaxArchiveDays + 1, std::numeric_limits<qint64>::max()}) {
        SCOPED_TRACE(days);
        // As if the depth were absent: every finished programme of a channel that offers catch-up.
        EXPECT_TRUE(CatchupUtils::isProgramCatchupAvailable(channel("xc", {}, days), longAgo, clock));
        EXPECT_FALSE(CatchupUtils::channelHasCatchup(channel("", {}, days)));
        EXPECT_FALSE(replay(channel("", {}, days), program()).has_value());
    }
}

TEST_F(CatchupUtilsTest, ReplayChannelCarriesTheProgrammeAndTheLiveStream)
{
    const std::optional<Channel> replay = CatchupUtils::replayChannel(channel("xc"), program("Europe/Paris"), "Journal", clock);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->name, QStringLiteral("Journal"));
    EXPECT_EQ(replay->originalName, QStringLiteral("TF1"));
    EXPECT_EQ(replay->itemType, QStringLiteral("REPLAY"));
    EXPECT_EQ(replay->duration, 3600);
    EXPECT_EQ(replay->streamUrl, QStringLiteral("http://iptv.example:8080/timeshift/USER/PASS/60/2024-05-01:20-00/12345.ts"));
    EXPECT_EQ(replay->replayLiveUrl(), kStream);
    EXPECT_EQ(replay->replayStreamId(), QStringLiteral("12345"));
    EXPECT_EQ(replay->replayTimeZone(), QStringLiteral("Europe/Paris"));
    EXPECT_EQ(replay->replayProgramStart(), kProgramStart);

    const std::optional<Channel> local =
        CatchupUtils::replayChannel(channel("default", {}, 7, "http://h.example/tv.m3u8"), program(), "News", clock);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->replayStreamId(), QStringLiteral("local:42"));
    EXPECT_FALSE(CatchupUtils::replayChannel(channel("shift"), program(), "x", clock));
}

TEST_F(CatchupUtilsTest, LiveWindowAddress)
{
    EXPECT_EQ(CatchupUtils::liveCatchupUrl(channel("xc"), kProgramStart, "Europe/Paris", kProgramEnd, clock),
              QStringLiteral("http://iptv.example:8080/timeshift/USER/PASS/60/2024-05-01:20-00/12345.ts"));
    EXPECT_FALSE(CatchupUtils::liveCatchupUrl(channel("xc"), kProgramEnd, "Europe/Paris", kProgramStart, clock));
    EXPECT_FALSE(CatchupUtils::liveCatchupUrl(channel("", {}, 0), kProgramStart, {}, kProgramEnd, clock));
}

TEST(CatchupTime, ProviderInstantRefusesGapsOverlapsAndImpossibleDates)
{
    const QString paris = QStringLiteral("Europe/Paris");
    EXPECT_EQ(CatchupUtils::providerInstant("2024-05-01 20:00:00", paris), kProgramStart);
    EXPECT_EQ(CatchupUtils::providerInstant(" 2024-05-01T20:00:00 ", paris), kProgramStart);
    EXPECT_EQ(CatchupUtils::providerInstant("2024-01-15 08:30:00", paris),
              QDateTime(QDate(2024, 1, 15), QTime(7, 30), Qt::UTC));
    for (const char *text : {"2024-03-31 02:30:00", "2024-10-27 02:30:00", "2024-02-30 10:00:00", "2024-05-01 24:00:00",
                             "1969-12-31 23:00:00", "2024-05-01 20:00", "not a time"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CatchupUtils::providerInstant(text, paris));
    }
    EXPECT_FALSE(CatchupUtils::providerInstant("2024-05-01 20:00:00", "Mars/Olympus"));
    EXPECT_FALSE(CatchupUtils::providerInstant(QString(), paris));
}

TEST(CatchupTime, ProviderStartAndLocation)
{
    EXPECT_EQ(CatchupUtils::providerStart(kProgramStart, "Europe/Paris"), QStringLiteral("2024-05-01:20-00"));
    EXPECT_EQ(CatchupUtils::providerStart(kProgramStart, QString()), QStringLiteral("2024-05-01:18-00"));
    EXPECT_FALSE(CatchupUtils::providerStart(kProgramStart, "Nowhere/City"));
    EXPECT_FALSE(CatchupUtils::providerLocation(""));
    EXPECT_TRUE(CatchupUtils::providerLocation("America/New_York"));
}

TEST(CatchupTime, AlternateXtreamStartSwitchesFormats)
{
    const QString unix = QStringLiteral("http://iptv.example/timeshift/USER/PASS/60/1714586400/12345.ts");
    const QString wall = QStringLiteral("http://iptv.example/timeshift/USER/PASS/60/2024-05-01:20-00/12345.ts");
    EXPECT_EQ(CatchupUtils::alternateXtreamStart(unix, QDateTime(), "Europe/Paris"), wall);
    EXPECT_EQ(CatchupUtils::alternateXtreamStart(wall, kProgramStart, QString()), unix);
    EXPECT_FALSE(CatchupUtils::alternateXtreamStart(unix, kProgramStart, QString()));
    EXPECT_FALSE(CatchupUtils::alternateXtreamStart(wall, QDateTime(), "Europe/Paris"));
    EXPECT_FALSE(CatchupUtils::alternateXtreamStart(unix + "/extra", QDateTime(), "Europe/Paris"));
    EXPECT_FALSE(CatchupUtils::alternateXtreamStart(unix, QDateTime(), "Nowhere/City"));
}

TEST(CatchupXtream, StreamIdFromSourceOrStream)
{
    Channel c = channel("xc");
    EXPECT_EQ(CatchupUtils::xtreamStreamId(c), QStringLiteral("12345"));
    c.catchupSource = QStringLiteral("http://iptv.example/get.php?username=a&password=b&channel_id=678");
    EXPECT_EQ(CatchupUtils::xtreamStreamId(c), QStringLiteral("678"));
    c.catchupSource = QStringLiteral("http://iptv.example/USER/PASS/999");
    EXPECT_EQ(CatchupUtils::xtreamStreamId(c), QStringLiteral("999"));
    c.catchupSource = QString();
    c.streamUrl = QStringLiteral("http://iptv.example/play?id=abc");
    EXPECT_FALSE(CatchupUtils::xtreamStreamId(c));
}
