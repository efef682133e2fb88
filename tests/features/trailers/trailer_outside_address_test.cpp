/*
 * Checks which trailer keys turn into an address that may be opened outside the app, and how much
 * of a key may reach the log. A bare key is trimmed and becomes a watch page address, while a full
 * address is either kept as it stands or refused.
 */
#include "features/trailers/domain/trailer_outside_address.h"

#include <gtest/gtest.h>

TEST(TrailerOutsideAddress, OpensOnlyHttpsAddressesOfKnownTrailerHosts)
{
    // A null address means the key must be refused. Outer spaces are trimmed but an inner one is
    // not accepted, and a known host name that merely begins a longer host does not count.
    const struct {
        const char *key;
        const char *address;
    } cases[] = {
        {" dQw4w9WgXcQ ", "https://www.youtube.com/watch?v=dQw4w9WgXcQ"},
        {"https://www.youtube.com/watch?v=abc", "https://www.youtube.com/watch?v=abc"},
        {"https://youtu.be/abc", "https://youtu.be/abc"},
        {"http://www.youtube.com/watch?v=abc", nullptr},
        {"https://www.youtube.com.evil.example/watch?v=abc", nullptr},
        {"https://user:pw@www.youtube.com/watch?v=abc", nullptr},
        {"https://www.youtube.com:8443/watch?v=abc", nullptr},
        {"file:///etc/passwd", nullptr},
        {"vnd.youtube:abc", nullptr},
        {"javascript:alert(1)", nullptr},
        {"abc def", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QUrl> address = outsideTrailerAddress(QString::fromLatin1(c.key));
        if (c.address)
            EXPECT_EQ(address, QUrl(QString::fromLatin1(c.address))) << c.key;
        else
            EXPECT_EQ(address, std::nullopt) << c.key;
    }
}

TEST(TrailerOutsideAddress, LogsAnAddressWithoutItsQuery)
{
    // Both the query and the fragment are cut off, while a bare key passes unchanged.
    EXPECT_EQ(loggableTrailerKey(QStringLiteral("https://evil.example/t?token=secret#x")), QStringLiteral("https://evil.example/t"));
    EXPECT_EQ(loggableTrailerKey(QStringLiteral("abc")), QStringLiteral("abc"));
    // Text that is neither a key nor an address is replaced as a whole, so no part of it is
    // logged.
    EXPECT_EQ(loggableTrailerKey(QStringLiteral("not an address ?secret")), QStringLiteral("(not an address)"));
}
