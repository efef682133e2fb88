#pragma once

// The texts and image lists of the hero, from a card and what enrichment found: backdrop candidates,
// kind, release date and genres labels, facts, and the description of rows that are neither film nor
// series. Pure functions of their arguments.
#include "features/home/spotlight/home_spotlight_presentation.h"

#include "l10n/app_localizations.h"

#include <QLocale>
#include <QStringList>

#include <initializer_list>
#include <optional>

// The TMDB title a film's hero shows: the first of `candidates` that is left after cleaning. One that
// is the row's own `name` is cleaned; one that equals the cleaned name and does not look like a
// playlist entry (separators, a bracketed year, a release tag) is taken as written.
std::optional<QString> homeSpotlightMovieTitleCandidate(std::initializer_list<std::optional<QString>> candidates,
                                                        const QString &name, const QString &group);

// Trimmed, blanks dropped, TMDB images at the large backdrop size, each address once.
QStringList homeSpotlightBackdropCandidates(std::initializer_list<std::optional<QString>> urls);

// "Séries"/"Series" for series (or a duration of -2), "TV en direct"/"Live TV" for channels (or -1),
// else "Films"/"Movies".
QString homeHeroKindLabel(const AppLocalizations &texts, const QString &kind, qint64 durationSeconds);

// "dd MMM yyyy" in `locale` from the first of `dates` that parses as an ISO date or date-time; a bare
// four-digit year is shown as it is.
std::optional<QString> homeHeroReleaseDateLabel(const QLocale &locale,
                                                std::initializer_list<std::optional<QString>> dates);

// The first two genres of the first list that has any, joined with " / ".
std::optional<QString> homeHeroGenresLabel(std::initializer_list<QStringList> genreLists);

// The running time, or the kind when there is none; then the rating, emphasised.
QList<HeroBannerFact> homeHeroFacts(const HeroBannerLabels &labels, const std::optional<QString> &runningTime,
                                    const std::optional<QString> &rating);

// The cleaned category (unless "Uncategorized"), then "En direct"/"Live" or the running time, joined
// with " • "; a stock line when none is known.
QString homeSpotlightChannelFallbackDescription(const AppLocalizations &texts, const QString &category,
                                                qint64 durationSeconds);
