#pragma once

// The plot or overview of a series, an episode or a movie in the user's language: rows carry a French,
// an English and an untranslated text, and every view that shows one goes through these.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"

#include <QString>

#include <optional>

// "fr" for a code starting with "fr" (any case, surrounding spaces ignored), else "en".
QString normalizeLocalizedTextLanguage(const std::optional<QString> &languageCode);

// The field of that language only, trimmed; none when blank.
std::optional<QString> plotForLanguage(const SeriesData &row, const QString &languageCode);
std::optional<QString> plotForLanguage(const EpisodesData &row, const QString &languageCode);
std::optional<QString> overviewForLanguage(const Movie &row, const QString &languageCode);

// The field of that language, else of the other one, else the untranslated text; none when all are blank.
std::optional<QString> resolvedPlot(const SeriesData &row, const QString &languageCode);
std::optional<QString> resolvedPlot(const EpisodesData &row, const QString &languageCode);
std::optional<QString> resolvedOverview(const Movie &row, const QString &languageCode);
