/*
 * Checks how the versions of a title are labelled, ranked and marked in the source picker.
 * Language tags and resolutions are read out of free text and turned into scores, the scores order
 * the list, and the ordered list decides which card is current, recommended and focused first. The
 * rules are plain functions, so the tests need only option values and compare ids.
 */
#include "shared/widgets/sources/source_picker_rules.h"

#include <gtest/gtest.h>

namespace R = source_picker_rules;

namespace {

// Fields left out stay nullopt, which the rules must tell apart from blank text.
SourceOption option(qint64 id, const QString &label, std::optional<QString> resolution = std::nullopt,
                    std::optional<QString> title = std::nullopt, std::optional<QString> category = std::nullopt)
{
    SourceOption o;
    o.itemId = id;
    o.sourceLabel = label;
    o.resolution = std::move(resolution);
    o.title = std::move(title);
    o.category = std::move(category);
    return o;
}

QList<qint64> ids(const QList<SourceOption> &options)
{
    QList<qint64> list;
    for (const SourceOption &o : options)
        list << o.itemId;
    return list;
}

} // namespace

TEST(SourcePickerRules, LanguageTagsComeFromMarkersThenWordsThenCodesStandingApart)
{
    // A two-letter code counts only when brackets, a bar or dots set it apart: "FR| Le Film" gives
    // FR, "Le Film FR" nothing. Words must match whole, so VODKA is not VO and FRANCE is not FR.
    // An empty expected tag means none was found.
    const std::vector<std::pair<const char *, const char *>> cases{
        {"Le Film VOSTFR 1080p", "VOSTFR"},
        {"Le.Film.2020.TRUEFRENCH.1080p", "FR"},
        {"[EN] The Movie", "EN"},
        {"FR| Le Film", "FR"},
        {"Der Film (de)", "DE"},
        {"Filme | pt", "PT"},
        {"Film VOST extra FR", "VOST"},
        {"Le Film FR", ""},
        {"VODKA Nights", ""},
        {"FRANCE 24", ""},
        {"Movie.PT-BR.720p", "PT"},
        {"", ""},
    };
    for (const auto &[text, tag] : cases)
        EXPECT_EQ(R::extractLanguageTag(QString::fromUtf8(text)).value_or(QString()), QLatin1String(tag)) << text;

    EXPECT_EQ(R::resolveLanguageTag(option(1, QStringLiteral("Source 1"), {}, QStringLiteral("Le Film"),
                                           QStringLiteral("FR| Films"))),
              QStringLiteral("FR"))
        << "the category gives the tag when the title has none";
    // A blank title and no category leave the source label as the last place to look.
    EXPECT_EQ(R::resolveLanguageTag(option(1, QStringLiteral("Portail VOSTFR"), {}, QStringLiteral("  "))),
              QStringLiteral("VOSTFR"));
    EXPECT_EQ(R::resolveLanguageTag(option(1, QStringLiteral("Source 1"))), std::nullopt);
}

TEST(SourcePickerRules, ResolutionAndLanguageScores)
{
    // The resolution is looked for before the camera mark: "HDCAM 720p" scores 200 and "HDCAM"
    // alone 25, not the score of HD. Unknown text such as "Premium" gets 50, above a camera copy
    // but below SD, while missing or blank text gets 0.
    const std::vector<std::pair<std::optional<QString>, int>> resolutions{
        {std::nullopt, 0},         {QStringLiteral("  "), 0},      {QStringLiteral("HDCAM"), 25},
        {QStringLiteral("4K"), 400}, {QStringLiteral("UHD"), 400},  {QStringLiteral("1080p"), 300},
        {QStringLiteral("HD 720"), 200}, {QStringLiteral("HDCAM 720p"), 200}, {QStringLiteral("sd"), 100},
        {QStringLiteral("Premium"), 50},
    };
    for (const auto &[text, score] : resolutions)
        EXPECT_EQ(R::resolutionSortScore(text), score) << text.value_or(QStringLiteral("<none>")).toStdString();

    EXPECT_EQ(R::languageSortScore(QStringLiteral("vf")), 60);
    EXPECT_EQ(R::languageSortScore(QStringLiteral("VOSTFR")), 50);
    EXPECT_EQ(R::languageSortScore(QStringLiteral("VO")), 40);
    EXPECT_EQ(R::languageSortScore(QStringLiteral("AR")), 30);
    EXPECT_EQ(R::languageSortScore(QStringLiteral("VOSTA")), 20);
    // A language without a rank scores the same as no language at all, so it gives no advantage in
    // the order.
    EXPECT_EQ(R::languageSortScore(QStringLiteral("PT")), 0);
    EXPECT_EQ(R::languageSortScore(std::nullopt), 0);

    EXPECT_EQ(R::resolutionBadgeColor(QStringLiteral("4k")), QStringLiteral("#F59E0B"));
    // UHD sorts level with 4K at 400, yet the badge colour is chosen from the text itself, so it
    // does not get the colour of 4K. Case makes no difference there.
    EXPECT_EQ(R::resolutionBadgeColor(QStringLiteral("UHD")), QStringLiteral("#6B7280")) << "only the exact texts";
}

TEST(SourcePickerRules, OrderIsQualityThenLanguageThenNamesAndTheGivenListStays)
{
    const QList<SourceOption> given{
        option(1, QStringLiteral("B"), std::nullopt), option(2, QStringLiteral("A"), QStringLiteral("SD")),
        option(3, QStringLiteral("C"), QStringLiteral("4K")), option(4, QStringLiteral("D"), QStringLiteral("FHD"))};
    // 4K comes first with 400, FHD next, then SD with 100, and the option without a resolution
    // last with 0. The labels A to D play no part, as no two scores are equal.
    EXPECT_EQ(ids(R::sortSourceOptions(given)), (QList<qint64>{3, 4, 2, 1}));
    // Sorting works on a copy, so a caller can keep using its own order.
    EXPECT_EQ(ids(given), (QList<qint64>{1, 2, 3, 4}));

    // Both are HD, so the language decides. The second title has no tag and takes its language
    // from the category.
    const QList<SourceOption> languages{
        option(1, QStringLiteral("S1"), QStringLiteral("HD"), QStringLiteral("Film VOSTFR")),
        option(2, QStringLiteral("S2"), QStringLiteral("HD"), QStringLiteral("Film"), QStringLiteral("VF")),
    };
    EXPECT_EQ(ids(R::sortSourceOptions(languages)), (QList<qint64>{2, 1})) << "VF (60) before VOSTFR (50)";

    // Titles are compared without outer spaces or case, so these two are equal and Alpha goes
    // before zeta.
    const QList<SourceOption> names{
        option(1, QStringLiteral("zeta"), {}, QStringLiteral(" Le Film ")),
        option(2, QStringLiteral("Alpha"), {}, QStringLiteral("le film")),
    };
    EXPECT_EQ(ids(R::sortSourceOptions(names)), (QList<qint64>{2, 1})) << "equal titles fall back to the source label";
}

TEST(SourcePickerRules, CurrentRecommendedAndFirstFocusedCards)
{
    const QList<SourceOption> sorted{option(7, QStringLiteral("A")), option(8, QStringLiteral("B")),
                                     option(9, QStringLiteral("C"))};
    // Turns the flags into tuples, in the order current, recommended, autofocus, so that a whole
    // list can be compared at once.
    const auto flagsOf = [&](std::optional<qint64> current) {
        QList<std::tuple<bool, bool, bool>> list;
        for (const R::CardFlags &f : R::cardFlags(sorted, current))
            list << std::tuple(f.current, f.recommended, f.autofocus);
        return list;
    };
    using F = std::tuple<bool, bool, bool>;
    EXPECT_EQ(flagsOf(std::nullopt), (QList<F>{{false, true, true}, {false, false, false}, {false, false, false}}));
    // With 8 playing, the best card, 7, keeps the recommendation while the focus starts on 8.
    EXPECT_EQ(flagsOf(8), (QList<F>{{false, true, false}, {true, false, true}, {false, false, false}}));
    // When the best card is already the current one, the recommendation is dropped and does not
    // pass to the second.
    EXPECT_EQ(flagsOf(7), (QList<F>{{true, false, true}, {false, false, false}, {false, false, false}}))
        << "the current version is never recommended";
    // An id that is not in the list acts like no current version: the first card gets both the
    // recommendation and the focus.
    EXPECT_EQ(flagsOf(42), (QList<F>{{false, true, true}, {false, false, false}, {false, false, false}}))
        << "a current version missing from the list";
    // No options give no flags, even with a current id set, so there is no first card to fall back
    // on.
    EXPECT_TRUE(R::cardFlags({}, 7).isEmpty());
}
