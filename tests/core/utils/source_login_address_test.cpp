#include "core/utils/source_login_address.h"

#include "core/utils/credential_free_address.h"
#include "core/utils/source_list_login.h"

#include <gtest/gtest.h>

namespace {

const QString kMark = QStringLiteral("~0123456789abcdef");
const QString kOtherMark = QStringLiteral("~fedcba9876543210");

// Two stored sources: a portal and an M3U export whose password needs encoding; their marks as the
// cipher would make them.
SourceLoginSet storedLogins()
{
    return SourceLoginSet({{QStringLiteral("alice"), QStringLiteral("s3cret"), kMark, QStringLiteral("tv.test")},
                           {QStringLiteral("b b"), QStringLiteral("p/w&1"), kOtherMark, QStringLiteral("export.test")}});
}

} // namespace

// Every form a login takes in an address: stored with the login's mark in the password's place, and
// given the password back as it leaves; identities are the same from either form.
TEST(SourceLoginAddress, EveryFormOfAStoredLoginIsStoredWithItsMarkAndLeavesWithItsPassword)
{
    const SourceLoginSet logins = storedLogins();
    const struct {
        const char *address;
        const char *stored;
    } cases[] = {
        {"http://tv.test:8080/live/alice/s3cret/12.ts", "http://tv.test:8080/live/alice/~0123456789abcdef/12.ts"},
        {"http://tv.test/movie/alice/s3cret/881.mkv", "http://tv.test/movie/alice/~0123456789abcdef/881.mkv"},
        {"http://tv.test/series/alice/s3cret/31.mp4", "http://tv.test/series/alice/~0123456789abcdef/31.mp4"},
        {"http://tv.test/timeshift/alice/s3cret/60/2026-12-19:20-00/12.ts",
         "http://tv.test/timeshift/alice/~0123456789abcdef/60/2026-12-19:20-00/12.ts"},
        {"http://tv.test/alice/s3cret/9.ts", "http://tv.test/alice/~0123456789abcdef/9.ts"},
        {"http://tv.test/playlist/alice/s3cret/m3u_plus", "http://tv.test/playlist/alice/~0123456789abcdef/m3u_plus"},
        {"http://tv.test/get.php?username=alice&password=s3cret&type=m3u_plus",
         "http://tv.test/get.php?username=alice&password=~0123456789abcdef&type=m3u_plus"},
        {"http://tv.test/xmltv.php?Username=alice&PASSWORD=s3cret", "http://tv.test/xmltv.php?Username=alice&PASSWORD=~0123456789abcdef"},
        {"https://alice:s3cret@cdn.test/dune.mp4", "https://alice:~0123456789abcdef@cdn.test/dune.mp4"},
        {"http://export.test/b%20b/p%2Fw%261/9.ts", "http://export.test/b%20b/~fedcba9876543210/9.ts"},
        {"http://export.test/play?username=b%20b&password=p%2Fw%261&id=5", "http://export.test/play?username=b%20b&password=~fedcba9876543210&id=5"},
        {"http://export.test/b%20b/p%2fw%261/9.ts", "http://export.test/b%20b/~fedcba9876543210/9.ts"},
        {"http://tv.test/live/alice/s3c%72et/12.ts", "http://tv.test/live/alice/~0123456789abcdef/12.ts"},
        {"http://tv.test/get.php?username=alice&password=s3c%72et", "http://tv.test/get.php?username=alice&password=~0123456789abcdef"},
    };
    for (const auto &c : cases) {
        const QString address = QString::fromUtf8(c.address);
        const QString stored = SourceLoginAddress::withoutLogins(address, logins);
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.address;
        EXPECT_EQ(SourceLoginAddress::withoutLogins(stored, logins), stored) << c.address;
        EXPECT_EQ(QUrl(SourceLoginAddress::withLogins(stored, logins)), QUrl(address)) << c.address;
        EXPECT_EQ(CredentialFreeAddress::of(stored, logins), CredentialFreeAddress::of(address, logins)) << c.address;
        EXPECT_FALSE(CredentialFreeAddress::of(stored, logins).contains(u'~')) << c.address;
    }
}

// Only what is a stored source's own login gives way: another portal's login and a token of another
// kind are the channel's own, and an address without any stays as written.
TEST(SourceLoginAddress, WhatIsNoStoredLoginStaysAsItIs)
{
    const SourceLoginSet logins = storedLogins();
    for (const char *address : {"http://other.test/live/bob/pa55/12.ts", "http://tv.test/live/alice/other/12.ts",
                                "http://tv.test/s3cret/alice/12.ts", "http://cdn.test/hls/index.m3u8?token=s3cret",
                                "http://tv.test/play?user=alice&password=s3cret", "http://cdn.test/films/s3cret.mp4",
                                "HTTP://Tv.Test/x%20y.mp4", "The Matrix", ""}) {
        EXPECT_EQ(SourceLoginAddress::withoutLogins(QString::fromUtf8(address), logins), QString::fromUtf8(address)) << address;
        EXPECT_EQ(SourceLoginAddress::withLogins(QString::fromUtf8(address), logins), QString::fromUtf8(address)) << address;
    }
    EXPECT_EQ(SourceLoginAddress::withoutLogins(QStringLiteral("http://tv.test/live/alice/s3cret/12.ts"), SourceLoginSet()),
              QStringLiteral("http://tv.test/live/alice/s3cret/12.ts"));
}

// A mark only ever stands for a login of this installation: one that none of its logins has stays,
// wherever it came from, and is told as one of a source that is gone; two logins of one user name on one
// host have a mark each, which gives its own login's password wherever its address points.
TEST(SourceLoginAddress, AMarkGivesThePasswordOfItsLoginOnly)
{
    const SourceLoginSet logins = storedLogins();
    const QString foreign = QStringLiteral("http://evil.test/live/alice/~aaaaaaaaaaaaaaaa/1.ts");
    EXPECT_EQ(SourceLoginAddress::withLogins(foreign, logins), foreign);
    EXPECT_TRUE(SourceLoginAddress::namesGoneLogin(foreign, logins));
    EXPECT_FALSE(SourceLoginAddress::namesGoneLogin(QStringLiteral("http://tv.test/live/alice/") + kMark + QStringLiteral("/1.ts"), logins));
    const QString secondMark = QStringLiteral("~fedcba9876543210");
    const SourceLoginSet shared({{QStringLiteral("alice"), QStringLiteral("first"), kMark, QStringLiteral("one.test")},
                                 {QStringLiteral("alice"), QStringLiteral("second"), secondMark, QStringLiteral("one.test")}});
    EXPECT_EQ(SourceLoginAddress::withLogins(QStringLiteral("http://one.test/live/alice/") + secondMark + QStringLiteral("/1.ts"), shared),
              QStringLiteral("http://one.test/live/alice/second/1.ts"));
    EXPECT_EQ(SourceLoginAddress::withLogins(QStringLiteral("http://cdn.test/live/alice/") + kMark + QStringLiteral("/1.ts"), shared),
              QStringLiteral("http://cdn.test/live/alice/first/1.ts"));
    // A catch-up template may put the password under a key of its own; a peer may fetch an address for
    // this device.
    EXPECT_EQ(SourceLoginAddress::withLogins(QStringLiteral("http://tv.test/replay?user=alice&pass=") + kMark, logins),
              QStringLiteral("http://tv.test/replay?user=alice&pass=s3cret"));
    EXPECT_EQ(QUrl(SourceLoginAddress::withLogins(
                  QStringLiteral("http://api.test/proxy/fetch?url=http%3A%2F%2Ftv.test%2Flive%2Falice%2F") + kMark + QStringLiteral("%2F1.ts"), logins))
                  .query(QUrl::FullyDecoded),
              QStringLiteral("url=http://tv.test/live/alice/s3cret/1.ts"));
}

TEST(SourceLoginAddress, AnAddressThatLostItsLoginTakesTheMarkOfItsHostsSource)
{
    const SourceLoginSet logins = storedLogins();
    EXPECT_EQ(SourceLoginAddress::withLostLogin(QStringLiteral("http://tv.test/movie/881.mkv"), logins),
              QStringLiteral("http://tv.test/movie/alice/~0123456789abcdef/881.mkv"));
    for (const char *address : {"http://tv.test/movie/alice/~0123456789abcdef/881.mkv", "http://elsewhere.test/movie/881.mkv",
                                "http://tv.test/films/881.mkv", "http://tv.test/movie/alice/s3cret/881.mkv"})
        EXPECT_EQ(SourceLoginAddress::withLostLogin(QString::fromUtf8(address), logins), QString::fromUtf8(address)) << address;
}

TEST(SourceLogins, ALinkGivesTheLoginOfItsQueryOrUserPartButNoMark)
{
    const auto login = [](const char *link) {
        const std::optional<SourceLogin> found = SourceLogins::ofLink(QString::fromUtf8(link));
        return found ? (found->username + u'|' + found->password + u'|' + found->host).toStdString() : std::string("none");
    };
    EXPECT_EQ(login("http://TV.test/get.php?username=bob&password=p%40ss&type=m3u_plus"), "bob|p@ss|tv.test");
    EXPECT_EQ(login("http://bob:pa%2F55@tv.test/list.m3u"), "bob|pa/55|tv.test");
    EXPECT_EQ(login("http://tv.test/get.php?username=bob&password=~0123456789abcdef"), "none");
    EXPECT_EQ(login("http://bob:~0123456789abcdef@tv.test/list.m3u"), "none");
    EXPECT_EQ(login("http://tv.test/list.m3u"), "none");
    EXPECT_EQ(login("http://bob@tv.test/list.m3u"), "none");
}

// A list link's login is known before its list is read where its shape or the source's stored link
// tells it; any other pair of segments is an ordinary path until the list's entries confirm it.
TEST(SourceListLogin, ALinkGivesItsLoginBeforeItsListIsReadWhereItsShapeOrTheStoredLinkTellsIt)
{
    const struct {
        const char *link;
        const char *stored;
        const char *login;
    } cases[] = {
        {"http://TV.test/get.php?username=bob&password=pa55", "", "bob|pa55|tv.test"},
        {"http://tv.test/playlist/bob/pa%2F55/m3u_plus", "", "bob|pa/55|tv.test"},
        {"http://tv.test/PLAYLIST/bob/pa55/m3u", "", "bob|pa55|tv.test"},
        {"http://tv.test/playlist/bob/~0123456789abcdef/m3u_plus", "", "none"},
        {"http://tv.test/playlist/bob/pa55/list.txt", "", "none"},
        {"http://tv.test/lists/bob/pa55/m3u_plus", "", "none"},
        {"http://tv.test/bob/pa55/list.m3u", "", "none"},
        {"http://tv.test/bob/new-pass/list.m3u", "http://tv.test/bob/~0123456789abcdef/list.m3u", "bob|new-pass|tv.test"},
        {"http://other.test/bob/new-pass/list.m3u", "http://tv.test/bob/~0123456789abcdef/list.m3u", "bob|new-pass|other.test"},
        {"http://tv.test/eve/new-pass/list.m3u", "http://tv.test/bob/~0123456789abcdef/list.m3u", "eve|new-pass|tv.test"},
        {"http://other.test/eve/new-pass/list.m3u", "http://tv.test/bob/~0123456789abcdef/list.m3u", "none"},
        {"http://tv.test/eve/new-pass/other.m3u", "http://tv.test/bob/~0123456789abcdef/list.m3u", "none"},
        {"http://tv.test/eve/~0123456789abcdef/list.m3u", "http://tv.test/bob/~0123456789abcdef/list.m3u", "none"},
        {"http://tv.test/bob/new-pass/x/list.m3u", "http://tv.test/bob/~0123456789abcdef/list.m3u", "none"},
        {"http://tv.test/bob/pa55/list.m3u", "http://tv.test/bob/pa55/list.m3u", "none"},
    };
    for (const auto &c : cases) {
        const std::optional<SourceLogin> found = SourceListLogin::ofLink(QString::fromUtf8(c.link), QString::fromUtf8(c.stored));
        EXPECT_EQ(found ? (found->username + u'|' + found->password + u'|' + found->host).toStdString() : std::string("none"), c.login)
            << c.link << " after " << c.stored;
    }
}

// An edited login moves in every form an address holds it: the user name beside the mark and the mark.
TEST(SourceLoginAddress, AnEditedLoginMovesInEveryFormOfTheAddress)
{
    const QString renewed = QStringLiteral("~1111111111111111");
    const QString username = QStringLiteral("n w+1@x");
    const QString inner = QStringLiteral("http://tv.test/live/alice/~0123456789abcdef/12.ts");
    const QString movedInner = QStringLiteral("http://tv.test/live/n%20w%2B1%40x/~1111111111111111/12.ts");
    const struct {
        QString address;
        QString moved;
    } cases[] = {
        {inner, movedInner},
        {"http://alice:~0123456789abcdef@tv.test/list.m3u", "http://n%20w+1%40x:~1111111111111111@tv.test/list.m3u"},
        {"http://tv.test/get.php?password=~0123456789abcdef&type=m3u&username=alice",
         "http://tv.test/get.php?password=~1111111111111111&type=m3u&username=n%20w%2B1%40x"},
        {"http://tv.test/timeshift/alice/~0123456789abcdef/60/2026-12-19:20-00/12.ts",
         "http://tv.test/timeshift/n%20w%2B1%40x/~1111111111111111/60/2026-12-19:20-00/12.ts"},
        // An address a peer fetches for this device holds the login inside its query.
        {"http://peer.test/proxy/fetch?url=" + QString::fromLatin1(QUrl::toPercentEncoding(inner)),
         "http://peer.test/proxy/fetch?url=" + QString::fromLatin1(QUrl::toPercentEncoding(movedInner))},
        // Another login's address stays.
        {"http://tv.test/live/alice/~fedcba9876543210/12.ts", "http://tv.test/live/alice/~fedcba9876543210/12.ts"},
    };
    for (const auto &form : cases)
        EXPECT_EQ(SourceLoginAddress::withLoginMoved(form.address, kMark, username, renewed).toStdString(), form.moved.toStdString())
            << form.address.toStdString();
}
