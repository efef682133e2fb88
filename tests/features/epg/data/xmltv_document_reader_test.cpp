/*
 * Checks that XmltvDocumentReader produces the same events as a plain Expat parser that passes all
 * character data to the same kind of state machine. A document goes through both paths, and the
 * channels and programmes they report are written as text lines and compared in order. The reader
 * is fed one byte at a time, while the Expat reference gets the whole document at once.
 */
#include "features/epg/data/parse/xmltv_document_reader.h"

#include <gtest/gtest.h>

#include <expat.h>

namespace {

using Events = std::vector<std::string>;

// The callbacks keep a reference to `events`, so the vector must outlive the machine. A missing
// description or category becomes "-", which keeps it apart from an empty text.
XmltvEventStateMachine machineInto(Events &events)
{
    return XmltvEventStateMachine(
        [&events](const QString &id, const QString &name) {
            events.push_back(("channel " + id + ' ' + name).toStdString());
        },
        [&events](EpgProgram &&program) {
            events.push_back(("programme " + program.title + '|' + program.description.value_or(QStringLiteral("-")) +
                              '|' + program.category.value_or(QStringLiteral("-")))
                                 .toStdString());
        });
}

Events throughTheReader(const std::string &document)
{
    Events events;
    XmltvEventStateMachine machine = machineInto(events);
    XmltvDocumentReader reader(machine);
    // Byte by byte, so that texts arrive in pieces on both sides of every tag.
    for (const char &byte : document)
        reader.feed(&byte, 1);
    // Ends the input. The events are complete only after this call.
    reader.finish();
    return events;
}

// Every text handed to the events, whether they capture it or not.
Events withEveryText(const std::string &document)
{
    Events events;
    XmltvEventStateMachine machine = machineInto(events);
    // A parser made without namespace handling reports names as written, so "tv:title" reaches the
    // machine with its prefix.
    XML_Parser parser = XML_ParserCreate(nullptr);
    // Expat takes plain C function pointers, so the handlers cannot capture anything and get the
    // machine through the user data pointer.
    XML_SetUserData(parser, &machine);
    XML_SetElementHandler(
        parser,
        [](void *events, const XML_Char *name, const XML_Char **attributes) {
            static_cast<XmltvEventStateMachine *>(events)->startElement(name, attributes);
        },
        [](void *events, const XML_Char *name) { static_cast<XmltvEventStateMachine *>(events)->endElement(name); });
    XML_SetCharacterDataHandler(parser, [](void *events, const XML_Char *text, int length) {
        // Expat's text is not null-terminated; the length must travel with it.
        static_cast<XmltvEventStateMachine *>(events)->text(std::string_view(text, std::size_t(length)));
    });
    const bool parsed = XML_Parse(parser, document.data(), int(document.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    EXPECT_TRUE(parsed) << document;
    return events;
}

const std::string kTimes = R"(start="20260115200000 +0000" stop="20260115210000 +0000" channel="a")";

} // namespace

TEST(XmltvDocumentReader, TheCapturedTextsAreThoseOfAReaderThatHandsOverEveryText)
{
    // The bodies cover entities, CDATA, nested and empty elements, titles inside other elements,
    // text between elements, repeated names and prefixed names: places where skipping a text could
    // change what is captured.
    const std::vector<std::string> bodies = {
        "\n  <channel id=\"a\">\n    <display-name>A &amp; B</display-name>\n  </channel>\n",
        "<programme " + kTimes +
            ">\n  <title>Le <b>grand</b> soir</title>\n  <desc><![CDATA[x < y]]> &#233;t&#xE9;</desc>\n</programme>",
        "<programme " + kTimes +
            "><sub-title>Not kept</sub-title>between<title>Kept</title>after<category>News</category></programme>",
        "<programme " + kTimes +
            "><title/><desc></desc><title>Second</title><category><i></i>Film</category></programme>",
        "<programme " + kTimes + "><title>Outer <title>inner</title> rest</title><desc>D</desc></programme>",
        "<tv:programme tv:channel=\"a\" tv:start=\"20260115200000 +0000\" tv:stop=\"20260115210000 +0000\">"
        "<tv:title>Pre</tv:title>fixed<tv:desc>Text</tv:desc></tv:programme>",
        "<channel id=\"b\"><display-name lang=\"fr\">B\n1</display-name><display-name>Other</display-name></channel>"
        "<programme " +
            kTimes + "><credits><title>Credit</title></credits><title>T</title></programme>",
    };
    for (const std::string &body : bodies) {
        const std::string document = "<?xml version=\"1.0\"?><tv>" + body + "</tv>";
        const Events expected = withEveryText(document);
        // Two empty lists would compare equal, so the reference must have reported something.
        EXPECT_FALSE(expected.empty()) << body;
        EXPECT_EQ(throughTheReader(document), expected) << body;
    }
}
