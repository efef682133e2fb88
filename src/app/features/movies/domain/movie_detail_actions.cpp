/*
 * Builds the action names in display order, one early-returning branch per form; the order of the
 * add() calls is the order on the page.
 */
#include "features/movies/domain/movie_detail_actions.h"

QStringList movieDetailActions(const MovieDetailActionInputs &inputs)
{
    const bool onDemand = !inputs.live;
    QStringList actions;
    const auto add = [&actions](bool shown, const char *name) {
        if (shown)
            actions << QLatin1String(name);
    };
    if (inputs.form == MovieDetailForm::desktop) {
        add(onDemand, "trailer");
        add(true, "myList");
        add(inputs.live, "watched");
        add(inputs.downloadable, "download");
        add(onDemand, "more");
        return actions;
    }
    add(true, "myList");
    add(onDemand, "watched");
    add(onDemand, "trailer");
    add(inputs.downloadable, "download");
    // The desktop branch has no entry for versions, so a version choice adds nothing there.
    add(inputs.hasVersionChoice, "versions");
    return actions;
}
