// Catalogue ids, "catalog-v2://" addresses, provider stream ids and the stable numeric ids.
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using Ids = CatalogV2Ids;

TEST(CatalogV2Ids, DecodesKindAndRest)
{
    struct Case {
        QString text;
        std::optional<CatalogV2IdRef> expected;
    };
    // The text is trimmed, a leading byte order mark included, and split at the first colon, so "
    // series:a:b " gives "series" and "a:b". Both parts must be non-empty, and the kind must be a
    // known one in its exact case: "Movie" and "channel" are turned down.
    const QList<Case> cases{
        {QStringLiteral(" series:a:b "), CatalogV2IdRef{QStringLiteral("series"), QStringLiteral("a:b")}},
        {QStringLiteral("providerEpisode:7"), CatalogV2IdRef{QStringLiteral("providerEpisode"), QStringLiteral("7")}},
        {QStringLiteral("\uFEFFmovie:1"), CatalogV2IdRef{QStringLiteral("movie"), QStringLiteral("1")}},
        {QStringLiteral(":1"), std::nullopt},
        {QStringLiteral("movie:"), std::nullopt},
        {QStringLiteral("Movie:1"), std::nullopt},
        {QStringLiteral("channel:1"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Ids::decodeCatalogV2Id(c.text), c.expected) << c.text.toStdString();
}

TEST(CatalogV2Ids, IdsFromAddresses)
{
    EXPECT_EQ(Ids::catalogV2StreamIdFromUrl(QStringLiteral("catalog-v2://stream/")), std::nullopt);
    // The short form is read as well as the full address. The provider episode reader is stricter:
    // "episode:9" below yields nothing.
    EXPECT_EQ(Ids::catalogV2StreamIdFromUrl(QStringLiteral("stream:42")), QStringLiteral("42"));
    EXPECT_EQ(Ids::catalogV2StreamIdFromUrl(QStringLiteral("catalog-v2://episode/42")), std::nullopt);
    EXPECT_EQ(Ids::catalogV2EpisodeIdFromUrl(QStringLiteral("catalog-v2://episode/providerEpisode:3")), QStringLiteral("providerEpisode:3"));
    EXPECT_EQ(Ids::catalogV2ProviderEpisodeIdFromUrl(QStringLiteral("catalog-v2://provider-episode/p9")), QStringLiteral("p9"));
    EXPECT_EQ(Ids::catalogV2ProviderEpisodeIdFromUrl(QStringLiteral("episode:9")), std::nullopt);

    EXPECT_EQ(Ids::catalogV2SimilarItemIdFromUrl(QStringLiteral("catalog-v2://movie:12")), QStringLiteral("movie:12"));
    // The host of the address becomes the kind, so stream/8 is rewritten as "stream:8". Episodes
    // have no similar items, and an id without the scheme is not an address.
    EXPECT_EQ(Ids::catalogV2SimilarItemIdFromUrl(QStringLiteral("catalog-v2://stream/8")), QStringLiteral("stream:8"));
    EXPECT_EQ(Ids::catalogV2SimilarItemIdFromUrl(QStringLiteral("catalog-v2://episode/8")), std::nullopt);
    EXPECT_EQ(Ids::catalogV2SimilarItemIdFromUrl(QStringLiteral("movie:12")), std::nullopt);
}

TEST(CatalogV2Ids, ProviderStreamIdsOfXtreamAddresses)
{
    // Query, fragment and extension are cut off the last segment, and the kind is matched in any
    // case.
    EXPECT_EQ(Ids::xtreamProviderStreamIdFromUrl(QStringLiteral("http://h:8080/series/user/pass/12345.mkv?token=1")), QStringLiteral("12345"));
    EXPECT_EQ(Ids::xtreamProviderStreamIdFromUrl(QStringLiteral("http://h/MOVIE/u/p/77.mp4")), QStringLiteral("77"));
    EXPECT_EQ(Ids::xtreamProviderStreamIdFromUrl(QStringLiteral("http://h/live/u/p/5#x")), QStringLiteral("5"));
    // Both user and password segments must be present, and the last segment must be a number.
    EXPECT_EQ(Ids::xtreamProviderStreamIdFromUrl(QStringLiteral("http://h/movie/u/77.mp4")), std::nullopt);
    EXPECT_EQ(Ids::xtreamProviderStreamIdFromUrl(QStringLiteral("http://h/movie/u/p/abc.mp4")), std::nullopt);
    EXPECT_EQ(Ids::xtreamProviderStreamIdFromUrl(QString()), std::nullopt);
}

TEST(CatalogV2Ids, StableHashIsFnv1aOverCodeUnitsInFiftyThreeBits)
{
    constexpr quint64 kBasis = 0xCBF29CE484222325ull;
    constexpr quint64 kPrime = 0x100000001B3ull;
    // Keeps the low 53 bits, so results lie between 0 and 9007199254740991 and a double can hold
    // them exactly.
    constexpr quint64 kMask = (quint64(1) << 53) - 1;
    // A literal value pins the function: a change that still gives unique ids would fail here.
    EXPECT_EQ(Ids::stablePositiveHash(QStringLiteral("abc")), 8903952624080715);
    // No code unit is combined for an empty text, so the masked start value remains.
    EXPECT_EQ(Ids::stablePositiveHash(QString()), qint64(kBasis & kMask));
    // One code unit above 255 is combined whole, not as two bytes.
    EXPECT_EQ(Ids::stablePositiveHash(QStringLiteral("\u00E9")), qint64(((kBasis ^ 0x00E9u) * kPrime) & kMask));
    EXPECT_EQ(Ids::stablePositiveHash(QStringLiteral("\u4E2D")), qint64(((kBasis ^ 0x4E2Du) * kPrime) & kMask));
}

TEST(CatalogV2Ids, HundredThousandItemsKeepIdsOfTheirOwn)
{
    QSet<qint64> ids;
    // Each pass adds two texts that contain i, so all 200000 differ and any collision would leave
    // the set smaller.
    for (int i = 0; i < 100000; ++i) {
        ids.insert(Ids::stablePositiveHash(QStringLiteral("movie:%1").arg(i)));
        ids.insert(Ids::stablePositiveHash(QStringLiteral("series:%1:episode-%2").arg(i % 500).arg(i)));
    }
    EXPECT_EQ(ids.size(), 200000);
}

} // namespace
