/*
 * Checks that a value bound to a profile session is kept while the same profile stays active and
 * is reset when a different one is entered. The category providers of four tabs go through the
 * same sequence of choosing, re-entering and switching, and a provider local to the test covers a
 * choice made before any profile has loaded.
 */
#include "features/movies/providers/movies_providers.h"
#include "features/profile/providers/profile_providers_fixture.h"
#include "features/profile/providers/profile_session_value.h"
#include "features/series/providers/series_tab_providers.h"
#include "features/tv/providers/live_tv_providers.h"
#include "features/tv_guide/providers/selected_epg_group.h"

// The category each tab keeps is the choice of the profile that made it.
TEST_F(ProfileProvidersTest, EveryTabsCategoryGoesBackToAllWhenAnotherProfileIsEntered)
{
    const qint64 first = insertProfile(QStringLiteral("First"));
    const qint64 second = insertProfile(QStringLiteral("Second"));
    ::waitFor(active().setActiveProfile(first));
    // The table holds addresses, so the loops read the very providers that the tabs use.
    const std::pair<const char *, const Provider<ValueHolder> *> tabs[] = {
        {"movies", &selectedMoviesGroupProvider},
        {"series", &selectedSeriesGroupProvider},
        {"live TV", &selectedLiveTvGroupProvider},
        {"grid guide", &selectedEpgGroupProvider},
    };
    // Every tab is given a choice before any switch, so one switch tests them all together.
    for (const auto &[tab, provider] : tabs)
        container->read(*provider)->setValue(QStringLiteral("__watched__"));

    ::waitFor(active().setActiveProfile(first));
    for (const auto &[tab, provider] : tabs)
        EXPECT_EQ(valueOf(*provider), QVariant(QStringLiteral("__watched__"))) << tab << ": the same profile entered again keeps it";

    ::waitFor(active().setActiveProfile(second));
    for (const auto &[tab, provider] : tabs) {
        // An invalid variant means that no category is chosen. A new choice is then made under
        // this profile, so that the return to the first one has something to discard.
        EXPECT_FALSE(valueOf(*provider).isValid()) << tab;
        container->read(*provider)->setValue(QStringLiteral("Action"));
    }
    ::waitFor(active().setActiveProfile(first));
    // Returning does not restore the first profile's "__watched__" either: the value is dropped on
    // a switch and not remembered for each profile.
    for (const auto &[tab, provider] : tabs)
        EXPECT_FALSE(valueOf(*provider).isValid()) << tab << ": nor does the second profile's choice carry back";
}

TEST_F(ProfileProvidersTest, AProfileSessionValueChosenBeforeAnyProfileIsLoadedStaysWithTheFirstOne)
{
    const qint64 only = insertProfile(QStringLiteral("Only"));
    const Provider<ValueHolder> choice([](ProviderRef &ref) { return profileSessionValue(ref, QStringLiteral("none")); });
    // Held until the end of the test, so the holder keeps a listener while the profile loads.
    const ProviderSubscription<ValueHolder> kept = container->listen(choice);
    EXPECT_EQ(valueOf(choice), QVariant(QStringLiteral("none")));
    container->read(choice)->setValue(QStringLiteral("Drama"));
    ::waitFor(active().setActiveProfile(only));
    // Going from no profile to the first one is not a switch. A reset here would give "none"
    // again.
    EXPECT_EQ(valueOf(choice), QVariant(QStringLiteral("Drama")));
}
