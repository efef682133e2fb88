#include "shared/utils/image_address_rules.h"

#include <gtest/gtest.h>

TEST(ImageAddressRules, PosterAndBackdropTakeTheFirstAddressThatIsNotBlank)
{
    EXPECT_EQ(resolvePosterImage(QString("   "), QString(" http://p/logo.png ")), "http://p/logo.png");
    EXPECT_EQ(resolvePosterImage(std::nullopt, QString(""), QString("http://p/back.jpg")), "http://p/back.jpg");
    EXPECT_EQ(resolvePosterImage(QString("http://p/poster.jpg"), QString("http://p/logo.png")), "http://p/poster.jpg");
    EXPECT_EQ(resolvePosterImage(std::nullopt), std::nullopt);
    EXPECT_EQ(resolveBackdropImage(QString(" "), QString("http://p/logo.png"), QString("http://p/poster.jpg")),
              "http://p/poster.jpg");
    EXPECT_EQ(resolveBackdropImage(std::nullopt, QString("http://p/logo.png"), std::nullopt), "http://p/logo.png");
    EXPECT_EQ(resolveBackdropImage(QString(""), std::nullopt, QString("\t")), std::nullopt);
}

TEST(ImageAddressRules, RecognisesTmdbArtwork)
{
    struct Case {
        QString address;
        bool tmdb;
    };
    const std::vector<Case> cases{
        {"https://image.tmdb.org/t/p/w500/abc.jpg", true},
        {"  https://IMAGE.TMDB.ORG/t/p/original/abc.jpg ", true},
        {"https://www.themoviedb.org/t/p/w300/abc.jpg", true},
        {"https://themoviedb.org/t/p/w300/abc.jpg", true},
        {"https://www.themoviedb.org/t/p", false},
        {"https://www.themoviedb.org/movie/42", false},
        {"image.tmdb.org/t/p/w500/abc.jpg", false},
        {"http://provider.example/logo.png", false},
        {"", false},
        {"not a url at all", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isTmdbImageUrl(c.address), c.tmdb) << c.address.toStdString();

    EXPECT_TRUE(needsTmdbImageBackfill(std::nullopt));
    EXPECT_TRUE(needsTmdbImageBackfill(QString("  ")));
    EXPECT_TRUE(needsTmdbImageBackfill(QString("http://provider.example/logo.png")));
    EXPECT_FALSE(needsTmdbImageBackfill(QString("https://image.tmdb.org/t/p/w500/abc.jpg")));

    EXPECT_TRUE(shouldReplaceWithTmdbImage(QString("http://provider.example/logo.png"),
                                           "https://image.tmdb.org/t/p/w500/abc.jpg"));
    EXPECT_FALSE(shouldReplaceWithTmdbImage(QString("http://provider.example/logo.png"), " "));
    EXPECT_FALSE(shouldReplaceWithTmdbImage(QString("https://image.tmdb.org/t/p/w500/old.jpg"),
                                            "https://image.tmdb.org/t/p/w500/new.jpg"));
}

TEST(ImageAddressRules, FallbackFromAProviderFileNamedLikeTmdbArtwork)
{
    struct Case {
        std::optional<QString> address;
        std::optional<QString> fallback;
    };
    const std::vector<Case> cases{
        {QString("http://provider.example/images/AbCdEfGh12.JPG"),
         QString("https://image.tmdb.org/t/p/w500/AbCdEfGh12.JPG")},
        {QString("http://provider.example/x/a1b2c3-d4_e5f.webp?size=big"),
         QString("https://image.tmdb.org/t/p/w500/a1b2c3-d4_e5f.webp")},
        {QString("http://provider.example/AbCdEfGh1.jpg"), std::nullopt},
        {QString("http://provider.example/AbCdEfGh12.gif"), std::nullopt},
        {QString("http://provider.example/images/"), std::nullopt},
        {QString("http://provider.example"), std::nullopt},
        {QString("AbCdEfGh12.jpg"), std::nullopt},
        {QString("https://image.tmdb.org/t/p/w500/AbCdEfGh12.jpg"), std::nullopt},
        {QString(" "), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tmdbImageFallbackFromSourceUrl(c.address), c.fallback) << c.address.value_or("(none)").toStdString();
}
