/*
 * Exercises the guide parser at two levels. The stream parser is fed bytes directly on the test's
 * thread, which makes batch sizes, gzip handling and size limits exact to check. The isolate
 * parser wraps the same work in a worker fed from an asynchronous stream, so its tests look at
 * flow control, cancellation, errors passed back from the sinks and an event loop that keeps
 * turning. Guides are generated, so expected counts follow from the numbers given to the helpers.
 */
#include "domain/guide/epg_errors.h"
#include "features/epg/data/parse/epg_xmltv_isolate_parser.h"
#include "features/epg/data/parse/epg_xmltv_stream_parser.h"
#include "features/epg/data/parse/xmltv_segment_splitter.h"

#include "features/epg/epg_test_support.h"

#include <QTimer>

using namespace EpgTestGuides;

namespace {

const QDateTime kStart(QDate(2026, 1, 15), QTime(0, 0), Qt::UTC);

// Keeps the sizes of the batches and drops their contents, since the tests are about how the work
// is cut up.
struct Collected {
    std::vector<qsizetype> programBatches;
    std::vector<qsizetype> channelBatches;
    // "c<size>" and "p<size>" in the order the batches came.
    std::vector<std::string> order;
};

// Parses `body` in chunks of `chunk` bytes on this thread.
EpgStreamCounters parseInline(const std::string &body, Collected &collected, EpgStreamLimits limits = {},
                              std::size_t chunk = 4096)
{
    // The sinks hold references to the caller's Collected and run inside addBytes and finish, so
    // they do not outlive this call.
    EpgXmltvStreamParser parser(
        limits,
        [&](GuideChannelList &&channels) {
            collected.channelBatches.push_back(channels.size());
            collected.order.push_back("c" + std::to_string(channels.size()));
        },
        [&](std::vector<EpgProgram> &&programs) {
            collected.programBatches.push_back(qsizetype(programs.size()));
            collected.order.push_back("p" + std::to_string(programs.size()));
        });
    // The last chunk is shorter: 10,000 bytes in chunks of 4096 go in as 4096, 4096 and 1808. An
    // empty body skips the loop and goes straight to finish, which hands over the last partial
    // batch.
    for (std::size_t offset = 0; offset < body.size(); offset += chunk)
        parser.addBytes(body.data() + offset, qsizetype(std::min(chunk, body.size() - offset)));
    return parser.finish();
}

// Gives the error text, code first, when a size limit stops the parse. Other exceptions pass
// through and fail the test, so a syntax error cannot be mistaken for "none".
std::string limitCode(const std::string &body, EpgStreamLimits limits, std::size_t chunk = 4096)
{
    Collected collected;
    try {
        parseInline(body, collected, limits, chunk);
    } catch (const EpgStreamLimitException &error) {
        return error.toString().toStdString();
    }
    return "none";
}

// All programmes belong to c0; the other channels are there to make up the number.
std::string channelsGuide(int channels, int programmes)
{
    std::vector<std::pair<std::string, std::string>> declared;
    for (int i = 0; i < channels; ++i)
        declared.emplace_back("c" + std::to_string(i), "Channel " + std::to_string(i));
    return guide(declared, halfHours("c0", kStart, programmes));
}

// `text` arriving in chunks of 64 KiB, into sinks that store nothing.
EpgXmltvIsolateParser::Request downloadOf(const std::string &text)
{
    QList<QByteArray> chunks;
    for (std::size_t offset = 0; offset < text.size(); offset += 65536)
        chunks.push_back(QByteArray::fromStdString(text.substr(offset, 65536)));
    // releaseInput and onFlowChange stay unset here. A test that needs them, or a slower sink,
    // sets its own on the returned request.
    EpgXmltvIsolateParser::Request request;
    request.input = std::make_shared<BufferedByteStream>(std::move(chunks));
    request.isCancelled = [] { return false; };
    request.onChannels = [](GuideChannelList) -> QCoro::Task<> { co_return; };
    request.onBatch = [](std::vector<EpgProgram>) -> QCoro::Task<> { co_return; };
    return request;
}

} // namespace

TEST(EpgXmltvStreamParser, HandsOverBatchesOf1500WithChannelsFirst)
{
    Collected exact;
    // 3000 is exactly two batches, and no empty third one may follow.
    const EpgStreamCounters counters = parseInline(channelsGuide(1, 3000), exact);
    EXPECT_EQ(exact.programBatches, (std::vector<qsizetype>{1500, 1500}));
    EXPECT_EQ(counters.programs, 3000);
    EXPECT_EQ(counters.programBatches, 2);
    EXPECT_EQ(counters.peakBatchSize, 1500);

    Collected oneMore;
    parseInline(channelsGuide(1, 3001), oneMore);
    EXPECT_EQ(oneMore.programBatches, (std::vector<qsizetype>{1500, 1500, 1}));

    // Neither 1499 channels nor 10 programmes fill a batch, so both wait for the end of the input.
    // The channels must still come out first, so that a sink knows them before their programmes.
    Collected channelsFirst;
    parseInline(channelsGuide(1499, 10), channelsFirst);
    EXPECT_EQ(channelsFirst.order, (std::vector<std::string>{"c1499", "p10"}));

    Collected empty;
    // No input is no error at this level: zero counters and no call to either sink.
    EXPECT_EQ(parseInline("", empty), EpgStreamCounters{});
    EXPECT_TRUE(empty.order.empty());
}

TEST(EpgXmltvStreamParser, InflatesGzipByItsFirstBytesEvenWhenTheyArriveApart)
{
    const std::string text = channelsGuide(2, 50);
    Collected plain;
    parseInline(text, plain);
    Collected packed;
    // Chunks of one byte split the two-byte gzip signature over two calls, so the parser has to
    // wait for the second byte before it decides.
    const EpgStreamCounters counters = parseInline(gzipped(text), packed, {}, 1);
    EXPECT_EQ(packed.programBatches, plain.programBatches);
    EXPECT_EQ(counters.decoded, qint64(text.size()));
    EXPECT_LT(counters.compressed, counters.decoded);

    Collected cut;
    const std::string truncated = gzipped(text).substr(0, 200);
    EXPECT_THROW(parseInline(truncated, cut), EpgGzipDecodeException);

    // Zero padding after the last member ends the data, as gzip -t reads it; anything after it does not.
    for (const std::size_t chunk : {std::size_t(1), std::size_t(4096)}) {
        Collected padded;
        parseInline(gzipped(text) + std::string(512, '\0'), padded, {}, chunk);
        EXPECT_EQ(padded.programBatches, plain.programBatches) << chunk;
        Collected twoMembers;
        // The guide is cut at byte 100 and packed as two gzip members, which together must inflate
        // to one unbroken text.
        parseInline(gzipped(text.substr(0, 100)) + gzipped(text.substr(100)), twoMembers, {}, chunk);
        EXPECT_EQ(twoMembers.programBatches, plain.programBatches) << chunk;
    }
    Collected garbage;
    EXPECT_THROW(parseInline(gzipped(text) + std::string(8, '\0') + "x", garbage), EpgGzipDecodeException);
}

TEST(EpgXmltvStreamParser, SizeBudgetsStopTheParseWithTheirCodes)
{
    const std::string text = channelsGuide(1, 200);
    EpgStreamLimits decoded;
    // One byte under the real size fails and the exact size passes, so the budget is inclusive.
    decoded.maxDecodedBytes = qint64(text.size()) - 1;
    EXPECT_EQ(limitCode(text, decoded), "EPG_DECOMPRESSED_TOO_LARGE: Decoded payload exceeds " + std::to_string(text.size() - 1) + " bytes");
    decoded.maxDecodedBytes = qint64(text.size());
    EXPECT_EQ(limitCode(text, decoded), "none");

    const std::string packed = gzipped(text);
    EpgStreamLimits compressed;
    compressed.maxCompressedBytes = qint64(packed.size()) - 1;
    // The first 22 characters are the code; the byte count after it depends on how well the guide
    // packs.
    EXPECT_EQ(limitCode(packed, compressed).substr(0, 22), "EPG_DOWNLOAD_TOO_LARGE");
    // A plain stream of the same size is judged by its decoded budget only.
    compressed.maxCompressedBytes = 10;
    EXPECT_EQ(limitCode(text, compressed), "none");

    // A bomb: zeros inside a comment inflate far beyond 200 times their size.
    const std::string bomb = gzipped("<tv><!--" + std::string(5'000'000, '0') + "--></tv>");
    EXPECT_EQ(limitCode(bomb, {}), "EPG_ARCHIVE_RATIO_TOO_LARGE: Compression ratio exceeds 200");
    EpgStreamLimits floor;
    // The floor is counted in compressed bytes: set just above the size of this input it is never
    // reached, and the ratio goes unchecked although the data is the same.
    floor.ratioCheckFloorBytes = qint64(bomb.size()) + 1;
    EXPECT_EQ(limitCode(bomb, floor), "none");
}

TEST(EpgXmltvIsolateParser, PausesTheDownloadWhileTheWorkerIsBehind)
{
    // About 3 MiB of guide in 64 KiB chunks, and a sink that takes its time: the download must pause
    // above 1 MiB in flight and resume at 512 KiB or less.
    std::string text = channelsGuide(1, 30000);
    EpgXmltvIsolateParser::Request request = downloadOf(text);
    int batches = 0;
    // A lambda coroutine reads its captures from the closure object, not from its own frame. The
    // closure sits in request, which outlives the parse.
    request.onBatch = [&batches](std::vector<EpgProgram>) -> QCoro::Task<> {
        ++batches;
        co_await Clock::system().sleep(std::chrono::milliseconds(20));
    };
    std::vector<std::pair<bool, qint64>> flow;
    request.onFlowChange = [&flow](bool paused, qint64 inFlight) { flow.emplace_back(paused, inFlight); };
    const EpgXmltvIsolateParser parser;
    const EpgStreamCounters counters = ::waitFor(parser.parse(request));
    EXPECT_EQ(counters.programs, 30000);
    // 30,000 programmes in batches of 1500.
    EXPECT_EQ(batches, 20);
    ASSERT_FALSE(flow.empty());
    // The gap between the two marks keeps the download from switching back and forth on every
    // chunk.
    for (const auto &[paused, inFlight] : flow) {
        if (paused)
            EXPECT_GT(inFlight, 1024 * 1024);
        else
            EXPECT_LE(inFlight, 512 * 1024);
    }
}

TEST(EpgXmltvIsolateParser, CancellationAndSinkFailuresEndTheParse)
{
    const std::string text = channelsGuide(1, 6000);
    // Builds the parts the three cases share, with the whole guide as a single chunk. isCancelled
    // and onBatch are left for each case to set.
    auto request = [&text] {
        EpgXmltvIsolateParser::Request request;
        request.input = std::make_shared<BufferedByteStream>(QList<QByteArray>{QByteArray::fromStdString(text)});
        request.onChannels = [](GuideChannelList) -> QCoro::Task<> { co_return; };
        return request;
    };
    const EpgXmltvIsolateParser parser;

    bool cancelled = false;
    EpgXmltvIsolateParser::Request cancelling = request();
    cancelling.isCancelled = [&cancelled] { return cancelled; };
    cancelling.onBatch = [&cancelled](std::vector<EpgProgram>) -> QCoro::Task<> {
        // Cancels from within the first of four batches, so the parser must notice it midway and
        // not just at the start.
        cancelled = true;
        co_return;
    };
    bool released = false;
    // The input must be released on the cancelled path too, or the download behind it would stay
    // open.
    cancelling.releaseInput = [&released] { released = true; };
    EXPECT_THROW(::waitFor(parser.parse(cancelling)), EpgStreamCancelledException);
    EXPECT_TRUE(released);

    EpgXmltvIsolateParser::Request failing = request();
    failing.isCancelled = [] { return false; };
    failing.onBatch = [](std::vector<EpgProgram>) -> QCoro::Task<> {
        throw std::runtime_error("disk full");
        // Not reached, but it makes the lambda a coroutine. The exception is then stored in the
        // task and surfaces when that is awaited, as with a real sink.
        co_return;
    };
    EXPECT_THROW(::waitFor(parser.parse(failing)), std::runtime_error);

    EpgXmltvIsolateParser::Request malformed = request();
    // Each tag is valid by itself; the fault shows when the input ends with both elements still
    // open.
    malformed.input = std::make_shared<BufferedByteStream>(QList<QByteArray>{QByteArray("<tv><programme>")});
    malformed.isCancelled = [] { return false; };
    malformed.onBatch = [](std::vector<EpgProgram>) -> QCoro::Task<> { co_return; };
    EXPECT_THROW(::waitFor(parser.parse(malformed)), XmltvSyntaxException);
}

TEST(EpgXmltvIsolateParser, RefusesARootTagLongerThanTheMarkupBudgetWhileTheEventLoopTurns)
{
    // The splitter would have to hold the whole start tag: past its budget the guide is refused, and the
    // event loop keeps turning while the worker reads up to there.
    std::string text = channelsGuide(1, 100);
    // Inserts the attribute right after the tag name. Its value alone is one byte over the budget,
    // so the tag cannot fit whatever else it holds.
    text.insert(text.find("<tv") + 3,
                " source-info-name=\"" + std::string(std::size_t(XmltvSegmentSplitter::kLargestMarkupBytes) + 1, 's') + '"');
    EpgXmltvIsolateParser::Request request = downloadOf(text);
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    // An interval of 0 fires on each turn of the event loop. Ticks above zero mean that waiting
    // for the parse did not block this thread.
    ticking.start(0);
    const EpgXmltvIsolateParser parser;
    EXPECT_THROW(::waitFor(parser.parse(request)), XmltvSyntaxException);
    EXPECT_GT(ticks, 0);
}
