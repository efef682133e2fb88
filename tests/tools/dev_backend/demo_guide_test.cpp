// The demo source's guide: the playlist names it in its header, and the player's own guide import turns
// it into programmes for every live demo channel, from the start of today to the end of tomorrow.
#include "dev_backend_process.h"

#include "core/utils/channel_clean_rules.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/epg_test_support.h"
#include "features/playlist/data/m3u/m3u_body_parser.h"

#include <httplib.h>

#include <QCoreApplication>

class DevBackendDemoGuide : public EpgDatabaseTest {};

TEST_F(DevBackendDemoGuide, CoversTheLiveChannelsFromTheDayBeforeToTomorrow)
{
    // Started first, since the client, the playlist and the guide address all depend on its port,
    // and it has to keep running until the import below is done.
    DevBackendProcess backend;
    httplib::Client client("127.0.0.1", backend.port());
    const httplib::Result playlist = client.Get("/demo/playlist.m3u");
    ASSERT_TRUE(playlist);
    M3uBodyParser parser(1, ChannelCleanRules::defaults());
    parser.addBytes(QByteArrayView(playlist->body.data(), qsizetype(playlist->body.size())));
    const M3UParseResult parsed = parser.finish(M3uBodyEnd::announced);
    EXPECT_EQ(parsed.epgUrl, backend.origin() + QStringLiteral("/demo/guide.xml"));

    // Only live channels get a database row, with the playlist's own tvgId for the guide entries
    // to match. Their ids drive the checks at the end, so a count other than three stops the test
    // before those loops can pass on too little.
    QList<qint64> live;
    for (const Channel &channel : parsed.channels)
        if (channel.isLive())
            live << addChannel(channel.name, channel.tvgId);
    ASSERT_EQ(live.size(), 3);

    // The guide is laid out around the real current day, so the fixture's clock has to show the
    // real time too; with a fixed one, now and next would be looked up outside the guide.
    clock.setNow(QDateTime::currentDateTime());
    HttpClient http;
    EpgRepository repository({.db = *db, .client = http, .clock = clock});
    const qint64 source = addSource(0);
    const std::optional<EpgStreamJobResult> imported = ::waitFor(
        repository.tryLoadSourceStreamed(source, std::nullopt, std::nullopt, false, profileId, parsed.epgUrl, std::nullopt));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->outcome, EpgStreamOutcome::success);
    // Zero means that each channel the guide names was matched to one of the rows added above.
    EXPECT_EQ(imported->metrics->skippedUnknownChannel, 0);
    ::waitFor(repository.rebuildMergedPrograms(profileId));

    // Local midnight, and addDays keeps the wall-clock time when daylight saving shifts. Run on 10
    // May, the window is 9 May 00:00 to 12 May 00:00.
    const QDateTime today(QDate::currentDate(), QTime(0, 0), Qt::LocalTime);
    const QDateTime dayBefore = today.addDays(-1);
    const QHash<qint64, NowNextPair> nowNext = ::waitFor(repository.getNowNextForChannels(QSet<qint64>(live.begin(), live.end()), profileId));
    for (const qint64 channel : live) {
        EXPECT_TRUE(nowNext.value(channel).now) << channel;
        EXPECT_TRUE(nowNext.value(channel).next) << channel;
        const QList<Program> day = ::waitFor(repository.getProgramsForChannel(channel, dayBefore, today.addDays(2), profileId));
        // Stops here on an empty list, because first() and last() need at least one programme.
        ASSERT_FALSE(day.isEmpty());
        EXPECT_EQ(day.first().start, dayBefore);
        EXPECT_EQ(day.last().end, today.addDays(2));
        // Starts at 1 to compare each programme with the one before. Equality catches overlaps as
        // well as gaps, so with the two end checks the window is covered exactly once.
        for (qsizetype i = 1; i < day.size(); ++i)
            EXPECT_EQ(day[i].start, day[i - 1].end) << "a gap before " << day[i].title.toStdString();
    }
}
