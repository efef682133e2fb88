// The channel key that is the same on every device, and the Xtream portal hidden in an M3U address.
#include "core/sync/channel_sync_key.h"
#include "core/sync/xtream_url_credentials.h"
#include "shared/utils/source_login_address.h"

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

// Every device keeps its own mark in place of a source's password: the key of a channel stored so is the
// key of its address as the provider lists it, which every device and the account already share.
TEST(ChannelSyncKey, AStoredAddressGivesTheKeyOfTheAddressAsListed)
{
    const PublishedSourceLogins logins({{QStringLiteral("alice"), QStringLiteral("s3cret"), QStringLiteral("~0123456789abcdef"), QStringLiteral("tv.test")}});
    for (const char *address : {"http://tv.test/alice/s3cret/9.ts", "http://tv.test/live/alice/s3cret/hd.m3u8"}) {
        const ChannelSyncKeyParts listed{.playlistBackendId = QStringLiteral("srv-1"), .streamUrl = QString::fromUtf8(address)};
        ChannelSyncKeyParts stored = listed;
        stored.streamUrl = SourceLoginAddress::withoutLogins(*listed.streamUrl);
        ASSERT_NE(stored.streamUrl, listed.streamUrl);
        EXPECT_EQ(buildChannelSyncKey(stored), buildChannelSyncKey(listed)) << address;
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
