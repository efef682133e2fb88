// What kind of source a pasted or typed link is, over real-looking inputs: the type, the portal, the
// credentials and the name offered; and the address forms the screen saves.
#include "features/sources/domain/source_link_detection.h"

#include <gtest/gtest.h>

namespace {

// A null pointer in one of the last four fields means that the detection must leave that field
// unset; "" means set but empty. The row with `username=&password=` depends on the difference: it
// expects an Xtream link with two empty credentials.
struct DetectionCase {
    const char *text;
    DetectedSourceType type;
    const char *server;
    const char *username;
    const char *password;
    const char *suggestedName;
};

// Turns a table cell into the optional that the state holds, so the two compare directly. It tests
// the pointer and not the length, because "" has to stay a value.
std::optional<QString> textOrNone(const char *text)
{
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

} // namespace

TEST(SourceLinkDetection, TellsTheKindOfEveryRealLookingLink)
{
    // The rows are filled by position, and the last four fields share one type, so swapping user
    // name and password in a row still compiles and only shows up as a failed comparison.
    const DetectionCase cases[] = {
        {"", DetectedSourceType::none, nullptr, nullptr, nullptr, nullptr},
        {"https://iptv.example.com/lists/family.m3u", DetectedSourceType::m3u, nullptr, nullptr, nullptr, "iptv.example.com"},
        {"https://iptv.example.com/lists/family", DetectedSourceType::m3u, nullptr, nullptr, nullptr, "iptv.example.com"},
        {"http://Portal.Example.com:8080/get.php?username=anna&password=s3cret&type=m3u_plus&output=ts", DetectedSourceType::xtream,
         "http://portal.example.com:8080", "anna", "s3cret", "portal.example.com"},
        // Any path: the two keys alone make an Xtream link; the default port is left out of the server.
        {"https://portal.example.com:443/anything?password=p&username=u", DetectedSourceType::xtream, "https://portal.example.com", "u", "p",
         "portal.example.com"},
        // Form-encoded values: "+" is a space, escapes are decoded, "&" inside a value stays in it.
        {"http://portal.example.com/get.php?username=anna+b&password=a%26b%2Bc", DetectedSourceType::xtream, "http://portal.example.com",
         "anna b", "a&b+c", "portal.example.com"},
        {"http://portal.example.com/get.php?username=&password=", DetectedSourceType::xtream, "http://portal.example.com", "", "",
         "portal.example.com"},
        {"http://portal.example.com/get.php?username=anna", DetectedSourceType::m3u, nullptr, nullptr, nullptr, "portal.example.com"},
        // Without a scheme: the portal gets "http://", and no name is offered.
        {"portal.example.com/get.php?username=u&password=p", DetectedSourceType::xtream, "http://portal.example.com", "u", "p", nullptr},
        // A host with a port and no scheme is recognised as the Xtream source it will be saved as.
        {"portal.example.com:8080/get.php?username=u&password=p", DetectedSourceType::xtream, "http://portal.example.com:8080", "u", "p",
         nullptr},
        {"10.0.0.5:8000/get.php?username=u&password=p", DetectedSourceType::xtream, "http://10.0.0.5:8000", "u", "p", nullptr},
        // Another scheme with a host is a playlist link, even with both keys.
        {"rtmp://live.example.com/app?username=u&password=p", DetectedSourceType::m3u, nullptr, nullptr, nullptr, "live.example.com"},
        {"example.com", DetectedSourceType::m3u, nullptr, nullptr, nullptr, "example.com"},
        {"playlist", DetectedSourceType::invalid, nullptr, nullptr, nullptr, nullptr},
        {"ftp//broken", DetectedSourceType::invalid, nullptr, nullptr, nullptr, nullptr},
        {"https://iptv.example.com/a b.m3u", DetectedSourceType::invalid, nullptr, nullptr, nullptr, nullptr},
    };
    for (const DetectionCase &c : cases) {
        // The five expectations below sit on the same lines for each row; the trace adds the link
        // to a failure so the row can be found.
        SCOPED_TRACE(c.text);
        const UrlDetectionState state = SourceLinks::buildUrlDetectionState(QString::fromUtf8(c.text));
        // These are EXPECT and not ASSERT, so a wrong type still lets the other fields and the
        // remaining rows report.
        EXPECT_EQ(state.type, c.type);
        EXPECT_EQ(state.server, textOrNone(c.server));
        EXPECT_EQ(state.username, textOrNone(c.username));
        EXPECT_EQ(state.password, textOrNone(c.password));
        EXPECT_EQ(state.suggestedName, textOrNone(c.suggestedName));
    }
}

TEST(SourceLinkDetection, PastedSpacesAndLineBreaksAroundALinkAreDropped)
{
    // The capital host and the explicit 443 are there on purpose: trimming has to happen before
    // the link is parsed, or neither would be normalised.
    const QString pasted = QStringLiteral("  \r\nhttps://IPTV.example.com:443/list.m3u\t\n");
    EXPECT_EQ(SourceLinks::normalizeUrl(pasted), QStringLiteral("https://iptv.example.com/list.m3u"));
    // Detection gets the trimmed text here, which is the order under test: normalise first, then
    // detect. What detection makes of the raw paste is not covered.
    const QString trimmed = SourceLinks::normalizeUrl(pasted);
    EXPECT_EQ(SourceLinks::buildUrlDetectionState(trimmed).type, DetectedSourceType::m3u);
}

TEST(SourceLinkDetection, NormalisesLinksAsTheScreenSavesThem)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"   ", ""},
        {"HTTP://Example.COM:80/Path/List.m3u", "http://example.com/Path/List.m3u"},
        {"example.com/list.m3u", "http://example.com/list.m3u"},
        {"example.com:8080", "http://example.com:8080"},
        {"playlist", "playlist"},
        {"rtmp://live.example.com/app", "rtmp://live.example.com/app"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SourceLinks::normalizeUrl(QString::fromUtf8(text)), QString::fromUtf8(expected));
    }
}

TEST(SourceLinkDetection, AVeryLongLinkIsStillRecognised)
{
    const QString path = QString(20000, QLatin1Char('a'));
    // Both keys come after the 20000 letters, so a detection that capped or cut its input would
    // miss them. The path also ends in ".m3u", which must not outweigh the keys.
    const QString link = QStringLiteral("https://iptv.example.com/") + path + QStringLiteral(".m3u?username=u&password=p");
    const UrlDetectionState state = SourceLinks::buildUrlDetectionState(link);
    EXPECT_EQ(state.type, DetectedSourceType::xtream);
    EXPECT_EQ(state.server, QStringLiteral("https://iptv.example.com"));
}

TEST(SourceLinkDetection, TheThreeXtreamFieldsMakeADetectionOnlyWhenComplete)
{
    const UrlDetectionState complete =
        SourceLinks::detectCredentials(QStringLiteral(" Portal.example.com:8080/player_api.php "), QStringLiteral(" anna "), QStringLiteral("pw"));
    EXPECT_EQ(complete.type, DetectedSourceType::xtream);
    EXPECT_EQ(complete.server, QStringLiteral("http://portal.example.com:8080"));
    EXPECT_EQ(complete.username, QStringLiteral("anna"));
    // A name is offered here although the host was typed without a scheme; a full link without
    // one, in the table above, offers none.
    EXPECT_EQ(complete.suggestedName, QStringLiteral("portal.example.com"));

    // The empty user name alone is enough to refuse the detection: no type and no server, even
    // though the server is valid. The name still comes through, as it needs only the host.
    const UrlDetectionState partial = SourceLinks::detectCredentials(QStringLiteral("https://portal.example.com"), {}, QStringLiteral("pw"));
    EXPECT_EQ(partial.type, DetectedSourceType::none);
    EXPECT_EQ(partial.server, std::nullopt);
    EXPECT_EQ(partial.suggestedName, QStringLiteral("portal.example.com"));

    // Text that cannot be a host is trimmed and handed back, so what the user typed is not lost.
    EXPECT_EQ(SourceLinks::normalizeXtreamHost(QStringLiteral(" not a host ")), QStringLiteral("not a host"));
}

TEST(SourceLinkDetection, MaskingHidesEveryPasswordValueAndKeepsTheRest)
{
    // The mask is eight bullets whatever the password, so "x" and "p%40ss" look alike and the
    // length is not shown.
    const QString dots(8, QChar(0x2022));
    // The key matches in any case and keeps its spelling; the value ends at "&" or "#". An empty
    // value gets no bullets, and "mypassword" is left alone because the whole key has to match.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("http://h.test/get.php?username=a&password=p%40ss&type=m3u_plus"),
         QStringLiteral("http://h.test/get.php?username=a&password=") + dots + QStringLiteral("&type=m3u_plus")},
        {QStringLiteral("http://h.test/get.php?PASSWORD=x#top"), QStringLiteral("http://h.test/get.php?PASSWORD=") + dots + QStringLiteral("#top")},
        {QStringLiteral("http://h.test/get.php?username=a&password="), QStringLiteral("http://h.test/get.php?username=a&password=")},
        {QStringLiteral("http://h.test/list.m3u?mypassword=x"), QStringLiteral("http://h.test/list.m3u?mypassword=x")},
    };
    for (const auto &[link, expected] : cases) {
        SCOPED_TRACE(link.toStdString());
        const SourceLinks::MaskedLink masked = SourceLinks::maskPassword(link);
        EXPECT_EQ(masked.text, expected);
        // The flag must tell whether the text changed, so it is false for the last two rows.
        EXPECT_EQ(masked.masked, expected != link);
    }
}
