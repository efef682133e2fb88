/*
 * Runs movieDetailActions over a table of inputs and compares the list of action names it returns,
 * order included, with the one expected for that form.
 */
#include "features/movies/domain/movie_detail_actions.h"

#include <gtest/gtest.h>

TEST(MovieDetailActions, EachFormOffersItsActionsByWhetherTheFilmIsLive)
{
    using F = MovieDetailForm;
    struct Case {
        const char *name;
        MovieDetailActionInputs inputs;
        QStringList actions;
    };
    // On the phone the last two flags bring "download" and "versions" independently: true, false
    // gives only the first, false, true only the second, and a live film with both set lists both.
    const Case cases[] = {
        {"desktop, on demand", {F::desktop, false, true, true}, {"trailer", "myList", "download", "more"}},
        {"desktop, live", {F::desktop, true, true, true}, {"myList", "watched", "download"}},
        {"desktop, live, nothing to download", {F::desktop, true, false, false}, {"myList", "watched"}},
        {"phone, on demand", {F::phone, false, true, false}, {"myList", "watched", "trailer", "download"}},
        {"phone, on demand, several versions", {F::phone, false, false, true}, {"myList", "watched", "trailer", "versions"}},
        {"phone, live", {F::phone, true, true, true}, {"myList", "download", "versions"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(movieDetailActions(c.inputs), c.actions) << c.name;
}
