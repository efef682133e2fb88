#pragma once

// Fills a profile with a catalogue shaped like a large real one: live channels of a few hundred brands
// offered by several sources in several qualities, countries and groups; movies and series with titles
// built from common words, years and quality tags. The same rows on every run.
#include "core/database/app_database.h"

#include <QStringList>

struct SearchCatalogSize {
    int live = 200000;
    int movies = 100000;
    int series = 20000;
};

void generateSearchCatalog(AppDatabase &db, qint64 profileId, const SearchCatalogSize &size);

// Queries a user would type: channel brands, titles and parts of them, with and without accents.
QStringList realisticSearchQueries(int count);
