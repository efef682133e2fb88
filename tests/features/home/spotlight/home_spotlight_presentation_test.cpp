#include "features/home/spotlight/home_spotlight_presentation.h"

#include "features/home/spotlight/scripted_warm.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

HomeSpotlightDraft draft()
{
    HomeSpotlightDraft draft;
    draft.key = QStringLiteral("movie:4");
    draft.title = QStringLiteral("Dune");
    draft.backdropCandidates = {QStringLiteral("http://img/a.jpg"), QStringLiteral(" "),
                                QStringLiteral("http://img/b.jpg")};
    draft.titleLogoUrl = QStringLiteral("  http://img/logo.png ");
    draft.overview = QStringLiteral("Le désert.");
    draft.facts = {{QStringLiteral("2021")}, {QStringLiteral("8,0"), true}};
    return draft;
}

std::optional<HomeSpotlightPresentation> prepare(
    ScriptedWarm &warm, HomeSpotlightStillWanted stillWanted = [] { return true; })
{
    const HomeSpotlightPrefetcher::Warm levelled = warm.warm();
    const HomeSpotlightWarm spotlightWarm = [levelled](QString url, bool isBackdrop) {
        return levelled(std::move(url), HomeWarmLevel::decoded, isBackdrop);
    };
    return ::waitFor(prepareHomeSpotlight(draft(), std::move(stillWanted), spotlightWarm));
}

} // namespace

TEST(PrepareHomeSpotlight, TakesTheFirstBackdropThatLoadsAndKeepsALogoOnlyWhenItLoads)
{
    ScriptedWarm warm;
    warm.failing = {QStringLiteral("http://img/a.jpg")};
    const auto presentation = prepare(warm);
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->backdropUrl, QStringLiteral("http://img/b.jpg"));
    EXPECT_EQ(presentation->titleLogoUrl, QStringLiteral("http://img/logo.png"));
    EXPECT_EQ(presentation->facts, draft().facts);
    EXPECT_EQ(warm.urls(), (QStringList{QStringLiteral("http://img/a.jpg"), QStringLiteral("http://img/b.jpg"),
                                        QStringLiteral("http://img/logo.png")}));
    EXPECT_FALSE(warm.calls().last().isBackdrop);

    ScriptedWarm noLogo;
    noLogo.failing = {QStringLiteral("http://img/logo.png")};
    const auto withoutLogo = prepare(noLogo);
    ASSERT_TRUE(withoutLogo);
    EXPECT_FALSE(withoutLogo->titleLogoUrl);
}

TEST(PrepareHomeSpotlight, GivesNothingWithoutALoadedBackdropOrOnceNoLongerWanted)
{
    ScriptedWarm noBackdrop;
    noBackdrop.failing = {QStringLiteral("http://img/a.jpg"), QStringLiteral("http://img/b.jpg")};
    EXPECT_FALSE(prepare(noBackdrop));
    EXPECT_FALSE(noBackdrop.urls().contains(QStringLiteral("http://img/logo.png")));

    ScriptedWarm superseded;
    int asked = 0;
    // Wanted for the backdrop, gone by the time the logo has loaded.
    EXPECT_FALSE(prepare(superseded, [&asked] { return ++asked < 3; }));
}

TEST(IsRicherHomeSpotlight, AcceptsOnlyASameKeyCandidateThatAddsSomething)
{
    HomeSpotlightPresentation current{.key = QStringLiteral("movie:4"),
                                      .title = QStringLiteral("Dune"),
                                      .overview = QStringLiteral("Le désert."),
                                      .backdropUrl = QStringLiteral("http://img/a.jpg"),
                                      .facts = {{QStringLiteral("2021")}, {QStringLiteral("Films")}}};
    const auto with = [&](auto change) {
        HomeSpotlightPresentation candidate = current;
        change(candidate);
        return candidate;
    };
    const struct {
        const char *name;
        HomeSpotlightPresentation candidate;
        bool richer;
    } cases[] = {
        {"same", current, false},
        {"other key", with([](auto &c) {
             c.key = QStringLiteral("movie:5");
             c.titleLogoUrl = QStringLiteral("l");
         }),
         false},
        {"logo", with([](auto &c) { c.titleLogoUrl = QStringLiteral("http://img/logo.png"); }), true},
        {"one more character", with([](auto &c) { c.overview = QStringLiteral("Le désert!!"); }), true},
        {"longer only by spaces", with([](auto &c) { c.overview = QStringLiteral("  Le désert.  "); }), false},
        {"trailer", with([](auto &c) { c.trailerTarget = MovieTrailerTarget{4}; }), true},
        {"more facts", with([](auto &c) {
             c.facts.append({QStringLiteral("7,1"), true});
         }),
         true},
        {"fewer facts", with([](auto &c) { c.facts.removeLast(); }), false},
        {"emphasis at a position", with([](auto &c) { c.facts[1].emphasised = true; }), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isRicherHomeSpotlight(current, c.candidate), c.richer) << c.name;
}
