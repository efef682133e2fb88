#pragma once

// The actions a film's page offers beside Play, in the order they show. A live film has no trailer; on
// the desktop its page marks it watched from the row itself, having no "More actions" sheet, and on a
// phone only a film on demand is marked watched.
#include <QStringList>

enum class MovieDetailForm { desktop, phone };

struct MovieDetailActionInputs {
    MovieDetailForm form = MovieDetailForm::desktop;
    bool live = false;
    // The film has an id its download is found by.
    bool downloadable = false;
    bool hasVersionChoice = false;
};

// Names among "trailer", "myList", "watched", "download", "more" and "versions".
QStringList movieDetailActions(const MovieDetailActionInputs &inputs);
