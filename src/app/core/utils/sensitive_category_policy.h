#pragma once

// Recognises adult categories by their names, so that catalogues can leave them out, list them last, or
// show them all as one locked entry behind the parental-control gate.
#include <QString>
#include <QStringList>

// The category name and group id that stands for all sensitive categories together.
inline const QString kLockedSensitiveCategory = QStringLiteral("__orvik_player_locked_sensitive_category__");

// True for "XXX", "Adultes +18", "Érotique", "Films 18+" and the like: the word must stand alone.
bool isSensitiveCategoryName(const QString &name);
// The sensitive names of `names`, in list order, each once.
QStringList sensitiveCategoryNames(const QStringList &names);
// The names that are not sensitive followed by the sensitive ones; unchanged when the list follows the
// user's own category order.
QStringList placeSensitiveCategoriesLast(const QStringList &names, bool followsUserOrder);
// The first sensitive name replaced by kLockedSensitiveCategory, the later ones dropped.
QStringList redactSensitiveCategoryNames(const QStringList &names);
