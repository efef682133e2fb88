// The channel key that is the same on every device, and the Xtream portal hidden in an M3U address.
#include "core/sync/channel_sync_key.h"
#include "core/sync/xtream_url_credentials.h"
#include "core/utils/source_login_address.h"

#include <gtest/gtest.h>

TEST(ChannelSyncKey, TheFirstPresentIdentityDecidesInLowerCase)
{
    ChannelSyncKeyParts parts{.epgChannelId = QStringLiteral("EpgOne"),
                              .name = QStringLiteral("Channel One"),
                              .playlistBackendId = QStringLiteral(" SRV-1 "),
                              .sourceItemId = QStringLiteral(" 42 "),
                              .streamUrl = QStringLiteral("http://Host.example:8080/Live/1.ts?token=abc"),
                              .tvgId = QStringLiteral("One.fr")};
    EXPECT_EQ(buildChannelSyncKey(parts), QStringLiteral("p:srv-1|src:42"));
    parts.sourceItemId = QStringLiteral("  ");
    EXPECT_EQ(buildChannelSyncKey(parts), QStringLiteral("p:srv-1|tvg:one.fr"));
    parts.tvgId.reset();
    EXPECT_EQ(buildChannelSyncKey(parts), QStringLiteral("p:srv-1|epg:epgone"));
    parts.epgChannelId = QString();
    EXPECT_EQ(buildChannelSyncKey(parts), QStringLiteral("p:srv-1|url:host.example/live/1.ts"));
    ChannelSyncKeyParts otherToken = parts;
    otherToken.streamUrl = QStringLiteral("https://host.example:9090/live/1.ts?token=zzz");
    EXPECT_EQ(buildChannelSyncKey(otherToken), buildChannelSyncKey(parts));
    parts.streamUrl.reset();
    EXPECT_EQ(buildChannelSyncKey(parts), QStringLiteral("p:srv-1|name:channel one"));
    parts.name = QStringLiteral("   ");
    EXPECT_EQ(buildChannelSyncKey(parts), QStringLiteral("p:srv-1|name:"));
    parts.playlistBackendId = QStringLiteral(" ");
    EXPECT_EQ(buildChannelSyncKey(parts), std::nullopt);
}

// Every device keeps its own mark in place of a source's password, and the provider lists the password:
// the key of a channel known by its address is that of the address without either, on every device, and
// the key an earlier version made of the address with its password is known as its former key.
TEST(ChannelSyncKey, AnAddressGivesAKeyWithoutItsLoginAndItsFormerKeyAsListed)
{
    const PublishedSourceLogins logins({{QStringLiteral("alice"), QStringLiteral("S3cret"), QStringLiteral("~0123456789abcdef"), QStringLiteral("tv.test")}});
    const struct {
        const char *address;
        const char *key;
        const char *former;
    } cases[] = {
        {"http://tv.test/alice/S3cret/9.ts", "p:srv-1|url:tv.test/9.ts", "p:srv-1|url:tv.test/alice/s3cret/9.ts"},
        {"http://tv.test/live/alice/S3cret/hd.m3u8", "p:srv-1|url:tv.test/live/hd.m3u8", "p:srv-1|url:tv.test/live/alice/s3cret/hd.m3u8"},
        {"http://alice:S3cret@tv.test/news.ts", "p:srv-1|url:tv.test/news.ts", nullptr},
        {"http://tv.test/chaines/tf1.ts", "p:srv-1|url:tv.test/chaines/tf1.ts", nullptr},
    };
    for (const auto &c : cases) {
        const ChannelSyncKeyParts listed{.playlistBackendId = QStringLiteral("srv-1"), .streamUrl = QString::fromUtf8(c.address)};
        ChannelSyncKeyParts stored = listed;
        stored.streamUrl = SourceLoginAddress::withoutLogins(*listed.streamUrl);
        for (const ChannelSyncKeyParts &parts : {listed, stored}) {
            EXPECT_EQ(buildChannelSyncKey(parts), QString::fromUtf8(c.key)) << c.address;
            EXPECT_EQ(buildFormerChannelSyncKey(parts), c.former ? std::optional<QString>(QString::fromUtf8(c.former)) : std::nullopt) << c.address;
        }
    }
}

TEST(XtreamUrlCredentials, OnlyHttpAddressesWithBothCredentialsArePortals)
{
    EXPECT_EQ(tryParseXtreamCredentialsFromUrl(QStringLiteral("http://portal.example:8080/get.php?username=u%201&password=p&type=m3u")),
              (XtreamUrlCredentials{QStringLiteral("http://portal.example:8080"), QStringLiteral("u 1"), QStringLiteral("p")}));
    EXPECT_EQ(tryParseXtreamCredentialsFromUrl(QStringLiteral("portal.example/get.php?username=&password=")),
              (XtreamUrlCredentials{QStringLiteral("http://portal.example"), QString(), QString()}));
    EXPECT_EQ(tryParseXtreamCredentialsFromUrl(QStringLiteral("http://portal.example/get.php?username=u")), std::nullopt);
    EXPECT_EQ(tryParseXtreamCredentialsFromUrl(QStringLiteral("ftp://portal.example/get.php?username=u&password=p")), std::nullopt);
    EXPECT_EQ(tryParseXtreamCredentialsFromUrl(QStringLiteral("http:///get.php?username=u&password=p")), std::nullopt);
}
