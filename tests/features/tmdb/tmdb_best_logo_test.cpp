/*
 * Checks how one logo is chosen from the images of a film's TMDB details. Each logo gets a single
 * number in which language outweighs file format, format outweighs shape, and votes and width
 * settle the rest. The highest number wins, and its path becomes a full image address. The tests
 * pin the exact sum for one entry, then the order of the criteria, then the choice from a whole
 * list, including unusable entries.
 */
#include "features/tmdb/data/tmdb_best_logo.h"

#include "features/tmdb/data/tmdb_endpoints.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// Votes and width are the same for each logo made here, so two of them differ in score by path,
// language and aspect alone.
QJsonObject logo(const char *path, const char *language = "fr", double aspect = 4.0)
{
    return QJsonObject{{QStringLiteral("file_path"), QString::fromUtf8(path)},
                       {QStringLiteral("iso_639_1"), QString::fromUtf8(language)},
                       {QStringLiteral("aspect_ratio"), aspect},
                       {QStringLiteral("vote_average"), 5.0},
                       {QStringLiteral("vote_count"), 3},
                       {QStringLiteral("width"), 500}};
}

QJsonObject detailsWith(const QJsonArray &logos)
{
    return QJsonObject{{QStringLiteral("images"), QJsonObject{{QStringLiteral("logos"), logos}}}};
}

// Builds the expected address from the same image base as the build's endpoints, so the test does
// not depend on a fixed host.
QString logoUrl(const char *path)
{
    return TmdbEndpoints::fromBuild().imageBaseUrl + QStringLiteral("/w500") + QString::fromUtf8(path);
}

} // namespace

TEST(TmdbBestLogoTest, TheScoreAddsItsWeightsOn64Bits)
{
    // Spaces and capitals in the path and language must not matter to the ranking. There is no
    // aspect_ratio, so the shape has to come from width and height.
    const QJsonObject entry{{QStringLiteral("file_path"), QStringLiteral(" /a.PNG ")}, {QStringLiteral("iso_639_1"), QStringLiteral(" FR ")},
                            {QStringLiteral("vote_average"), 0.125},  {QStringLiteral("vote_count"), 4000},
                            {QStringLiteral("width"), 12000},         {QStringLiteral("height"), 200}};
    // fr ranks 4, capital .PNG counts, 12000/200 = 60 is clamped to 50 (band 5), 12.5 hundredths of a vote
    // round to 13, 999 votes and a width of 9999 at most.
    EXPECT_EQ(TmdbBestLogo::score(entry, QStringLiteral("fr")),
              4'000'000'000'000LL + 100'000'000'000LL + 5 * 10'000'000'000LL + 50'000LL * 100'000 + 13LL * 1'000 + 9'990 + 9'999);
}

// In the first four cases the worse logo has the far wider shape, 9.0 against 1.0, so a shape that
// outweighed language or format would fail them.
TEST(TmdbBestLogoTest, RanksFollowLanguageThenPngThenShape)
{
    struct Case {
        const char *name;
        QJsonObject better;
        QJsonObject worse;
    };
    // With a width but no height and no aspect, no ratio can be worked out, which leaves this logo
    // in the lowest position of the last case.
    const QJsonObject noAspect{{QStringLiteral("file_path"), QStringLiteral("/c.png")}, {QStringLiteral("width"), 300}};
    const Case cases[] = {
        {"preferred language over English", logo("/a.jpg", "pt", 1.0), logo("/b.png", "en", 9.0)},
        {"English over no language", logo("/a.jpg", "en", 1.0), logo("/b.png", "", 9.0)},
        {"no language over another one", logo("/a.jpg", "", 1.0), logo("/b.png", "de", 9.0)},
        {"png over another format", logo("/a.png", "pt", 1.0), logo("/b.svg", "pt", 9.0)},
        {"a wider band", logo("/a.png", "pt", 4.0), logo("/b.png", "pt", 3.9)},
        {"band 1 without aspect or both sizes", logo("/a.png", "", 1.6), noAspect},
    };
    for (const Case &c : cases)
        EXPECT_GT(*TmdbBestLogo::score(c.better, QStringLiteral("pt")), *TmdbBestLogo::score(c.worse, QStringLiteral("pt"))) << c.name;
    EXPECT_EQ(TmdbBestLogo::score(logo("  ", "pt"), QStringLiteral("pt")), std::nullopt) << "a blank path does not count";
}

TEST(TmdbBestLogoTest, TheBestLogoIsTheFirstOfTheHighestScores)
{
    // The text entry and the blank path must be skipped, although the blank one has the widest
    // shape. The last two logos have equal scores, so the earlier one wins.
    const QJsonArray logos{QStringLiteral("not an object"), logo(" ", "fr", 9.0), logo("/en.png", "en"), logo("/first.png"), logo("/second.png")};
    EXPECT_EQ(TmdbBestLogo::url(detailsWith(logos), QStringLiteral("fr")), logoUrl("/first.png"));
    // The same list gives another logo when English is preferred, since language comes before
    // everything else.
    EXPECT_EQ(TmdbBestLogo::url(detailsWith(logos), QStringLiteral("en")), logoUrl("/en.png"));
    // The stored address is padded with spaces and still counts as the same logo, so no
    // replacement is offered.
    EXPECT_EQ(TmdbBestLogo::replacementFor(detailsWith(logos), QStringLiteral("fr"), QStringLiteral(" %1 ").arg(logoUrl("/first.png"))),
              std::nullopt)
        << "the stored logo is not written again";
    EXPECT_EQ(TmdbBestLogo::url(QJsonObject{{QStringLiteral("id"), 1}}, QStringLiteral("fr")), std::nullopt) << "details without images";
    EXPECT_EQ(TmdbBestLogo::url(detailsWith({logo(""), logo("  ")}), QStringLiteral("fr")), std::nullopt);
}
