#include "core/services/sensitive_data_redactor.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {
const QString kMask = QStringLiteral("\u2022\u2022\u2022");

struct Case {
    QString input;
    QString expected;
};

void expectAll(const std::vector<Case> &cases, QString (*redact)(const QString &))
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(redact(c.input).toStdString(), c.expected.toStdString());
    }
}

QString redactText(const QString &text)
{
    return SensitiveDataRedactor::redactText(text);
}
} // namespace

TEST(SensitiveDataRedactor, RedactTextRemovesSecrets)
{
    expectAll(
        {
            {"login password=hunter2 ok", "login password=<redacted> ok"},
            {"PASSWORD: Hunter2, next", "PASSWORD: <redacted>, next"},
            {"pwd=a;passwd=b", "pwd=<redacted>;passwd=<redacted>"},
            {"username = bob", "username = <redacted>"},
            {"access_token=abc refresh-token=def token=ghi",
             "access_token=<redacted> refresh-token=<redacted> token=<redacted>"},
            {"apiKey=k1 api_key=k2 client_secret=s", "apiKey=<redacted> api_key=<redacted> client_secret=<redacted>"},
            {"{password: secret}", "{password: <redacted>}"},
            // A key joined to a prefix or in camel case is still a key; a longer word is not.
            {"mypassword=x tokens=y", "mypassword=<redacted> tokens=y"},
            {R"({"userPassword":"x","passwordHint":"y"})", R"({"userPassword":"<redacted>","passwordHint":"y"})"},
            {"authToken=a csrfToken=b tokenCount=3", "authToken=<redacted> csrfToken=<redacted> tokenCount=3"},
            // XML elements, with or without attributes; an empty one has nothing to hide.
            {"<login><user>bob</user><password>x</password></login>",
             "<login><user>bob</user><password><redacted></password></login>"},
            {R"(<authToken kind="a">x</authToken><token/><pin></pin>)",
             R"(<authToken kind="a"><redacted></authToken><token/><pin></pin>)"},
            // What follows an already redacted part is still the value.
            {"password=<redacted>x", "password=<redacted>"},
            {"http://bob:x@h.tv/<redacted>", "http://h.tv/<redacted>"},
            {"Authorization: Bearer eyJhbGciOi.x.y", "Authorization: Bearer <redacted>"},
            {"header bearer abc123, next", "header Bearer <redacted>, next"},
            // JSON bodies and map dumps.
            {R"({"username":"bob","password":"p@ss, word"})", R"({"username":"<redacted>","password":"<redacted>"})"},
            {R"({"accessToken": "a.b.c", "refreshToken" : 'r'})",
             R"({"accessToken": "<redacted>", "refreshToken" : '<redacted>'})"},
            {R"({"password":"with \"quote\" inside"})", R"({"password":"<redacted>"})"},
            // Profile and parental PINs.
            {R"({"name":"Kids","pin":"1234"})", R"({"name":"Kids","pin":"<redacted>"})"},
            {"parental_pin=0000 spin=3", "parental_pin=<redacted> spin=3"},
            // A key with an empty value does not take the next key for its value.
            {"username= token: abc password=", "username= token: <redacted> password="},
            {"Authorization: Bearer token: abc", "Authorization: Bearer token: <redacted>"},
            // An unbalanced quote does not hide the quoted key after it, and otherwise runs to the end of
            // its line, blanks included.
            {R"(password="abc {"password":"second"})", R"(password="<redacted>" {"password":"<redacted>"})"},
            {"login password=\"Zq7 Zq7 Zq7Secret\nnext line", "login password=\"<redacted>\"\nnext line"},
            // A password with blanks in an address's user part, up to its "@"; a port is no password.
            {"open http://bob:Zq7 Zq7Secret@portal.tv/live.m3u now", "open http://portal.tv/<redacted>.m3u now"},
            // A password with blanks in an address's query or Xtream path, as portals are asked: to the end
            // of its value, the rest of the address and line kept.
            {"GET http://portal.tv/player_api.php?username=bob&password=Zq7 Zq7Secret&action=get_live_streams failed",
             "GET http://portal.tv/<redacted>.php?username=<redacted>&password=<redacted>&action=<redacted> failed"},
            {"play http://portal.tv:8080/live/b ob/Zq7 Zq7Secret/123.ts now", "play http://portal.tv:8080/<redacted>.ts now"},
            {"play portal.tv:8080/movie/bob/Zq7 Zq7Secret/9.mkv now", "play portal.tv:8080/<redacted>.mkv now"},
            {"GET http://portal.tv:8080 failed, next http://h.tv/a.ts", "GET http://portal.tv:8080/<redacted> failed, next http://h.tv/<redacted>.ts"},
            // Xtream credentials in a URL path and in a query.
            {"open http://portal.tv:8080/live/bob/secret/123.ts now", "open http://portal.tv:8080/<redacted>.ts now"},
            {"GET http://portal.tv/get.php?username=bob&password=secret&type=m3u_plus failed",
             "GET http://portal.tv/<redacted>.php?username=<redacted>&password=<redacted>&type=<redacted> failed"},
            {"see file:///home/alice/clip.mp4", "see file://<local-file>"},
            // Local paths.
            {"cannot open /home/alice/Videos/clip.mkv", "cannot open <local-path>"},
            {"db at /Users/alice/Library/app.db, retrying", "db at <local-path>, retrying"},
            {R"(saved to C:\Users\Alice\Downloads\film.mp4)", "saved to <local-path>"},
            {"cache C:/Users/Alice/AppData/Local/orvik", "cache <local-path>"},
            {R"(share \\nas\media\films)", "share <local-path>"},
            {"path=(/var/tmp/x)", "path=(<local-path>)"},
            // Not paths: tags, fractions, single segments.
            {"[PERF][SYNC][login] START 1/2 and/or /health", "[PERF][SYNC][login] START 1/2 and/or /health"},
            {"", ""},
        },
        &redactText);
    EXPECT_EQ(SensitiveDataRedactor::redactText(std::nullopt), "<no-details>");
}

TEST(SensitiveDataRedactor, NoCredentialFormLeavesItsSecretInTheLog)
{
    // Every form a credential reaches a log line in; "S3cr3tZq" is the secret of each.
    const char *const forms[] = {
        // User information of addresses of every scheme.
        "ftp://bob:S3cr3tZq@files.example.com/guide.xml",
        "rtmps://bob:S3cr3tZq@live.example.com/app/stream",
        "rtsps://bob:S3cr3tZq@cam.example.com:322/ch1",
        "mms://bob:S3cr3tZq@media.example.com/live",
        "srt://relay.example.com:9000?streamid=play&passphrase=S3cr3tZq",
        "sftp://bob:S3cr3tZq@h.example.com/x",
        "HTTP://bob:S3cr3tZq@portal.tv/live.m3u",
        // Xtream addresses, whole, without a scheme or scheme-relative, short.
        "play http://portal.tv:8080/live/bob/S3cr3tZq/123.ts",
        "play portal.tv:8080/live/bob/S3cr3tZq/123.ts",
        "play portal.tv/movie/bob/S3cr3tZq/9.mkv",
        "play //portal.tv/series/bob/S3cr3tZq/7.mp4",
        "play //h:8080/bob/S3cr3tZq/123",
        "play 10.0.0.5:8080/live/bob/S3cr3tZq/1.ts",
        "play h:8080/bob/S3cr3tZq/123",
        "play http://h:8080/bob/S3cr3tZq/123",
        "play portal.tv/get.php?username=bob&password=S3cr3tZq",
        // Passwords with blanks: in the user part of an address, plain or quoted, and in an unbalanced quote.
        "open http://bob:pa ss S3cr3tZq@portal.tv/live.m3u",
        "open http://bob:p@ss S3cr3tZq@portal.tv/live.m3u",
        "GET http://portal.tv/player_api.php?username=bob&password=a b S3cr3tZq&action=get_vod_streams failed",
        "GET portal.tv:8080/player_api.php?username=b ob&password=a b S3cr3tZq&action=get_series",
        "GET http://portal.tv/get.php#password=a b S3cr3tZq&username=bob failed",
        "GET http://portal.tv/get.php?username=bob&password=a S3cr3tZq#top failed",
        "GET http://portal.tv/cb#access_token=a S3cr3tZq&expires_in=60 failed",
        R"({"url":"http://portal.tv/get.php#token=a S3cr3tZq&type=m3u"})",
        // A key after the parameter a spaced credential runs to, whose value stands past the next blank.
        "GET http://portal.tv/get.php?type=m3u&password=a b#Cookie: sid=S3cr3tZq",
        "GET http://portal.tv/get.php?password=a b#Authorization: Basic S3cr3tZq",
        "GET http://portal.tv/get.php#password=a b&token: S3cr3tZq",
        "GET http://portal.tv/get.php?password=a b&token : S3cr3tZq",
        "GET http://portal.tv/get.php?password=a b&token= S3cr3tZq",
        "GET http://portal.tv/get.php?password=a b&pass%3D S3cr3tZq",
        "GET http://portal.tv/get.php?password=a b S3cr3tZq &username=bob",
        "GET http://portal.tv/get.php#token=a b S3cr3tZq #type=m3u",
        "play http://portal.tv:8080/live/bob/a b S3cr3tZq/123.ts",
        "play portal.tv/timeshift/bob/a b S3cr3tZq/60/2024-01-01:10-00/5.ts",
        R"({"url":"http://portal.tv/series/b o b/a b S3cr3tZq/7.mp4","next":1})",
        // User information without a scheme.
        "open bob:S3cr3tZq@portal.tv/live.m3u",
        "open //bob:S3cr3tZq@portal.tv/live.m3u",
        R"({"url":"http://bob:a b S3cr3tZq@portal.tv/x"})",
        "password=\"a b S3cr3tZq",
        "password='a b S3cr3tZq",
        R"({"password":"a b S3cr3tZq)",
        R"(&quot;password&quot;:&quot;a b S3cr3tZq)",
        // Addresses broken by a quote or a no-break space inside the password.
        "open http://portal.tv/live/bob/pa\"S3cr3tZq/1.ts",
        "open http://portal.tv/live/bob/pa'S3cr3tZq/1.ts",
        "open http://portal.tv/live/bob/pa\u00A0S3cr3tZq/1.ts",
        "open http://portal.tv/live/bob/pa\u202FS3cr3tZq/1.ts",
        R"({"url":"http://portal.tv/live/bob/S3cr3tZq/1.ts","next":"http://b.tv/live/u/S3cr3tZq/2.ts"})",
        // Named values.
        "pass=S3cr3tZq",
        "new_password=S3cr3tZq",
        "old-password: S3cr3tZq",
        "auth_token=S3cr3tZq",
        "id_token=S3cr3tZq",
        "session_token=S3cr3tZq",
        "secret=S3cr3tZq",
        "client_secret=S3cr3tZq",
        "passphrase=S3cr3tZq",
        "x-api-key: S3cr3tZq",
        "PASSWORD = S3cr3tZq",
        // Headers.
        "Authorization: Basic S3cr3tZq",
        "authorization=Digest S3cr3tZq",
        "Proxy-Authorization: Basic S3cr3tZq",
        "Authorization: Bearer S3cr3tZq",
        R"({"Authorization":"Basic S3cr3tZq"})",
        "Cookie: sid=S3cr3tZq; theme=dark",
        "Set-Cookie: sid=S3cr3tZq; Path=/; HttpOnly",
        R"({"cookie":"sid=S3cr3tZq; a=b"})",
        // JSON, plain, escaped inside a text, HTML-escaped.
        R"({"password":"S3cr3tZq"})",
        R"({"password":"a, S3cr3tZq"})",
        R"("{\"password\":\"S3cr3tZq\"}")",
        R"({\"password\":\"x, S3cr3tZq\"})",
        R"(&quot;password&quot;:&quot;S3cr3tZq&quot;)",
        R"(&quot;password&quot;:&quot;a, S3cr3tZq&quot;)",
        R"(&#34;token&#34;:&#34;S3cr3tZq&#34;)",
        R"('password': 'S3cr3tZq')",
        // Percent-encoded pairs.
        "q=password%3DS3cr3tZq",
        "redirect=%2Flogin%3Fpassword%3DS3cr3tZq%26user%3Db",
        "password%3aS3cr3tZq",
        // Keys joined to a prefix or in camel case.
        "authToken=S3cr3tZq",
        R"({"userPassword":"S3cr3tZq"})",
        "mypassword=S3cr3tZq",
        "sessionSecret: S3cr3tZq",
        // XML elements.
        "<password>S3cr3tZq</password>",
        R"(<Token type="bearer">S3cr3tZq</Token>)",
        // After a part already redacted.
        "password=<redacted>S3cr3tZq",
        R"({"password":"<redacted>S3cr3tZq"})",
        "Authorization: Basic <redacted>S3cr3tZq",
        "Cookie: <redacted>S3cr3tZq",
        "http://bob:S3cr3tZq@portal.tv/<redacted>",
        // A query whose key is the secret.
        "http://portal.tv/get.php?S3cr3tZq=",
        "http://portal.tv/get.php?type=m3u&S3cr3tZq=",
    };
    for (const char *form : forms) {
        const QString text = QString::fromUtf8(form);
        const QString once = SensitiveDataRedactor::redactText(text);
        EXPECT_FALSE(once.contains(u"S3cr3tZq")) << form << " -> " << once.toStdString();
        EXPECT_EQ(SensitiveDataRedactor::redactText(once).toStdString(), once.toStdString()) << form;
    }
}

TEST(SensitiveDataRedactor, RedactTextHoldsOnLongAndHostileValues)
{
    const QString longValue(200000, u'a');
    const QString escapes = QStringLiteral("\\\"").repeated(50000);
    for (const QString &text : {
             // An unbalanced quote: the value runs on to the next key.
             QStringLiteral("password=\"") + longValue + QStringLiteral(" then token=t0k3n and password=second"),
             QStringLiteral("password=\"a ") + longValue + QStringLiteral(" then token=t0k3n and password=second"),
             QStringLiteral("http://a:") + QString(200000, u' ') + QStringLiteral("aaaa@h.tv/ token=t0k3n password=second"),
             QStringLiteral("http://h.tv/live/aaaa") + QStringLiteral(" b").repeated(100000) + QStringLiteral("/1.ts token=t0k3n password=second"),
             QStringLiteral("http://h.tv/get.php?password=aaaa") + QStringLiteral(" b").repeated(100000) + QStringLiteral(" token=t0k3n password=second"),
             QStringLiteral("{\"password\":\"") + longValue + QStringLiteral("\",\"token\":\"t0k3n\"} password=second"),
             QStringLiteral("{\"password\":\"") + escapes + QStringLiteral("\"} token=t0k3n password=second"),
             QStringLiteral("at ") + QStringLiteral("/dir").repeated(50000) + QStringLiteral(" token=t0k3n password=second"),
             // Many words that could open an address's user information, none of them closed.
             QStringLiteral("answer ") + QStringLiteral("password=a&").repeated(50000) + QStringLiteral(" token=t0k3n password=second"),
         }) {
        const QString redacted = SensitiveDataRedactor::redactText(text);
        EXPECT_FALSE(redacted.contains(u"t0k3n")) << redacted.right(80).toStdString();
        EXPECT_FALSE(redacted.contains(u"second")) << redacted.right(80).toStdString();
        EXPECT_FALSE(redacted.contains(u"aaaa"));
    }
}

TEST(SensitiveDataRedactor, RedactTextIsIdempotent)
{
    const QStringList samples{
        "GET http://portal.tv/get.php?username=bob&password=secret&type=m3u_plus failed",
        "open rtsp://cam.local:554/stream/ch1?token=abc and file:///C:/x.png",
        R"({"password":"x","token":"y"} Bearer abc /home/alice/a.txt C:\Users\Alice)",
        "password=<redacted>&user=1",
    };
    for (const QString &sample : samples) {
        SCOPED_TRACE(sample.toStdString());
        const QString once = SensitiveDataRedactor::redactText(sample);
        EXPECT_EQ(SensitiveDataRedactor::redactText(once).toStdString(), once.toStdString());
    }
}

TEST(SensitiveDataRedactor, RedactTextTreatsUnicodeSpacesAsSeparators)
{
    // A no-break space ends a URL and a credential value, as any other blank does.
    EXPECT_EQ(SensitiveDataRedactor::redactText(QStringLiteral("password=abc\u00A0next")),
              QStringLiteral("password=<redacted>\u00A0next"));
    EXPECT_EQ(SensitiveDataRedactor::redactText(QStringLiteral("http://h.tv/a/b.ts\u2003tail")),
              QStringLiteral("http://h.tv/<redacted>.ts\u2003tail"));
}

TEST(SensitiveDataRedactor, RedactUrlKeepsOnlySchemeHostPortAndExtension)
{
    expectAll(
        {
            {"http://portal.tv:8080/live/bob/secret/123.ts", "http://portal.tv:8080/<redacted>.ts"},
            {"  HTTPS://User:Pass@CDN.Example.com:443/movie/a/b/9.MKV#frag  ",
             "https://cdn.example.com/<redacted>.MKV"},
            {"http://h.tv:80/x/index.m3u8", "http://h.tv/<redacted>.m3u8"},
            {"rtmp://h.tv:1935/app/key", "rtmp://h.tv:1935/<redacted>"},
            {"http://h.tv/a/file.verylongext", "http://h.tv/<redacted>"},
            {"http://h.tv/a/", "http://h.tv/<redacted>"},
            {"http://h.tv/get.php?username=u&password=p&output=",
             "http://h.tv/<redacted>.php?username=<redacted>&password=<redacted>&<redacted>="},
            {"http://h.tv/play?eyJhbGciOiJIUzI1NiJ9", "http://h.tv/<redacted>?<redacted>"},
            {"file:///home/alice/a.mkv", "file://<local-file>"},
            {"FILE://server/share/a.mkv", "file://<local-file>"},
            {"no scheme here", "<redacted-url>"},
            {"portal.tv/live/u/p/1.ts", "<redacted-url>"},
            {"mailto:someone", "<redacted-url>"},
            {"   ", "<empty-url>"},
            // Hosts and ports that the parse writes in its own form, and a plain address beside each.
            {"http://xn--bcher-kva.ch/a.ts", "http://b\u00fccher.ch/<redacted>.ts"},
            {"http://1.2.3/a.ts", "http://1.2.0.3/<redacted>.ts"},
            {"http://H.TV:08080/a.ts", "http://h.tv:8080/<redacted>.ts"},
            {"http://h.tv:65536/a.ts", "<redacted-url>"},
            {"HTTP://bob:Zq7@H.TV:8080/live/a.TS?Token=x", "http://h.tv:8080/<redacted>.TS?Token=<redacted>"},
            {"http://h.tv/a.ts?", "http://h.tv/<redacted>.ts?"},
        },
        &SensitiveDataRedactor::redactUrl);
}

TEST(SensitiveDataRedactor, RedactUrlForDisplayMasksCredentialsButKeepsTheShape)
{
    expectAll(
        {
            {"http://portal.tv:8080/timeshift/bob/secret/120/2026-01-15:12-00/77.ts",
             "http://portal.tv:8080/timeshift/" + kMask + "/" + kMask + "/120/2026-01-15:12-00/77.ts"},
            {"http://portal.tv:8080/get.php?username=bob&password=secret&type=m3u_plus",
             "http://portal.tv:8080/get.php?username=" + kMask + "&password=" + kMask + "&type=" + kMask},
            {"https://user:pw@epg.example.com/guide.xml.gz?flag&empty=#top",
             "https://" + kMask + "@epg.example.com/guide.xml.gz?" + kMask + "&empty=#" + kMask},
            {"http://h.tv/live/u", "http://h.tv/live/" + kMask},
            // The short Xtream form: user and password, then the stream.
            {"http://h:8080/user/PASS/123", "http://h:8080/" + kMask + "/" + kMask + "/123"},
            {"http://h:8080/user/PASS/123.ts", "http://h:8080/" + kMask + "/" + kMask + "/123.ts"},
            {"http://h.tv/guides/fr/guide.xml", "http://h.tv/guides/fr/guide.xml"},
            {"http://h.tv/dl/abcdEFGH12345678xyz/list.m3u", "http://h.tv/dl/" + kMask + "/list.m3u"},
            {"http://h.tv/dl/abcdefghijklmnop12/list.m3u", "http://h.tv/dl/abcdefghijklmnop12/list.m3u"},
            {"http://h.tv/", "http://h.tv/"},
            {"http://h.tv", "http://h.tv"},
            {"http://h.tv/a%20b/c", "http://h.tv/a b/c"},
            {"file:///home/alice/guide.xml", "file://<local-file>"},
            {"", ""},
            {"http://h.tv:99999/x?password=1", "<redacted-url>"},
        },
        &SensitiveDataRedactor::redactUrlForDisplay);
}

TEST(SensitiveDataRedactor, RedactTextFindsKeysAndAddressEndsWhereverTheyStand)
{
    // Keys sought near their words only, and address ends read without a pattern, give what a search
    // of every position gives: long prefixes, encoded and escaped quotes, signs that fold to letters.
    expectAll({
                  {"x new_auth-password=Zq7 and id_token: Zq7", "x new_auth-password=<redacted> and id_token: <redacted>"},
                  {"a%3Dpassword%3DZq7 b", "a%3Dpassword%3D<redacted> b"},
                  {"{&quot;password&quot;:&quot;Zq7&quot;}", "{&quot;password&quot;:<redacted>}"},
                  {R"({\"api_key\":\"Zq7\"})", R"({\"api_key\":<redacted>})"},
                  {QStringLiteral("pa\u017Fsword=Zq7 to\u212Aen=Zq7 \u017Fecret: Zq7"),
                   QStringLiteral("pa\u017Fsword=<redacted> to\u212Aen=<redacted> \u017Fecret: <redacted>")},
                  {QStringLiteral("\u017Fecret=username"), QStringLiteral("\u017Fecret=<redacted>")},
                  {"a-b-pin=Zq7 a-b-password=Zq7 aPassword=Zq7", "a-b-pin=<redacted> a-b-password=<redacted> aPassword=<redacted>"},
                  {QStringLiteral("http://h.tv/\u017Feries/bob/Zq7 Zq7/1.ts tail"), "http://h.tv/<redacted>.ts tail"},
                  {"portal.tv:8080/LIVE/bob/Zq7 Zq7/1.ts tail", "portal.tv:8080/<redacted>.ts tail"},
                  {"http://h.tv/a/live/bob/Zq7 Zq7/b/c tail", "http://h.tv/<redacted> tail"},
                  {"http://h.tv/get.php?a=1&password=Zq7 Zq7&type=m3u tail",
                   "http://h.tv/<redacted>.php?a=<redacted>&password=<redacted>&type=<redacted> tail"},
                  // Paths and schemeless addresses sought only where they may start.
                  {"C:/x at start", "<local-path> at start"},
                  {R"(aC:\x ~/a/b x\\nas\share y)", R"(aC:\x ~/a/b x\\nas\share y)"},
                  {QStringLiteral("\u00E9/home/a/b x=/a/b y=C:\\d"), QStringLiteral("\u00E9<local-path> x=<local-path> y=<local-path>")},
                  {"(portal.tv/live/u/p/1.ts) 'portal.tv/a' go //h.tv:8080/a/b", "(portal.tv/<redacted> 'portal.tv/<redacted>' go //h.tv:8080/<redacted>"},
                  {"http:portal.tv/a a@portal.tv/x at http://bob:pw@h.tv/x and 1/2", "http:portal.tv/a a@portal.tv/x at http://h.tv/<redacted> and 1/2"},
                  {QStringLiteral("\u017Fecret.tv/a b"), "secret.tv/<redacted> b"},
                  // Values already redacted, whole or not.
                  {"password=<REDACTED> x password:<redacted>", "password=<REDACTED> x password:<redacted>"},
                  {"password=<redacted>/x", "password=<redacted>"},
                  // Query keys, each read once for a line.
                  {"http://h/get.php?a=b?password=c d&e=f tail", "http://h/<redacted>.php?a=<redacted>&e=<redacted> tail"},
                  {"http://h/get.php?Password=a b&x=1 tail", "http://h/<redacted>.php?Password=<redacted>&x=<redacted> tail"},
                  {"http://h/a?tokens=a b&c=1 http://h/a?token=c d&e=1 tail",
                   "http://h/<redacted>?tokens=<redacted> b&c=1 http://h/<redacted>?token=<redacted>&e=<redacted> tail"},
              },
              redactText);
}

TEST(SensitiveDataRedactor, RedactTextKeepsSpacedCredentialsOfAnAddressWhole)
{
    // A credential of a query or a fragment that holds blanks runs over them to the next parameter; an
    // address whose last value is not a credential, or that no parameter follows, ends at its blank.
    expectAll({
                  {"get http://h/get.php#password=a b&username=u tail", "get http://h/<redacted>.php tail"},
                  {"get http://h/get.php?username=u&password=a b&type=m3u tail",
                   "get http://h/<redacted>.php?username=<redacted>&password=<redacted>&type=<redacted> tail"},
                  {"get http://h/get.php?password=a b c#top tail", "get http://h/<redacted>.php?password=<redacted> tail"},
                  {"get http://h/get.php?password=a b#x&type=m3u tail", "get http://h/<redacted>.php?password=<redacted> tail"},
                  {"get http://h/cb#access_token=a b&token_type=bearer tail", "get http://h/<redacted> tail"},
                  {"get http://h/cb#x=1&token=a b&y=2 tail", "get http://h/<redacted> tail"},
                  {"get http://h/get.php?token=a b&type=m3u tail", "get http://h/<redacted>.php?token=<redacted>&type=<redacted> tail"},
                  {"get http://h/get.php?api_key=a b&type=m3u tail", "get http://h/<redacted>.php?api_key=<redacted>&type=<redacted> tail"},
                  {"get http://h/get.php#client_secret=a b&x=1 tail", "get http://h/<redacted>.php tail"},
                  {"get http://h/get.php#username=a b#password=c d&x=1 tail", "get http://h/<redacted>.php tail"},
                  {R"({"url":"http://h/get.php#password=a b&username=u","next":1})", R"({"url":"http://h/<redacted>.php","next":1})"},
                  {"get portal.tv/get.php#password=a b&username=u tail", "get portal.tv/<redacted>.php tail"},
                  {"get //portal.tv/get.php?password=a b#x tail", "get //portal.tv/<redacted>.php?password=<redacted> tail"},
                  // Ordinary text after the address stays.
                  {"get http://h/get.php#password=a failed", "get http://h/<redacted>.php failed"},
                  {"get http://h/a.ts#t=10 b&c=d", "get http://h/<redacted>.ts b&c=d"},
                  {"get http://h/get.php?type=m3u b#2", "get http://h/<redacted>.php?type=<redacted> b#2"},
                  {"get http://h/get.php#password=<redacted> b&c=d", "get http://h/get.php#password=<redacted> b&c=d"},
                  {"get http://h/get.php#password=a\nb&c=d", "get http://h/<redacted>.php\nb&c=d"},
                  {"get http://h/get.php?username=u&password=p failed with code #500",
                   "get http://h/<redacted>.php?username=<redacted>&password=<redacted> failed with code #500"},
                  {"get http://h/get.php#token=p failed & retrying", "get http://h/<redacted>.php failed & retrying"},
              },
              redactText);
}
