/*
 * Checks that reading a guide in separately parsed runs gives the same events, and the same
 * refusals, as one sequential reader. XmltvSegmentSplitter cuts the document into runs of whole
 * children of the root and leaves the other bytes to a head; XmltvParallelReader turns the pieces
 * back into one ordered stream of events. The helpers flatten events and pieces to strings, so
 * tests can compare entire lists while varying the run size and the size of the chunks fed in. The
 * sequential result serves as the reference in most comparisons.
 */
#include "domain/guide/epg_errors.h"
#include "features/epg/data/parse/xmltv_parallel_reader.h"

#include "features/epg/epg_test_support.h"

using namespace EpgTestGuides;

namespace {

// Every event as one line, in order.
using Events = std::vector<std::string>;

// The returned callback writes into the caller's vector by reference, so the vector has to outlive
// the reader that holds the callback.
XmltvEventStateMachine::ChannelCallback channelsInto(Events &events)
{
    return [&events](const QString &id, const QString &name) { events.push_back(("channel " + id + ' ' + name).toStdString()); };
}

// The line carries the channel id and the start in epoch seconds, so a programme given to the
// wrong channel or out of order shows up as a difference.
XmltvEventStateMachine::ProgramCallback programmesInto(Events &events)
{
    return [&events](EpgProgram &&program) {
        events.push_back(("programme " + program.channelId + ' ' + program.title + ' '
                          + program.description.value_or(QStringLiteral("-")) + ' '
                          + QString::number(program.start.toSecsSinceEpoch()))
                             .toStdString());
    };
}

Events sequential(const std::string &document)
{
    Events events;
    XmltvEventStateMachine machine(channelsInto(events), programmesInto(events));
    XmltvDocumentReader reader(machine);
    // The whole document goes in as one chunk, so the reference does not depend on how chunks are
    // cut.
    reader.feed(document.data(), qsizetype(document.size()));
    reader.finish();
    return events;
}

// Read in pieces of `piece` bytes, cut into runs of about `segment` bytes.
Events parallel(const std::string &document, qsizetype segment, std::size_t piece)
{
    Events events;
    XmltvParallelReader reader(channelsInto(events), programmesInto(events), segment);
    // The last piece is shortened to what remains: 10 bytes in pieces of 4 are fed as 4, 4 and 2.
    // An empty document feeds nothing and goes straight to finish().
    for (std::size_t offset = 0; offset < document.size(); offset += piece)
        reader.feed(document.data() + offset, qsizetype(std::min(piece, document.size() - offset)));
    reader.finish();
    return events;
}

// Places "<tv>", "<programme>" and "</programme>" where they are not markup (comments, CDATA, an
// escaped attribute value) and ">" inside quotes and an instruction. A splitter that merely
// searched for tags would cut in the wrong place. The byte order mark and the trailing comment lie
// outside the root.
const std::string kTricky =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- <tv> in a comment -->\n"
    "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<tv generator-info-name=\"a > b\">\n"
    "<channel id=\"one\"><display-name>One &amp; Two</display-name></channel>\n"
    "<?pi with > inside?>\n"
    "<programme start=\"20260115200000 +0000\" stop=\"20260115210000 +0000\" channel=\"one\" note='a > b &lt;/programme&gt;'>"
    "<title>First</title><desc><![CDATA[</programme><programme>]]></desc></programme>\n"
    "<!-- a comment with </programme> and - a dash -->\n"
    "<programme start=\"20260115210000 +0000\" stop=\"20260115220000 +0000\" channel=\"one\"><title>Second</title>"
    "<icon src=\"x\"/></programme>\n"
    "<channel id=\"two\"/>\n"
    "<programme start=\"20260115220000 +0000\" stop=\"20260115230000 +0000\" channel=\"two\"><title>Third</title></programme>\n"
    "</tv>\n<!-- after the root -->\n";

// What the splitter hands over when the document arrives cut at `cuts`: each run ("r") and the head's
// bytes between runs ("h", however the head got them), then the runs' prologue and the root's name.
std::vector<std::string> handedOver(const std::string &document, const std::vector<std::size_t> &cuts, qsizetype segment)
{
    std::vector<std::string> pieces;
    XmltvSegmentSplitter splitter(
        segment,
        [&pieces](XmltvByteRun piece) {
            // Neighbouring head pieces are joined into one entry, because their number may vary
            // with the chunks while their bytes may not. A run always gets an entry of its own, so
            // its borders are compared too.
            if (pieces.empty() || pieces.back()[0] != 'h')
                pieces.emplace_back("h");
            pieces.back() += piece.joined().toStdString();
        },
        [&pieces](XmltvByteRun run) { pieces.push_back("r" + run.joined().toStdString()); });
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        splitter.feed(document.data() + from, qsizetype(cut - from));
        from = cut;
    }
    // Feeds what follows the last cut, or the whole document when `cuts` is empty. The cuts must
    // be in ascending order and within the document, since each length is a difference between two
    // offsets.
    splitter.feed(document.data() + from, qsizetype(document.size() - from));
    splitter.finish();
    pieces.push_back(splitter.segmentPrologue().toStdString() + " " + splitter.rootName().toStdString());
    return pieces;
}

} // namespace

// A run ends at the first child that brings it to the run's size, counted from where the run starts.
TEST(XmltvSegmentSplitter, EndsARunAtTheChildThatFillsIt)
{
    std::string document = "<tv>";
    for (int i = 0; i < 10; ++i)
        document += "<channel id=\"" + std::to_string(i) + "\"/>";
    document += "</tv>";
    // A child here is 17 bytes long. Two make 34, below the run size of 40; the third brings the
    // run to 51 and ends it.
    const std::string three = "<channel id=\"0\"/><channel id=\"1\"/><channel id=\"2\"/>";
    ASSERT_EQ(three.size(), 51u);
    const std::vector<std::string> runs = handedOver(document, {}, 40);
    // Ten children give runs of 3, 3, 3 and 1. With the head's "<tv>" and "</tv>" and the closing
    // entry for prologue and root name, that makes seven.
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0], "h<tv>");
    EXPECT_EQ(runs[1], "r" + three);
    EXPECT_EQ(runs[4], "r<channel id=\"9\"/>");
    EXPECT_EQ(runs[5], "h</tv>");
}

// The bytes stay in the chunks they came in: markup cut across chunks, even a byte to a chunk, is cut into
// the same runs as when the whole document comes in one chunk.
TEST(XmltvSegmentSplitter, CutsTheSameRunsWhereverTheChunksEnd)
{
    // Quotes and apostrophes inside the subset's comment and instruction open no string, while the
    // one in the attribute default does. After the root start come a "/>" inside an attribute
    // value, a comment with dashes, and CDATA directly under the root.
    const std::string subset = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv [<!-- it's a \"subset\" --><?note it's?>"
                               "<!ATTLIST programme lang CDATA 'fr'>]>\n<!-- before -- the root -->\n"
                               "<tv source=\"a > b\"><channel id=\"a\"/><programme a='x/>'><title>T</title></programme>"
                               "<!-- a -- comment --><channel id=\"b\"/><![CDATA[x]]><?pi ?>\n</tv>\n<!-- after -->";
    const std::string prefixed = "<tv:tv xmlns:tv=\"urn:x\"><tv:channel id=\"p\"/><tv:channel id=\"q\"></tv:channel></tv:tv>";
    // The last document is not well formed. The splitter must still cut it alike for all
    // chunkings, whatever a parser says about it later.
    for (const std::string &document : {kTricky, subset, prefixed, std::string("<tv/>"), std::string("<tv><a></tv>")}) {
        // Size 1 ends a run at the first child; size 60 lets short children share one.
        for (const qsizetype segment : {1, 60}) {
            const std::vector<std::string> whole = handedOver(document, {}, segment);
            for (std::size_t cut = 1; cut < document.size(); ++cut) {
                // The second cut leaves a chunk of one or three bytes in the middle, so a
                // delimiter such as "-->" can be spread over three chunks. It is dropped when it
                // would fall at or beyond the end.
                for (const std::size_t second : {cut + 1, cut + 3}) {
                    const std::vector<std::size_t> cuts = second < document.size() ? std::vector{cut, second} : std::vector{cut};
                    ASSERT_EQ(handedOver(document, cuts, segment), whole) << document << " " << segment << " at " << cut << "/" << second;
                }
            }
        }
    }
}

TEST(XmltvParallelReader, GivesTheEventsOfOneReaderWhereverTheDocumentIsCut)
{
    const Events expected = sequential(kTricky);
    // One channel and three programmes. Channel "two" has no display name and yields no event.
    ASSERT_EQ(expected.size(), 4u);
    // The sizes run from a run per child to a single run larger than the document, and from single
    // bytes to the whole document in one chunk.
    for (const qsizetype segment : {1, 40, 200, 100000})
        for (const std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(4096)})
            EXPECT_EQ(parallel(kTricky, segment, piece), expected) << segment << "/" << piece;

    const std::string large = guide({{"a", "A"}, {"b", "B"}}, halfHours("a", QDateTime(QDate(2026, 1, 15), QTime(0, 0), Qt::UTC), 5000));
    EXPECT_EQ(parallel(large, 4096, 65536), sequential(large));
    const std::string prefixed = "<tv:tv xmlns:tv=\"urn:x\"><tv:channel id=\"p\"><tv:display-name>P</tv:display-name></tv:channel></tv:tv>";
    EXPECT_EQ(parallel(prefixed, 1, 3), sequential(prefixed));
    EXPECT_EQ(parallel("<tv/>", 1, 1), Events{});
}

TEST(XmltvParallelReader, QuotesInsideTheInternalSubsetsCommentsDoNotHideTheRoot)
{
    // The guide is cut just before its root so that a DOCTYPE can be put in between. Its comment
    // and instruction hold unpaired quotes; taken as the start of a string, they would swallow the
    // "]>" and the root after it.
    const std::string body = guide({{"a", "A"}}, halfHours("a", QDateTime(QDate(2026, 1, 15), QTime(0, 0), Qt::UTC), 300));
    const std::size_t root = body.find("<tv");
    const std::string document = body.substr(0, root)
        + "<!DOCTYPE tv [<!-- the provider's own subset --><?note it's \"here?><!ATTLIST programme lang CDATA 'fr'>]>\n"
        + body.substr(root);
    for (const std::size_t piece : {std::size_t(1), std::size_t(4096)}) {
        int segments = 0;
        XmltvSegmentSplitter splitter(1024, [](XmltvByteRun) {}, [&segments](XmltvByteRun) { ++segments; });
        for (std::size_t offset = 0; offset < document.size(); offset += piece)
            splitter.feed(document.data() + offset, qsizetype(std::min(piece, document.size() - offset)));
        EXPECT_TRUE(splitter.rootEnded()) << piece;
        // Equal events alone would not show that the document was split, since the head could read
        // all of it. The run count shows that the root was found and its children were cut.
        EXPECT_GT(segments, 10) << piece;
        EXPECT_EQ(parallel(document, 1024, piece), sequential(document)) << piece;
    }
}

TEST(XmltvParallelReader, RefusesWhatOneReaderRefuses)
{
    // In order: an unclosed child, a root left open, a second root, an end tag without a start, an
    // undefined entity, a use of an entity the document declares itself, a well-formed document
    // with another root, and no bytes at all.
    const std::string documents[] = {
        "<tv><programme></tv>",
        "<tv><channel id=\"a\"><display-name>A</display-name></channel>",
        "<tv><channel id=\"a\"></channel></tv><tv></tv>",
        "<tv></channel></tv>",
        "<tv><a>&undefined;</a></tv>",
        "<?xml version=\"1.0\"?><!DOCTYPE tv [<!ENTITY e \"boom\">]><tv><a>&e;</a></tv>",
        "<html><body/></html>",
        "",
    };
    for (const std::string &document : documents) {
        EXPECT_THROW(sequential(document), XmltvSyntaxException) << document;
        // Feeding and finishing both happen inside parallel(), so the refusal may come from either
        // step.
        EXPECT_THROW(parallel(document, 1, 2), XmltvSyntaxException) << document;
    }
}

// Only "<?xml" and a blank opens the declaration: an instruction named otherwise declares no encoding,
// and both readers give one verdict wherever the document is cut.
TEST(XmltvParallelReader, AnInstructionThatIsNoDeclarationDeclaresNothing)
{
    // Turns a refusal into nullopt, which stays distinct from an accepted document without events.
    const auto verdict = [](const std::function<Events()> &read) -> std::optional<Events> {
        try {
            return read();
        } catch (const XmltvSyntaxException &) {
            return std::nullopt;
        }
    };
    const std::string body = "<tv><channel id=\"a\"><display-name>Caf\xC3\xA9</display-name></channel></tv>";
    const std::string latin1 = "<tv><channel id=\"a\"><display-name>Caf\xE9</display-name></channel></tv>";
    // The byte E9 is "é" in Latin-1 but broken UTF-8 when "<" follows it, so it reveals which
    // encoding was applied. In the first case "xmlx" declares nothing and the byte is refused. The
    // fourth is refused because an XML declaration needs a version; the fifth has one and is
    // accepted.
    const std::pair<std::string, bool> documents[] = {
        {"<?xmlx encoding=\"latin1\"?>" + latin1, false},
        {"<?xmlx encoding=\"latin1\"?>" + body, true},
        {"<?xml-stylesheet href=\"a.xsl\"?>" + body, true},
        {"<?xml encoding=\"latin1\"?>" + latin1, false},
        {"<?xml version=\"1.0\" encoding=\"latin1\"?>" + latin1, true},
    };
    for (const auto &[text, accepted] : documents) {
        const std::string &document = text;
        const std::optional<Events> expected = verdict([&] { return sequential(document); });
        // Pins the verdict itself, so that two readers failing in the same way would not pass.
        EXPECT_EQ(expected.has_value(), accepted) << document;
        for (const qsizetype segment : {1, 5, 40, 100000})
            for (const std::size_t piece : {std::size_t(1), std::size_t(6), std::size_t(4096)})
                EXPECT_EQ(verdict([&] { return parallel(document, segment, piece); }), expected) << document << " " << segment << "/" << piece;
    }
}

TEST(XmltvParallelReader, ReadsTheSpellingsAndSinglePagesThatGuidesDeclare)
{
    struct Case {
        const char *declared;
        std::string title;
        const char16_t *expected;
    };
    // The titles use bytes whose meaning depends on the page: A4 is "€" in ISO-8859-15, and 80 is
    // "€" in windows-1252. The first title has a four-byte UTF-8 character, which one-byte chunks
    // cut in the middle.
    const Case cases[] = {
        {"utf8", "Caf\xC3\xA9 \xF0\x9F\x8E\xAC", u"Café 🎬"},
        {"UTF8", "Caf\xC3\xA9", u"Café"},
        {"ascii", "Cafe", u"Cafe"},
        {"latin1", "Caf\xE9", u"Café"},
        {"ISO-8859-1", "Caf\xE9", u"Café"},
        {"iso-8859-15", "\xA4 \xBD\x75vre", u"€ œuvre"},
        {"windows-1252", "\x80 \x93Quote\x94 \x9C", u"€ “Quote” œ"},
        {"UTF-8", "Caf\xC3\xA9", u"Café"},
    };
    for (const Case &c : cases) {
        const std::string document = std::string("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>\n<tv>"
            + "<channel id=\"a\"><display-name>A</display-name></channel>"
            + "<programme start=\"20260115200000 +0000\" stop=\"20260115210000 +0000\" channel=\"a\"><title>" + c.title
            + "</title></programme></tv>";
        // 1768507200 is 20:00 UTC on 15 January 2026 in epoch seconds, and "-" stands for the
        // absent description.
        const std::string expected = "programme a " + QString::fromUtf16(c.expected).toStdString() + " - 1768507200";
        for (const std::size_t piece : {std::size_t(1), std::size_t(4096)}) {
            // With a run size of 1 the programme is in a different run from the channel, so the
            // declared encoding has to reach later runs as well.
            const Events events = parallel(document, 1, piece);
            ASSERT_EQ(events.size(), 2u) << c.declared;
            EXPECT_EQ(events[1], expected) << c.declared << "/" << piece;
        }
    }
    EXPECT_THROW(parallel("<?xml version=\"1.0\" encoding=\"klingon\"?><tv/>", 1, 1), XmltvSyntaxException);
}

TEST(XmltvParallelReader, ReadsALongPrologueOnceAndALargeChildOnTheHead)
{
    const std::string body = guide({{"a", "A"}}, halfHours("a", QDateTime(QDate(2026, 1, 15), QTime(0, 0), Qt::UTC), 200));
    const std::size_t root = body.find("<tv>");
    // Skips the four bytes of the plain "<tv>" and puts a root with a very long attribute in their
    // place, after an equally long comment.
    const std::string document = body.substr(0, root) + "<!--" + std::string(300000, 'c') + "-->\n<?pi x?>\n"
        + "<!DOCTYPE tv [<!ATTLIST programme lang CDATA 'fr'>]>\n<tv generator-info-url=\"" + std::string(300000, 'u')
        + "\">" + body.substr(root + 4);
    std::vector<qsizetype> runs;
    XmltvSegmentSplitter splitter(1024, [](XmltvByteRun) {}, [&runs](XmltvByteRun run) { runs.push_back(run.size()); });
    splitter.feed(document.data(), qsizetype(document.size()));
    splitter.finish();
    // Only what the runs need to be parsed alike is kept: declaration, DOCTYPE and a bare root
    // tag. The two long stretches and the instruction are gone, so they are not parsed again with
    // each run.
    EXPECT_EQ(splitter.segmentPrologue(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE tv [<!ATTLIST programme lang CDATA 'fr'>]><tv>");
    EXPECT_GT(runs.size(), 10u);
    EXPECT_EQ(parallel(document, 1024, 4096), sequential(document));

    // A child longer than the largest held sends the rest of the document to the head, in order.
    std::string large = body;
    // The search starts at the middle, so ordinary children come before and after the oversized
    // one. Its 50000 extra bytes exceed the limit of 20000 passed to the reader below.
    large.insert(large.find("</title>", large.size() / 2), std::string(50000, 'd'));
    for (const std::size_t piece : {std::size_t(7), std::size_t(65536)}) {
        Events events;
        XmltvParallelReader reader(channelsInto(events), programmesInto(events), 1024, 20000);
        for (std::size_t offset = 0; offset < large.size(); offset += piece)
            reader.feed(large.data() + offset, qsizetype(std::min(piece, large.size() - offset)));
        reader.finish();
        EXPECT_EQ(events, sequential(large)) << piece;
    }
}

TEST(XmltvSegmentSplitter, RefusesMarkupTheReaderWouldHoldWhole)
{
    // The filler alone is as long as the limit, so the delimiters around it push the comment, root
    // tag or child tag over it.
    const std::string huge(std::size_t(XmltvSegmentSplitter::kLargestMarkupBytes), 'x');
    for (const std::string &document : {"<!--" + huge + "-->", "<tv a=\"" + huge + "\">", "<tv><programme a='" + huge + "'/></tv>"}) {
        XmltvSegmentSplitter splitter(1024, [](XmltvByteRun) {}, [](XmltvByteRun) {});
        // The refusal has to come from feed(), before finish() is called.
        EXPECT_THROW(splitter.feed(document.data(), qsizetype(document.size())), XmltvSyntaxException)
            << document.substr(0, 12);
    }
    // Text and CDATA sections are read in pieces: they may be longer.
    const std::string text = "<tv><programme><desc><![CDATA[" + huge + "]]>" + huge + "</desc></programme></tv>";
    XmltvSegmentSplitter splitter(1024, [](XmltvByteRun) {}, [](XmltvByteRun) {});
    splitter.feed(text.data(), qsizetype(text.size()));
    splitter.finish();
    EXPECT_TRUE(splitter.rootEnded());
}
