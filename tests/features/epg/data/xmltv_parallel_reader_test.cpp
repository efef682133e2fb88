#include "features/epg/data/parse/xmltv_parallel_reader.h"
#include "features/epg/domain/epg_errors.h"

#include "features/epg/epg_test_support.h"

using namespace EpgTestGuides;

namespace {

// Every event as one line, in order.
using Events = std::vector<std::string>;

XmltvEventStateMachine::ChannelCallback channelsInto(Events &events)
{
    return [&events](const QString &id, const QString &name) { events.push_back(("channel " + id + ' ' + name).toStdString()); };
}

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
    reader.feed(document.data(), qsizetype(document.size()));
    reader.finish();
    return events;
}

// Read in pieces of `piece` bytes, cut into runs of about `segment` bytes.
Events parallel(const std::string &document, qsizetype segment, std::size_t piece)
{
    Events events;
    XmltvParallelReader reader(channelsInto(events), programmesInto(events), segment);
    for (std::size_t offset = 0; offset < document.size(); offset += piece)
        reader.feed(document.data() + offset, qsizetype(std::min(piece, document.size() - offset)));
    reader.finish();
    return events;
}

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

} // namespace

TEST(XmltvParallelReader, GivesTheEventsOfOneReaderWhereverTheDocumentIsCut)
{
    const Events expected = sequential(kTricky);
    ASSERT_EQ(expected.size(), 4u);
    for (const qsizetype segment : {1, 40, 200, 100000})
        for (const std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(4096)})
            EXPECT_EQ(parallel(kTricky, segment, piece), expected) << segment << "/" << piece;

    const std::string large = guide({{"a", "A"}, {"b", "B"}}, halfHours("a", QDateTime(QDate(2026, 1, 15), QTime(0, 0), Qt::UTC), 5000));
    EXPECT_EQ(parallel(large, 4096, 65536), sequential(large));
    const std::string prefixed = "<tv:tv xmlns:tv=\"urn:x\"><tv:channel id=\"p\"><tv:display-name>P</tv:display-name></tv:channel></tv:tv>";
    EXPECT_EQ(parallel(prefixed, 1, 3), sequential(prefixed));
    EXPECT_EQ(parallel("<tv/>", 1, 1), Events{});
}

TEST(XmltvParallelReader, RefusesWhatOneReaderRefuses)
{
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
        EXPECT_THROW(parallel(document, 1, 2), XmltvSyntaxException) << document;
    }
}
