#pragma once

// How the movies tab compares category names: the two virtual entries that are never categories of a
// source, hidden names matched trimmed and in lower case, and the groups a page leaves out.
#include "domain/movies/movie_item.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

inline const QString kMoviesFavoritesGroup = QStringLiteral("__favorites__");
inline const QString kMoviesWatchedGroup = QStringLiteral("__watched__");

namespace MovieCategoryRules {

bool isVirtualGroup(const std::optional<QString> &group);
QString normalizeGroup(const QString &name);
QSet<QString> normalizeHiddenGroups(const QSet<QString> &hidden);
bool isGroupHidden(const std::optional<QString> &name, const QSet<QString> &hidden);
// False without a previous set; else whether both hold the same names once normalised.
bool sameHiddenGroups(const std::optional<QSet<QString>> &previous, const QSet<QString> &next);
// A selected real category that is not listed any more; none and the virtual entries stay.
bool shouldClearSelection(const QStringList &groups, const std::optional<QString> &selected);
// The hidden names plus every listed group whose normalised name is hidden; empty when nothing is.
QSet<QString> excludedGroups(const QStringList &groups, const QSet<QString> &hidden);
// The order in which an "all movies" page runs through the groups: none while a group is selected or
// the groups are unknown.
std::optional<QStringList> orderedGroups(const std::optional<QStringList> &groups, const std::optional<QString> &selected,
                                         const QSet<QString> &hidden);
QList<MovieItem> withoutHidden(const QList<MovieItem> &items, const QSet<QString> &hidden);

} // namespace MovieCategoryRules
