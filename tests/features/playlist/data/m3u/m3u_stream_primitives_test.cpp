/*
 * Tests the building blocks of playlist reading one by one: UTF-8 decoding, line splitting, format
 * detection, content hashing and the hand-over of texts to a worker thread. The pieces that keep
 * state between chunks are fed the same input cut at many places, and the outcome must not depend
 * on the cuts. Decoder, splitter and detector need a closing call, finish() or flush(), to settle
 * what the last chunk left open. The hashing and hand-over tests also go past the in-place limit,
 * so that work really leaves the calling thread.
 */
#include "core/network/byte_stream.h"
#include "features/playlist/data/m3u/m3u_content_digest.h"
#include "features/playlist/data/m3u/m3u_stream_primitives.h"
#include "features/playlist/data/m3u/m3u_text_hand_over.h"

#include "task_wait.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// The callback gets a view, so each line is copied before it is kept. Text after the last line end
// is not a line; it comes back from flush() and goes to `rest` if the caller asks for it.
QStringList splitAll(const QStringList &chunks, QString *rest = nullptr)
{
    NewlineSplitter splitter;
    QStringList lines;
    for (const QString &chunk : chunks)
        splitter.add(chunk, [&](QStringView line, const QString &) { lines << line.toString(); });
    const QString last = splitter.flush();
    if (rest)
        *rest = last;
    return lines;
}

// An in-memory stream that counts the chunks handed out in `read`. After cancel() it reports its
// end even with chunks left, so the count shows how far a reader went.
class ChunkList final : public ByteStream {
public:
    explicit ChunkList(QList<QByteArray> chunks) : m_chunks(std::move(chunks)) {}
    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_cancelled || m_chunks.isEmpty())
            co_return std::nullopt;
        ++read;
        co_return m_chunks.takeFirst();
    }
    void cancel() { m_cancelled = true; }
    int read = 0;

private:
    QList<QByteArray> m_chunks;
    bool m_cancelled = false;
};

} // namespace

TEST(Utf8ChunkDecoder, TextIsTheSameWhereverTheChunksEnd)
{
    // Two-, three- and four-byte sequences, a Latin-1 byte before ASCII, stray and overlong bytes, a
    // surrogate, a cut sequence before a line feed, a byte-order mark at the start and one inside.
    const QByteArray body = QByteArray("\xEF\xBB\xBF#EXTINF:-1,T\xC3\xA9l\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBA\n"
                                       "Caf\xE9 A\xE9" "B\x80\xBF\xC0\xAF\xED\xA0\x80 \xF0\x9F\n\xEF\xBB\xBFz\xE2\x82");
    Utf8ChunkDecoder oneChunk;
    QString whole = oneChunk.decode(body);
    whole += oneChunk.finish();
    // The mark at the start is dropped, and each lone \xE9 becomes one replacement character
    // without swallowing the space or the B after it.
    EXPECT_TRUE(whole.startsWith(u"#EXTINF:-1,Télé € 📺\nCaf\uFFFD A\uFFFDB"));
    // Only a leading byte-order mark is removed; one further inside stays as a character.
    EXPECT_TRUE(whole.contains(u"\n\uFEFFz"));
    // All pairs of cuts are tried, including equal ones and those at either end, which give empty
    // chunks. The body ends in the unfinished sequence \xE2\x82, so text also has to come from
    // finish().
    for (qsizetype first = 0; first <= body.size(); ++first) {
        for (qsizetype second = first; second <= body.size(); ++second) {
            Utf8ChunkDecoder decoder;
            // One statement per call: the operands of + are evaluated in no fixed order.
            QString text = decoder.decode(body.first(first));
            text += decoder.decode(body.sliced(first, second - first));
            text += decoder.decode(body.sliced(second));
            text += decoder.finish();
            ASSERT_EQ(text, whole) << "cut at " << first << " and " << second;
        }
    }
}

// Line feeds, CR LF pairs and lone carriage returns all end a line, wherever the chunks are cut.
TEST(NewlineSplitter, DeliversWholeLinesAcrossChunks)
{
    struct Case {
        QStringList chunks;
        QStringList lines;
        QString rest;
    };
    // A CR at the end of a chunk already delivers its line, and an LF opening the next non-empty
    // chunk belongs to it: "b\r", "", "\n" gives one line, not two. "\r\r\n\n" reads as CR, CR LF,
    // LF and so gives three empty lines.
    for (const Case &c : std::vector<Case>{
             {{"#EXTINF:-1,Chan", "nel One\r\nhttp://a/1\r\n"}, {"#EXTINF:-1,Channel One", "http://a/1"}, ""},
             {{"a\rb\rc"}, {"a", "b"}, "c"},
             {{"a\r", "\nb\r", "", "\n"}, {"a", "b"}, ""},
             {{"a\r", "\r\n"}, {"a", ""}, ""},
             {{"\n\n"}, {"", ""}, ""},
             {{"\r\r\n\n"}, {"", "", ""}, ""},
             {{"long line without end ", "of any kind"}, {}, "long line without end of any kind"},
         }) {
        QString rest;
        EXPECT_EQ(splitAll(c.chunks, &rest), c.lines) << c.chunks.join('|').toStdString();
        EXPECT_EQ(rest, c.rest) << c.chunks.join('|').toStdString();
    }
}

TEST(M3uMarkerDetector, VerdictFollowsTheSnippetAndTheMarkers)
{
    struct Case {
        QStringList chunks;
        M3uFormat expected;
    };
    // The marker begins right after the last character the detector looks at.
    const QString farMarker = QString(M3uMarkerDetector::kMaxChars, u'x') + "#EXTM3U";
    // Markup at the start wins over a playlist marker further on. Page tags match in any case,
    // whereas #EXTM3U and #EXTINF must be in capitals, and an incomplete "<htm" is neither.
    for (const Case &c : std::vector<Case>{
             {{"#EXTM3U\n"}, M3uFormat::m3u},
             {{"<HTML><body>#EXTM3U</body>"}, M3uFormat::html},
             {{"\n\n  <!DOCTYPE html>"}, M3uFormat::html},
             {{"   <", "!doctype html><p>"}, M3uFormat::html},
             {{" <", "!DOCTYPE html><pre>#EXTM3U\n#EXTINF:-1,Sample\nhttp://a\n</pre>"}, M3uFormat::html},
             {{"\n<", "h", "tml>"}, M3uFormat::html},
             {{"<htm"}, M3uFormat::unrecognized},
             {{"#extm3u\n#extinf:-1,a\n"}, M3uFormat::unrecognized},
             {{"#EXT", "INF:-1,split marker"}, M3uFormat::m3u},
             {{farMarker}, M3uFormat::unrecognized},
         }) {
        M3uMarkerDetector detector;
        for (const QString &chunk : c.chunks)
            detector.add(chunk);
        EXPECT_EQ(detector.finish(), c.expected) << c.chunks.join('|').left(40).toStdString();
    }
}

TEST(M3uMarkerDetector, VerdictDoesNotDependOnWhereChunksEnd)
{
    const QString page = QStringLiteral("  \n<!DOCTYPE html><body><pre>#EXTM3U\n#EXTINF:-1,Sample\nhttp://a</pre>");
    const QString playlist = QStringLiteral("\n#EXTM3U\n#EXTINF:-1,A\nhttp://a\n");
    for (const auto &[body, expected] : {std::pair{page, M3uFormat::html}, std::pair{playlist, M3uFormat::m3u}}) {
        for (qsizetype size = 1; size <= body.size(); ++size) {
            M3uMarkerDetector detector;
            M3uFormat verdict = M3uFormat::pending;
            // Stops at the first firm verdict; finish() is asked only if every chunk left it
            // pending.
            for (qsizetype at = 0; at < body.size() && verdict == M3uFormat::pending; at += size)
                verdict = detector.add(QStringView(body).sliced(at, std::min(size, body.size() - at)));
            EXPECT_EQ(verdict == M3uFormat::pending ? detector.finish() : verdict, expected) << "chunks of " << size;
        }
    }
}

TEST(M3uMarkerDetector, VerdictIsFinalOnceTheHeadIsFull)
{
    // Ten characters leave the head unfilled and the verdict open. The next chunk overfills it,
    // and the marker added afterwards comes too late to change anything.
    M3uMarkerDetector detector;
    EXPECT_EQ(detector.add(QString(10, u'a')), M3uFormat::pending);
    EXPECT_EQ(detector.add(QString(M3uMarkerDetector::kMaxChars, u'b')), M3uFormat::unrecognized);
    EXPECT_EQ(detector.add(u"#EXTM3U"), M3uFormat::unrecognized);
}

TEST(M3uMarkerDetector, SniffStopsReadingOnceItKnows)
{
    ChunkList playlist({"#EXTM3U\n", "#EXTINF:-1,a\n", "http://a\n"});
    EXPECT_EQ(::waitFor(M3uMarkerDetector::sniff(playlist, [&] { playlist.cancel(); })), M3uFormat::m3u);
    // One chunk read proves that the verdict fell on the first and the other two were left alone.
    EXPECT_EQ(playlist.read, 1);

    ChunkList empty({});
    EXPECT_EQ(::waitFor(M3uMarkerDetector::sniff(empty, [&] { empty.cancel(); })), M3uFormat::unrecognized);

    // The byte-order mark must be decoded away first, or the page would not begin with its tag.
    ChunkList bom({QByteArray("\xEF\xBB\xBF<html>")});
    EXPECT_EQ(::waitFor(M3uMarkerDetector::sniff(bom, [&] { bom.cancel(); })), M3uFormat::html);
}

namespace {
// Adds even an empty text, so the u"" case shows that adding nothing leaves the start value
// unchanged.
QString digestOf(QStringView text)
{
    M3uIncrementalHash hash;
    hash.addString(text);
    return hash.digest();
}
} // namespace

TEST(M3uIncrementalHash, IsFnv1aOverCodeUnitsWhateverTheChunking)
{
    EXPECT_EQ(digestOf(u""), "811c9dc5");
    EXPECT_EQ(digestOf(u"abc"), "1a47e90b");

    // Text beyond ASCII, cut at every size.
    const QString text = QStringLiteral("#EXTINF:-1 group-title=\"Télé\",Chaîne 1\nhttp://a/live/u/p/1.ts\n").repeated(3);
    const QString whole = digestOf(text);
    for (qsizetype size = 1; size <= 40; ++size) {
        M3uIncrementalHash pieces;
        for (qsizetype at = 0; at < text.size(); at += size)
            pieces.addString(QStringView(text).sliced(at, std::min(size, text.size() - at)));
        ASSERT_EQ(pieces.digest(), whole) << "chunks of " << size;
    }
}

TEST(M3uContentDigest, LargeBodiesAreHashedBesideTheReadingToTheSameDigest)
{
    // Well past the part hashed in place, in chunks of the sizes the reader hands over.
    const QString line = QStringLiteral("#EXTINF:-1 group-title=\"Télé\",Chaîne\nhttp://p/live/u/p/1.ts\n");
    // About three times the in-place limit, short of it by less than one line.
    const QString text = line.repeated(3 * M3uTextHandOver::kInPlaceUnits / line.size());
    M3uIncrementalHash direct;
    direct.addString(text);
    M3uContentDigest digest;
    for (qsizetype at = 0; at < text.size(); at += 16 * 1024)
        digest.add(text.sliced(at, std::min<qsizetype>(16 * 1024, text.size() - at)));
    EXPECT_EQ(digest.digest(), direct.digest());

    // Destroyed without asking for its digest, possibly with text still waiting: the destructor
    // has to cope with that on its own.
    M3uContentDigest abandoned;
    abandoned.add(text);
    abandoned.add(text);
}

TEST(M3uTextHandOver, WorksOnTheTextsInOrderAndRaisesAFailureOfTheWork)
{
    // Past the part worked on in place, so the texts go through the thread.
    const QString piece(M3uTextHandOver::kInPlaceUnits / 4, u'x');
    QStringList seen;
    M3uTextHandOver inOrder([&](const QString &text) { seen.append(text.first(1)); });
    for (int i = 0; i < 12; ++i)
        inOrder.add(QString::number(i % 10) + piece);
    // `seen` is filled by the work, so it may be read only after finish() has returned.
    inOrder.finish();
    EXPECT_EQ(seen.join(QString()), "012345678901");

    int worked = 0;
    M3uTextHandOver failing([&](const QString &) {
        if (++worked == 6)
            throw std::runtime_error("no memory left");
    });
    // Both the adding and the finishing are inside the statement, so the failure may be raised by
    // either.
    EXPECT_THROW(
        {
            for (int i = 0; i < 40; ++i)
                failing.add(piece);
            failing.finish();
        },
        std::runtime_error);
    // The sixth text fails and the count stays there: none of the remaining 34 is worked on after
    // a failure.
    EXPECT_EQ(worked, 6);
}
