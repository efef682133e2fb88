/*
 * Feeds small playlists through M3uBodyParser in byte chunks and checks the channels, guide
 * address, content hash or exception that come out. Most tests go through parse(), which adds
 * chunks until the parser refuses more and then finishes the body as announced; only() wraps a
 * single entry for tests of one channel. The cases cover attributes, names, live or on-demand
 * durations, catchup, pairing of entry and address lines, line ends and bodies that are cut or no
 * playlist. Others repeat one body with different chunk sizes, or with and without a builder pool,
 * and expect equal results.
 */
#include "features/playlist/data/m3u/m3u_body_parser.h"
#include "features/playlist/data/m3u/m3u_text_hand_over.h"

#include "core/models/entry_text_bounds.h"
#include "core/utils/channel_clean_rules.h"
#include "test_locations.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Parses `text` the way the download worker does, in chunks of `chunkSize` bytes.
M3UParseResult parse(const QByteArray &text, qsizetype chunkSize = 7, QThreadPool *builders = nullptr)
{
    // With the default of 7 bytes even "#EXTINF:-1" spans two chunks, so ordinary cases also
    // exercise lines put together from pieces.
    M3uBodyParser parser(9, ChannelCleanRules::defaults(), builders);
    // A false return means the parser wants no more bytes; finish() is still called, and a body
    // that is no playlist surfaces as its exception.
    for (qsizetype at = 0; at < text.size(); at += chunkSize)
        if (!parser.addBytes(QByteArrayView(text).sliced(at, std::min(chunkSize, text.size() - at))))
            break;
    return parser.finish(M3uBodyEnd::announced);
}

// The size check does not stop the test, so an empty list yields a default Channel instead of an
// access out of range; the caller's own expectations then fail too.
Channel only(const QByteArray &text)
{
    const M3UParseResult result = parse("#EXTM3U\n" + text);
    EXPECT_EQ(result.channels.size(), 1);
    return result.channels.isEmpty() ? Channel() : result.channels.at(0);
}

QByteArray fixture(const char *name)
{
    // The directory macro must expand to a string literal, since it is joined to the path by
    // literal concatenation.
    QFile file(QStringLiteral(ORVIK_TEST_DATA_DIR "/fixtures/playlist/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

TEST(M3uLineMachine, LiveEntryCarriesItsAttributes)
{
    const Channel channel = only("#EXTINF:-1 tvg-id=\"tf1.fr\" tvg-logo=\"http://l/tf1.png\" group-title=\"France\",TF1\n"
                                 "http://host:8080/user/pass/1234\n");
    EXPECT_EQ(channel.id, 0);
    EXPECT_EQ(channel.playlistId, 9);
    EXPECT_EQ(channel.name, "TF1");
    EXPECT_EQ(channel.originalName, "TF1");
    EXPECT_EQ(channel.streamUrl, "http://host:8080/user/pass/1234");
    EXPECT_EQ(channel.group, "France");
    EXPECT_EQ(channel.logo, "http://l/tf1.png");
    EXPECT_EQ(channel.tvgId, "tf1.fr");
    // One tvg-id fills both fields.
    EXPECT_EQ(channel.epgChannelId, "tf1.fr");
    EXPECT_EQ(channel.duration, -1);
    EXPECT_EQ(channel.itemType, "CHANNEL");
    EXPECT_FALSE(channel.isFavorite);
}

TEST(M3uLineMachine, DurationAndTheUrlDecideLiveOrOnDemand)
{
    struct Case {
        const char *extinf;
        const char *url;
        qint64 duration;
    };
    // A duration of -1 means live and 0 on demand, while a positive value such as 5400 is kept
    // even under /live/. With -1 in the line, an episode mark in the name or a series group is
    // enough to give 0, but a VOD group needs a film address as well: /77 stays -1 and /77.mp4
    // becomes 0. A /live/ path keeps -1 in spite of .mp4, and the space in ": 3" means that no
    // number is read.
    for (const Case &c : std::vector<Case>{
             {"#EXTINF:0,Film", "http://h/a/film.mkv", 0},
             {"#EXTINF:5400,Film", "http://h/live/u/p/1", 5400},
             {"#EXTINF:-1,Clip", "http://h/live/clip.mp4", -1},
             {"#EXTINF:-1 group-title=\"VOD Films\",Clip", "http://h/u/p/77", -1},
             {"#EXTINF:-1 group-title=\"VOD Films\",Clip", "http://h/u/p/77.mp4", 0},
             {"#EXTINF:-1,Show S01 E02", "http://h/stream", 0},
             {"#EXTINF:-1,Show", "http://h/stream", -1},
             {"#EXTINF:-1 group-title=\"Séries\",Show", "http://h/stream", 0},
             {"#EXTINF:-1,News", "http://h/a/b.TS", -1},
             {"#EXTINF: 3,No digits after the colon", "http://h/stream", -1},
         }) {
        SCOPED_TRACE(c.extinf);
        EXPECT_EQ(only(QByteArray(c.extinf) + "\n" + c.url + "\n").duration, c.duration);
    }
}

TEST(M3uLineMachine, DisplayNameAndGroup)
{
    // The comma inside tvg-name does not start the name, and commas after the separator belong to
    // it.
    EXPECT_EQ(only("#EXTINF:-1 tvg-name=\"A, B\",Real Name, with comma\nhttp://h/1\n").name, "Real Name, with comma");
    // A line without a separator and one with nothing after it both fall back to the same name.
    EXPECT_EQ(only("#EXTINF:-1 tvg-id=\"x\"\nhttp://h/1\n").name, "Unknown");
    EXPECT_EQ(only("#EXTINF:-1,\nhttp://h/1\n").name, "Unknown");
    EXPECT_EQ(only("#EXTINF:-1,A\nhttp://h/1\n").group, "Uncategorized");
    EXPECT_EQ(only("#EXTINF:-1 group-title=\"\",A\nhttp://h/1\n").group, "Uncategorized");
    EXPECT_EQ(only("#EXTINF:-1 group-title=\"  Sport  \",A\nhttp://h/1\n").group, "Sport");
    // Single quotes do not delimit this value, so the group counts as absent.
    EXPECT_EQ(only("#EXTINF:-1 group-title='Sport',A\nhttp://h/1\n").group, "Uncategorized");
    // Spaces inside an address are removed, not encoded.
    EXPECT_EQ(only("#EXTINF:-1,A\nhttp://h/with space/1\n").streamUrl, "http://h/withspace/1");
}

// The name starts at the first comma outside double quotes; a quote after an odd run of backslashes is
// escaped and does not open or close.
TEST(M3uLineMachine, DisplayNameSeparatorSkipsQuotedCommas)
{
    // Positions count code units from 0. In the first line the quote at 16 follows one backslash
    // and stays inside the value, so the comma at 17 is skipped and the one at 20 found. In the
    // second, two backslashes leave the quote at 17 a real closing one, and the comma at 18
    // separates. An unclosed quote hides every later comma, which gives -1.
    const std::vector<std::pair<QStringView, qsizetype>> cases = {
        {u"#EXTINF:-1 a=\"x\\\",y\",Name", 20},
        {u"#EXTINF:-1 a=\"x\\\\\",y\",Name", 18},
        {u"#EXTINF:-1 a=\"p,q\" b=\"r,s\",Name", 26},
        {u"#EXTINF:-1 a=\\\"x,y", 16},
        {u"#EXTINF:-1 a=\"never closed, Name", -1},
        {u"#EXTINF:-1 a=\"x\"", -1},
        {u",Name", 0},
        {u"", -1},
    };
    for (const auto &[line, separator] : cases) {
        SCOPED_TRACE(line.toString().toStdString());
        EXPECT_EQ(M3uEntryParser::findDisplayNameSeparator(line), separator);
    }
}

// The marks of a line are found eight code units at a time: every quote, equals sign and comma is read
// at its own place wherever it falls against those blocks.
TEST(M3uLineMachine, AttributesReadAtEveryOffset)
{
    // Seventeen paddings move every mark through all eight places of a block twice and once more.
    for (int pad = 0; pad < 17; ++pad) {
        SCOPED_TRACE(pad);
        const QByteArray extinf = "#EXTINF:-1" + QByteArray(pad, ' ')
            + " tvg-id=\"a,b\" tvg-logo=\"http://l/x.png?s=1\" group-title=\"G\",Name, Two";
        const Channel channel = only(extinf + "\nhttp://h/live/1.ts\n");
        EXPECT_EQ(channel.tvgId, "a,b");
        EXPECT_EQ(channel.logo, "http://l/x.png?s=1");
        EXPECT_EQ(channel.group, "G");
        EXPECT_EQ(channel.originalName, "Name, Two");
        // The search text begins at the closing quote, so + 1 lands on the comma; byte and code
        // unit positions agree because the line is pure ASCII.
        EXPECT_EQ(M3uEntryParser::findDisplayNameSeparator(QString::fromUtf8(extinf)), extinf.indexOf("\",Name") + 1);
    }
}

TEST(M3uLineMachine, CatchupAttributesAndInference)
{
    // A null `type` stands for a null catchupType, not for an empty one.
    struct Case {
        const char *extinf;
        const char *url;
        const char *type;
        std::optional<qint64> days;
    };
    // Without usable attributes, the type xc with 7 days is inferred from addresses such as
    // /u/p/123.ts or get.php, but not from /live/u/name.ts. A catchup-source switches that
    // inference off, and a depth of 0 counts as not given. In the single-quoted row the opening
    // quote is dropped and the closing one stays in the value. When catchup-days is out of range
    // the depth comes from timeshift, here 2, or stays unset.
    for (const Case &c : std::vector<Case>{
             {"#EXTINF:-1 catchup=\"default\" catchup-days=\"3\",A", "http://h/a/b/1.ts", "default", 3},
             {"#EXTINF:-1 catchup='default' catchup-days=\"3\",A", "http://h/a/b/1.ts", "default'", 3},
             {"#EXTINF:-1 catchup-days=\"0\",A", "http://h/u/p/123.ts", "xc", 7},
             {"#EXTINF:-1,A", "http://h/u/p/123.ts", "xc", 7},
             {"#EXTINF:-1,A", "http://h/get.php?x=1", "xc", 7},
             {"#EXTINF:-1,A", "http://h/live/u/name.ts", nullptr, std::nullopt},
             {"#EXTINF:-1 timeshift=\"2\",A", "http://h/live/u/name.ts", nullptr, 2},
             {"#EXTINF:-1 catchup-source=\"http://h/{start}\",A", "http://h/u/p/1.ts", nullptr, std::nullopt},
             // A depth beyond any archive is no attribute.
             {"#EXTINF:-1 catchup=\"xc\" catchup-days=\"9223372036854775807\" timeshift=\"2\",A", "http://h/live/u/n.ts",
              "xc", 2},
             {"#EXTINF:-1 catchup=\"xc\" catchup-days=\"36501\",A", "http://h/live/u/n.ts", "xc", std::nullopt},
         }) {
        SCOPED_TRACE(c.extinf);
        const Channel channel = only(QByteArray(c.extinf) + "\n" + c.url + "\n");
        EXPECT_EQ(channel.catchupType, c.type ? QString(c.type) : QString());
        // An empty and a null QString compare equal, so the line above could not tell them apart.
        EXPECT_EQ(channel.catchupType.isNull(), c.type == nullptr);
        EXPECT_EQ(channel.catchupDays, c.days);
    }
    EXPECT_EQ(only("#EXTINF:-1 catchup-source=\"http://h/{start}\",A\nhttp://h/u/p/1.ts\n").catchupSource,
              "http://h/{start}");
}

TEST(M3uLineMachine, PairingOfEntryAndUrlLines)
{
    // An entry waits for its address across 32 other lines. The second body adds an empty line as
    // the 33rd, which loses the entry, so blank lines count too.
    const QByteArray directives = QByteArray("#EXTVLCOPT:x\n").repeated(32);
    EXPECT_EQ(parse("#EXTM3U\n#EXTINF:-1,A\n" + directives + "http://h/1\n").channels.size(), 1);
    EXPECT_EQ(parse("#EXTM3U\n#EXTINF:-1,A\n" + directives + "\nhttp://h/1\n").channels.size(), 0);

    const M3UParseResult twoInfos = parse("#EXTM3U\n#EXTINF:-1,First\n#EXTINF:-1,Second\nhttp://h/1\nhttp://h/2\n");
    ASSERT_EQ(twoInfos.channels.size(), 1);
    EXPECT_EQ(twoInfos.channels.at(0).name, "Second");

    EXPECT_TRUE(parse("#EXTM3U\nhttp://h/1\nhttp://h/2\n").channels.isEmpty());
    // The last line has no line end and must still be delivered when the body is finished.
    EXPECT_EQ(parse("#EXTM3U\n#EXTINF:-1,Last\nhttp://h/last").channels.size(), 1);
    // A name made only of equals signs gives no channel, although an address follows.
    EXPECT_EQ(parse("#EXTM3U\n#EXTINF:-1,=====\nhttp://h/1\n").channels.size(), 0);
}

// Playlists written with CR LF or with lone carriage returns read as those with line feeds, also at the
// limit of lines between an entry and its address, and whatever the chunks.
TEST(M3uLineMachine, LineEndsOfEverySystemReadAlike)
{
    for (const QByteArray &end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
        // Exactly 32 lines stand between entry and address: if CR LF counted as two line ends, the
        // extra blank lines would exceed the limit and channel A would vanish.
        const QByteArray body = "#EXTM3U x-tvg-url=\"http://g/e.xml\"" + end + "#EXTINF:-1,A" + end
            + ("#EXTVLCOPT:x" + end).repeated(32) + "http://h/1" + end + "#EXTINF:-1,B" + end + "http://h/2";
        // Chunks of one byte separate every CR from its LF.
        for (const qsizetype chunk : {qsizetype(1), qsizetype(7), body.size()}) {
            const M3UParseResult result = parse(body, chunk);
            ASSERT_EQ(result.channels.size(), 2) << end.toHex().toStdString() << " in chunks of " << chunk;
            EXPECT_EQ(result.channels.at(0).name, "A");
            EXPECT_EQ(result.channels.at(0).streamUrl, "http://h/1");
            EXPECT_EQ(result.channels.at(1).streamUrl, "http://h/2");
            EXPECT_EQ(result.epgUrl, "http://g/e.xml");
        }
    }
}

TEST(M3uLineMachine, ABodyEndingInsideAnEntryIsCutOnlyWhenItsEndWasNotAnnounced)
{
    const QByteArray body = "#EXTM3U\n#EXTINF:-1,A\nhttp://h/1\n#EXTINF:-1,Without its address\n#EXTVLCOPT:x\n";
    for (const qsizetype chunk : {qsizetype(3), body.size()}) {
        SCOPED_TRACE(chunk);
        // Each call needs a parser of its own, because conclude() ends the body. The result is
        // taken only after a playlist verdict.
        const auto verdict = [&](M3uBodyEnd end, qsizetype *entries = nullptr) {
            M3uBodyParser parser(9, ChannelCleanRules::defaults());
            for (qsizetype at = 0; at < body.size(); at += chunk)
                parser.addBytes(QByteArrayView(body).sliced(at, std::min(chunk, body.size() - at)));
            const M3uBodyVerdict given = parser.conclude(end);
            if (entries && given == M3uBodyVerdict::playlist)
                *entries = parser.takeResult().channels.size();
            return given;
        };
        qsizetype entries = 0;
        // With an announced end the entry lacking its address is merely dropped, which leaves one
        // channel; the same bytes with an unannounced end count as cut short.
        EXPECT_EQ(verdict(M3uBodyEnd::announced, &entries), M3uBodyVerdict::playlist);
        EXPECT_EQ(entries, 1);
        EXPECT_EQ(verdict(M3uBodyEnd::unannounced), M3uBodyVerdict::cutShort);
    }
    M3uBodyParser parser(9, ChannelCleanRules::defaults());
    parser.addBytes(body);
    // finish() turns the cut-short verdict into an exception where conclude() returns it.
    EXPECT_THROW(parser.finish(M3uBodyEnd::unannounced), M3uCutShortException);
}

TEST(M3uLineMachine, HeaderGuideUrlIsTakenOnce)
{
    const M3UParseResult result = parse("#EXTM3U x-tvg-url=\"http://a/g.xml,http://b/g.xml\"\n"
                                        "#EXTM3U x-tvg-url=\"http://later/g.xml\"\n#EXTINF:-1,A\nhttp://h/1\n");
    // The comma-separated list is kept as one string, and the later header does not replace it.
    EXPECT_EQ(result.epgUrl, "http://a/g.xml,http://b/g.xml");
    EXPECT_TRUE(parse("#EXTM3U\n#EXTINF:-1,A\nhttp://h/1\n").epgUrl.isNull());
    // A header without the attribute leaves the place open for the next one, and the attribute
    // name matches in any case.
    EXPECT_EQ(parse("#EXTM3U\n#EXTM3U X-TVG-URL=\"http://second\"\n").epgUrl, "http://second");
    // An address longer than any address is not one.
    const QByteArray huge = "#EXTM3U x-tvg-url=\"http://g/" + QByteArray(EntryTextBounds::kMaxAddressLength, 'x') + "\"\n";
    EXPECT_TRUE(parse(huge, 4096).epgUrl.isNull());
}

TEST(M3uLineMachine, BodiesThatAreNoPlaylist)
{
    try {
        // The marker inside the page does not make it a playlist: markup at the start decides.
        parse("<!DOCTYPE html><html><body>#EXTM3U</body></html>", 4096);
        FAIL() << "a web page was accepted";
    } catch (const M3uNotPlaylistException &error) {
        EXPECT_TRUE(error.isWebPage());
        EXPECT_EQ(error.code(), "M3U_WEB_PAGE");
        EXPECT_EQ(error.message(), "Le contenu téléchargé n'est pas une playlist M3U valide.");
    }
    try {
        // No chunk is ever added here, so the exception comes from finish() alone.
        parse("");
        FAIL() << "an empty body was accepted";
    } catch (const M3uNotPlaylistException &error) {
        EXPECT_FALSE(error.isWebPage());
        EXPECT_EQ(error.code(), "M3U_NOT_PLAYLIST");
    }
    // A header alone is a valid playlist with no channels, unlike an empty body.
    EXPECT_TRUE(parse("#EXTM3U\n").channels.isEmpty());
}

TEST(M3uLineMachine, ThreadedBuildGivesTheSameEntriesInOrder)
{
    // Large enough that its lines are also paired off the reading thread.
    QByteArray text = "\xEF\xBB\xBF#EXTM3U\r\n";
    // Every 700 entries share a group, so entry 1400 is the first of G2.
    for (int i = 0; i < 20000; ++i)
        text += "#EXTINF:-1 group-title=\"G" + QByteArray::number(i / 700) + "\",Chaîne " + QByteArray::number(i)
            + "\r\nhttp://h/live/u/p/" + QByteArray::number(i) + ".ts\r\n";
    const M3UParseResult alone = parse(text, 4096);
    const M3UParseResult threaded = parse(text, 4096, M3uBodyParser::entryBuilders());
    // Guards the test itself: were the in-place limit raised above this body, the hand-over to
    // another thread would no longer be exercised.
    ASSERT_GT(text.size(), M3uTextHandOver::kInPlaceUnits);
    ASSERT_EQ(alone.channels.size(), 20000);
    EXPECT_EQ(alone.channels.toList(), threaded.channels.toList());
    EXPECT_EQ(alone.contentHash, threaded.contentHash);
    EXPECT_EQ(threaded.channels.at(19999).name, "Chaîne 19999");
    EXPECT_EQ(threaded.channels.at(1400).group, "G2");
}

TEST(M3uLineMachine, EntriesAndDigestDoNotDependOnTheChunking)
{
    // Latin-1 names: each accented byte is a UTF-8 lead byte followed by ASCII.
    QByteArray text = "#EXTM3U\n";
    for (int i = 0; i < 40; ++i)
        text += "#EXTINF:-1 group-title=\"T\xE9l\xE9\",Cha\xEEne " + QByteArray::number(i) + "\nhttp://p/" +
            QByteArray::number(i) + ".ts\n";
    // The body read in one chunk is the reference for all other sizes.
    const M3UParseResult whole = parse(text, text.size());
    ASSERT_EQ(whole.channels.size(), 40);
    for (qsizetype size = 1; size <= 64; ++size) {
        // Odd sizes build on the pool and even ones without it, so both ways are compared with the
        // same reference.
        const M3UParseResult chunked = parse(text, size, size % 2 ? M3uBodyParser::entryBuilders() : nullptr);
        ASSERT_EQ(chunked.contentHash, whole.contentHash) << "chunks of " << size;
        ASSERT_EQ(chunked.channels.size(), 40) << "chunks of " << size;
        EXPECT_EQ(chunked.channels.at(39).name, whole.channels.at(39).name);
    }
}

TEST(M3uLineMachine, FixtureWithMixedEntries)
{
    const M3UParseResult result = parse(fixture("mixed.m3u"), 64);
    ASSERT_EQ(result.channels.size(), 4);
    EXPECT_EQ(result.epgUrl, "http://guide.example/epg.xml.gz");
    EXPECT_EQ(result.channels.at(0).name, "TF1");
    EXPECT_EQ(result.channels.at(1).duration, 0);
    EXPECT_EQ(result.channels.at(2).group, "Séries");
    EXPECT_EQ(result.channels.at(3).originalName, "Télé Matin");
    // The hash is written as eight hex digits, leading zeros included.
    EXPECT_EQ(result.contentHash.size(), 8);
}
