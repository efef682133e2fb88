#pragma once

// A source of generated films in the active profile of a started player: "Film 0001", "Film 0002", ...
#include <QtGlobal>

struct GeneratedFilms {
    int count = 0;
    // Digits of the number in each name, zero-padded.
    int nameDigits = 4;
    // Above one, the films spread over "Generated 0", "Generated 1", ...; else all stand in "Generated".
    int categories = 1;
    // Ratings from 5.0 to 9.9 when set; no rating otherwise.
    bool rated = false;
};

// Adds the source and its films in one write; gives the profile they belong to.
qint64 addGeneratedFilms(const GeneratedFilms &films);
