/*
 * Feeds small XMLTV documents through XmltvDocumentReader into XmltvEventStateMachine and checks
 * the channels and programmes that come out. The parse helper joins the two and collects what the
 * callbacks deliver, while tv wraps a fragment in a complete document. The tests cover which
 * fields win, which programmes are dropped, how text is repaired, cut and reused, and which
 * documents are refused with an exception.
 */
#include "domain/guide/epg_errors.h"
#include "features/epg/data/parse/xmltv_document_reader.h"

#include <gtest/gtest.h>

namespace {

struct Parsed {
    GuideChannelList channels;
    std::vector<EpgProgram> programs;
};

// Runs a whole document in one feed, then calls finish to end it. The callbacks fill parsed while
// the reader runs, and an XmltvSyntaxException passes through to the caller, which the refusal
// test relies on.
Parsed parse(const std::string &body)
{
    Parsed parsed;
    XmltvEventStateMachine events([&](const QString &id, const QString &name) { parsed.channels.set(id, name); },
                                  [&](EpgProgram &&program) { parsed.programs.push_back(std::move(program)); });
    XmltvDocumentReader reader(events);
    reader.feed(body.data(), qsizetype(body.size()));
    reader.finish();
    return parsed;
}

// The DOCTYPE names an external DTD on purpose: guides built here must be accepted with it,
// although entity declarations are refused.
std::string tv(const std::string &inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE tv SYSTEM \"xmltv.dtd\"><tv>" + inner + "</tv>";
}

const std::string kTimes = R"(start="20260115200000 +0000" stop="20260115210000 +0000")";

} // namespace

TEST(XmltvEventStateMachine, KeepsTheFirstOfEachFieldAndReadsPrefixedNames)
{
    // Only the first channel is reported, since the second has no display name and the third has
    // no id. The four programmes are a full one with repeated fields, one with prefixed elements
    // and attributes, one without a title element and one whose title is empty.
    const Parsed parsed = parse(tv(
        R"(<channel id="one.fr"><display-name>Chaîne Une</display-name><display-name>Other</display-name></channel>)"
        R"(<channel id="nameless.fr"><icon src="x"/></channel>)"
        R"(<channel><display-name>No id</display-name></channel>)"
        "<programme " + kTimes + R"( channel="one.fr"><title>First</title><title>Second</title>)"
        R"(<desc>Part <b>bold</b> end</desc><category>News</category><category>Other</category>)"
        R"(<icon src="http://img/1.jpg"/><icon src="http://img/2.jpg"/></programme>)"
        R"(<tv:programme tv:channel="one.fr" tv:start="20260115210000 +0000" tv:stop="20260115220000 +0000">)"
        R"(<tv:title>Prefixed</tv:title></tv:programme>)"
        "<programme " + kTimes + R"( channel="one.fr"/>)"
        "<programme " + kTimes + R"( channel="one.fr"><title/></programme>)"));

    ASSERT_EQ(parsed.channels.size(), 1);
    EXPECT_EQ(parsed.channels.entries()[0].first, "one.fr");
    EXPECT_EQ(parsed.channels.entries()[0].second, "Chaîne Une");
    ASSERT_EQ(parsed.programs.size(), 4u);
    const EpgProgram &first = parsed.programs[0];
    EXPECT_EQ(first.title, "First");
    // Text inside a nested element belongs to the description, and so does the text after it.
    EXPECT_EQ(first.description, "Part bold end");
    EXPECT_EQ(first.category, "News");
    EXPECT_EQ(first.icon, "http://img/1.jpg");
    EXPECT_EQ(first.start.toUTC(), QDateTime(QDate(2026, 1, 15), QTime(20, 0), Qt::UTC));
    EXPECT_EQ(parsed.programs[1].title, "Prefixed");
    EXPECT_EQ(parsed.programs[1].channelId, "one.fr");
    // A missing title gets the default text, but an empty title element stays an empty string.
    EXPECT_EQ(parsed.programs[2].title, "Programme sans titre");
    EXPECT_EQ(parsed.programs[3].title, "");
}

TEST(XmltvEventStateMachine, DropsProgrammesWithoutChannelOrReadableTimes)
{
    // An unreadable stop, a missing channel and a missing start each drop their programme, which
    // leaves two of the five.
    const Parsed parsed = parse(tv(
        R"(<programme start="20260115200000 +0000" stop="bad" channel="a"><title>Bad stop</title></programme>)"
        R"(<programme start="20260115200000 +0000" stop="20260115210000 +0000"><title>No channel</title></programme>)"
        R"(<programme stop="20260115210000 +0000" channel="a"><title>No start</title></programme>)"
        "<programme " + kTimes + R"( channel="a"><title>Kept</title></programme>)"
        R"(<programme start="20260115220000 +0000" stop="20260115210000 +0000" channel="a"><title>Backwards</title></programme>)"));
    ASSERT_EQ(parsed.programs.size(), 2u);
    EXPECT_EQ(parsed.programs[0].title, "Kept");
    // A stop before its start is handed on: the stores drop it.
    EXPECT_EQ(parsed.programs[1].title, "Backwards");
}

TEST(XmltvEventStateMachine, ReadsCdataAndRepairsMisdecodedText)
{
    // The title holds UTF-8 that was read as Latin-1 and encoded again: the two bytes of "é"
    // became "Ã" and "©". In the CDATA section the ampersand and the angle bracket are plain text
    // and must arrive as such.
    const Parsed parsed = parse(tv("<programme " + kTimes
                                   + R"( channel="a"><title>TÃ©lÃ©matin</title><desc><![CDATA[Tom & Jerry <3]]></desc></programme>)"));
    ASSERT_EQ(parsed.programs.size(), 1u);
    EXPECT_EQ(parsed.programs[0].title, "Télématin");
    EXPECT_EQ(parsed.programs[0].description, "Tom & Jerry <3");
}

TEST(XmltvDocumentReader, RefusesEntityDeclarationsAndDocumentsThatAreNoGuide)
{
    // Expanding b would give six times the ten characters of a, 60 in all; the declaration is
    // refused before that matters.
    const std::string bomb = R"(<?xml version="1.0"?><!DOCTYPE tv [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;">]>)"
                             R"(<tv><programme channel="x" start="20260115200000" stop="20260115210000"><title>&b;</title></programme></tv>)";
    const std::string external = R"(<?xml version="1.0"?><!DOCTYPE tv [<!ENTITY e SYSTEM "file:///etc/passwd">]><tv>&e;</tv>)";
    const std::string html = "<html><body>Login</body></html>";
    const std::string broken = "<tv><programme></tv>";
    const struct {
        std::string body;
        const char *reason;
    } refused[] = {{bomb, "entity declarations are refused"},
                   {external, "entity declarations are refused"},
                   {html, "not an XMLTV guide"},
                   {broken, "mismatched tag"}};
    // Returning normally counts as a failure. The reason is matched as a part of the message, so
    // the parser may add details such as a position around it.
    for (const auto &c : refused) {
        try {
            parse(c.body);
            ADD_FAILURE() << c.body;
        } catch (const XmltvSyntaxException &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(c.reason))) << error.what();
        }
    }
    // Predefined entities and numeric references need no declaration and must keep working: &#233;
    // is "é".
    EXPECT_NO_THROW(parse(tv("<channel id=\"a\"><display-name>A &amp; B &#233;</display-name></channel>")));
}

TEST(XmltvEventStateMachine, TakesTheProgrammesOwnIconNotOneNestedInARating)
{
    // The rating's icon comes before the programme's own, so taking the first icon at any depth
    // would pick the wrong one. The second programme has only a nested icon and must end up with
    // none.
    const Parsed parsed = parse(tv("<programme " + kTimes + R"( channel="a"><title>T</title>)"
                                   R"(<rating system="CSA"><value>-12</value><icon src="http://img/csa12.png"/></rating>)"
                                   R"(<credits><actor>A<image>x</image></actor></credits>)"
                                   R"(<icon src="http://img/own.jpg"/></programme>)"
                                   "<programme " + kTimes + R"( channel="a"><star-rating><icon src="http://img/star.png"/>)"
                                   R"(</star-rating></programme>)"));
    ASSERT_EQ(parsed.programs.size(), 2u);
    EXPECT_EQ(parsed.programs[0].icon, "http://img/own.jpg");
    EXPECT_EQ(parsed.programs[1].icon, std::nullopt);
}

TEST(XmltvEventStateMachine, CutsAnOversizedDescriptionOnACharacterBoundary)
{
    // "é" is two bytes: the odd filler puts the 1 MiB cut inside one of them.
    std::string description(1023, 'x');
    for (int i = 0; i < 600 * 1024; ++i)
        description += "é";
    // The text is 1023 + 2 × 614400 = 1229823 bytes long. A cut at 1048576 leaves 1047553 bytes
    // after the filler, an odd number, so the last "é" would be halved; it is left out whole and
    // 1048575 bytes remain.
    const Parsed parsed = parse(tv("<programme " + kTimes + R"( channel="a"><desc>)" + description
                                   + "</desc><title>After</title></programme>"));
    ASSERT_EQ(parsed.programs.size(), 1u);
    const QString kept = *parsed.programs[0].description;
    EXPECT_EQ(kept.toUtf8().size(), 1024 * 1024 - 1);
    EXPECT_TRUE(kept.endsWith(u'é'));
    // Cutting the description must not disturb the fields that follow it.
    EXPECT_EQ(parsed.programs[0].title, "After");
}

TEST(XmltvEventStateMachine, RecurringTitlesCategoriesAndDescriptionsEachKeepTheirOwnText)
{
    // More distinct titles than the decoded texts kept, in a cycle, so that texts meet in the same place;
    // beside them one just short enough to be kept, one just too long, an empty one, and a repaired one.
    std::vector<std::string> titles;
    for (int i = 0; i < 300; ++i)
        titles.push_back("Série " + std::to_string(i));
    titles.push_back(std::string(62, 'k'));
    titles.push_back(std::string(63, 'l'));
    titles.push_back("");
    titles.push_back("TÃ©lÃ©matin");
    // Values one character apart, one of them by a trailing space that must survive, and "Sport"
    // is also a description.
    const std::vector<std::string> categories = {"Sport", "Sports", "Sport ", "Information", "Série"};
    // Descriptions come round on another cycle, so that each meets every title and category.
    const std::vector<std::string> descriptions = {"Pas d'information.", "Sport", std::string(200, 'd'), "", "Série 7"};
    // Only the misdecoded title is expected to change; the other texts come back as written.
    const auto repairedText = [](const std::string &text) {
        return text == "TÃ©lÃ©matin" ? QStringLiteral("Télématin") : QString::fromStdString(text);
    };
    std::string body;
    // 304 titles make 912 programmes, so a title returns after 303 others have been read.
    const int programmes = 3 * int(titles.size());
    for (int i = 0; i < programmes; ++i) {
        // Dividing by two holds a description for two programmes while the title and category move
        // on: programmes 0 and 1 share the first description but have "Sport" and "Sports" as
        // categories.
        body += "<programme " + kTimes + R"( channel="a"><title>)" + titles[size_t(i) % titles.size()] + "</title><desc>"
            + descriptions[size_t(i / 2) % descriptions.size()] + "</desc><category>" + categories[size_t(i) % categories.size()]
            + "</category></programme>";
    }
    const Parsed parsed = parse(tv(body));
    ASSERT_EQ(parsed.programs.size(), size_t(programmes));
    // Checked programme by programme, since a reused text that belongs to another entry would
    // leave the count right and only the content wrong.
    for (int i = 0; i < programmes; ++i) {
        const EpgProgram &program = parsed.programs[size_t(i)];
        ASSERT_EQ(program.title, repairedText(titles[size_t(i) % titles.size()])) << i;
        ASSERT_EQ(program.category, QString::fromStdString(categories[size_t(i) % categories.size()])) << i;
        ASSERT_EQ(program.description, QString::fromStdString(descriptions[size_t(i / 2) % descriptions.size()])) << i;
    }
}
