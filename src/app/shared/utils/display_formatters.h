#pragma once

// Sizes, running times and ratings as the screens show them.
#include "l10n/app_localizations.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Binary units with French ("o", "Ko", "Mo", "Go") or English ("B", "KB", "MB", "GB") names; only the
// exact code "fr" selects French. Negative sizes show as 0.
QString formatByteSize(qint64 bytes, const QString &languageCode);

// "2 h 05" / "2h 5m", "45 min" / "45m"; none for no duration or one of zero or less. Anything shorter
// than a minute counts as one minute.
std::optional<QString> formatRunningTime(const AppLocalizations &l10n,
                                         std::optional<std::chrono::milliseconds> duration);
// How long the version a screen describes runs: its own length where it is known (the stream's duration,
// given by the source or probed), else the title's TMDB runtime; none without either. Every screen tells
// one length for one version.
std::optional<std::chrono::milliseconds> versionRunningTime(qint64 durationSeconds, std::optional<qint64> runtimeMinutes);

// One decimal in the view's locale: 8 gives "8.0" or "8,0".
QString formatRating(const QLocale &locale, double rating);

// Genres as stored: a JSON list of names (or of records with a name) joined by ", ", else the text as
// it stands.
QString formatGenres(const std::optional<QString> &genres);
// The names of a stored JSON list of genres (names or records with a name), trimmed, blanks left out;
// none for anything that is not such a list.
QStringList genreNames(const std::optional<QString> &genres);
