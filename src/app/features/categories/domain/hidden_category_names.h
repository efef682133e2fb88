#pragma once

// The catalogue drops the rows of a hidden category, so its name is only known from the hidden set:
// the category names of a content type with the hidden ones the catalogue no longer lists appended,
// in alphabetical order.
#include <QSet>
#include <QStringList>

QStringList withHiddenCategories(QStringList names, const QSet<QString> &hidden);
