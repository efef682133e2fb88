#include "core/utils/credential_free_address.h"
#include "core/utils/source_logins.h"

#include <gtest/gtest.h>

TEST(CredentialFreeAddress, XtreamCredentialsLeaveEveryAddressForm)
{
    const struct {
        const char *address;
        const char *expected;
    } cases[] = {
        {"http://tv.test:8080/movie/alice/s3cret/881.mkv", "http://tv.test:8080/movie/881.mkv"},
        {"http://tv.test/series/alice/s3cret/31.mp4", "http://tv.test/series/31.mp4"},
        {"http://tv.test/LIVE/alice/s3cret/12.ts", "http://tv.test/LIVE/12.ts"},
        {"http://tv.test/timeshift/alice/s3cret/60/2026-12-19:20-00/12.ts", "http://tv.test/timeshift/60/2026-12-19:20-00/12.ts"},
        {"http://tv.test/get.php?username=alice&password=s3cret&type=m3u", "http://tv.test/get.php?type=m3u"},
        {"http://tv.test/player_api.php?Username=alice&PASSWORD=s3cret", "http://tv.test/player_api.php"},
        {"https://alice:s3cret@cdn.test/film.mp4", "https://cdn.test/film.mp4"},
        // Nothing to remove: the text stays exactly as given, whatever its path looks like, so that
        // addresses that differ in one segment stay two items.
        {"http://cdn.test/films/action/12.mp4", "http://cdn.test/films/action/12.mp4"},
        {"http://cdn.test/films/drama/12.mp4", "http://cdn.test/films/drama/12.mp4"},
        {"http://tv.test/chaines/tf1/12.ts", "http://tv.test/chaines/tf1/12.ts"},
        {"http://tv.test/live/12.ts", "http://tv.test/live/12.ts"},
        {"http://cdn.test/vod/films/matrix.mp4", "http://cdn.test/vod/films/matrix.mp4"},
        {"http://cdn.test/a/b/trailer.mp4", "http://cdn.test/a/b/trailer.mp4"},
        {"http://tv.test/movie/881.mkv", "http://tv.test/movie/881.mkv"},
        {"HTTP://Tv.Test/x%20y.mp4", "HTTP://Tv.Test/x%20y.mp4"},
        {"The Matrix", "The Matrix"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CredentialFreeAddress::of(QString::fromUtf8(c.address)), QString::fromUtf8(c.expected)) << c.address;

    EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("url:http://tv.test/movie/a/b/1.mkv")),
              QStringLiteral("url:http://tv.test/movie/1.mkv"));
    EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("src:http://tv.test/series/a/b/1")), QStringLiteral("src:http://tv.test/series/1"));
    EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("src:http://tv.test/a/b/1")), QStringLiteral("src:http://tv.test/a/b/1"));
    EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("tmdb:603")), QStringLiteral("tmdb:603"));
}

// A portal's M3U export lists live channels as "/<user>/<password>/<id>.ts": only a stored source's
// login, or a user name with the mark a stored address keeps in place of its password, marks a pair of
// segments as one, wherever it stands; nothing else of that shape changes.
TEST(CredentialFreeAddress, APathLosesOnlyAStoredLogin)
{
    const SourceLoginSet logins({{QStringLiteral("alice"), QStringLiteral("s3cret"), {}, {}}, {QStringLiteral("b b"), QStringLiteral("p/w"), {}, {}}});
    const struct {
        const char *address;
        const char *expected;
    } cases[] = {
        {"http://tv.test:8080/alice/s3cret/12.ts", "http://tv.test:8080/12.ts"},
        {"http://tv.test/alice/s3cret/12", "http://tv.test/12"},
        {"http://tv.test/alice/s3cret/12.m3u8?token=1", "http://tv.test/12.m3u8?token=1"},
        {"http://tv.test/b%20b/p%2Fw/12.ts", "http://tv.test/12.ts"},
        {"http://tv.test/chaines/tf1/1.ts", "http://tv.test/chaines/tf1/1.ts"},
        {"http://tv.test/alice/other/12.ts", "http://tv.test/alice/other/12.ts"},
        {"http://tv.test/s3cret/alice/12.ts", "http://tv.test/s3cret/alice/12.ts"},
        {"http://tv.test/ALICE/s3cret/12.ts", "http://tv.test/ALICE/s3cret/12.ts"},
        {"http://tv.test/alice/s3cret/hd/12.ts", "http://tv.test/hd/12.ts"},
        {"http://tv.test/playlist/alice/s3cret/m3u_plus", "http://tv.test/playlist/m3u_plus"},
        {"http://tv.test/alice/~0123456789abcdef/12.ts", "http://tv.test/12.ts"},
        {"http://tv.test/carol/~0123456789abcdef/12.ts", "http://tv.test/12.ts"},
        {"http://tv.test/alice/~0123456789abcdeg/12.ts", "http://tv.test/alice/~0123456789abcdeg/12.ts"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CredentialFreeAddress::of(QString::fromUtf8(c.address), logins), QString::fromUtf8(c.expected)) << c.address;
    EXPECT_EQ(CredentialFreeAddress::of(QStringLiteral("http://tv.test/alice/s3cret/12.ts"), SourceLoginSet()),
              QStringLiteral("http://tv.test/alice/s3cret/12.ts"));
}

TEST(CredentialFreeAddress, TheLoginsOfTheStoredSourcesApplyWhileTheirHolderPublishesThem)
{
    const QString address = QStringLiteral("http://tv.test/alice/s3cret/12.ts");
    {
        const PublishedSourceLogins first({{QStringLiteral("alice"), QStringLiteral("s3cret"), {}, {}}});
        PublishedSourceLogins second({{QStringLiteral("bob"), QStringLiteral("pa55"), {}, {}}});
        EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("url:") + address), QStringLiteral("url:http://tv.test/12.ts"));
        EXPECT_EQ(CredentialFreeAddress::of(QStringLiteral("http://tv.test/bob/pa55/12.ts")), QStringLiteral("http://tv.test/12.ts"));
        second.withdraw();
        EXPECT_EQ(CredentialFreeAddress::of(QStringLiteral("http://tv.test/bob/pa55/12.ts")), QStringLiteral("http://tv.test/bob/pa55/12.ts"));
        EXPECT_EQ(CredentialFreeAddress::of(address), QStringLiteral("http://tv.test/12.ts"));
    }
    EXPECT_EQ(CredentialFreeAddress::of(address), address);
}

TEST(SourceLogins, ASourceGivesItsOwnFieldsElseTheLoginOfItsListAddress)
{
    const auto login = [](const char *username, const char *password, const char *url) {
        const std::optional<SourceLogin> found =
            SourceLogins::ofSource(QString::fromUtf8(username), QString::fromUtf8(password), QString::fromUtf8(url));
        return found ? (found->username + u'|' + found->password).toStdString() : std::string("none");
    };
    EXPECT_EQ(login(" alice ", "s3cret", "http://tv.test"), "alice|s3cret");
    EXPECT_EQ(login("", "", "http://tv.test/get.php?username=bob&password=p%40ss&type=m3u_plus"), "bob|p@ss");
    EXPECT_EQ(login("alice", "", "http://tv.test/get.php?username=bob&password=pa55"), "bob|pa55");
    EXPECT_EQ(login("", "", "http://tv.test/list.m3u"), "none");
    EXPECT_EQ(login("", "", "http://tv.test/get.php?username=bob"), "none");
}
