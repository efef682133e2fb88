#pragma once

// Which series a variant search probes when the TMDB id finds at most one row: series whose names share
// words with the title (loading their Xtream details can fill in their TMDB id).
#include <QString>
#include <QStringList>

#include <optional>

// The distinct words of the title (stop words dropped) of 3 characters or more, or numbers.
QStringList seriesVariantDiscoveryTokens(const QString &title);
// The longest discovery token longer than 2 characters (the earliest among equals); none without one.
std::optional<QString> resolveSeriesVariantDiscoveryAnchor(const QString &title);
// Two shared tokens of which one is not a number, or names at least 0.62 similar.
bool shouldProbeSeriesVariantCandidate(const QString &candidateName, const QString &title);
