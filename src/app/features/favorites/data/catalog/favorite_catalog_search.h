#pragma once

// How a favourite's stored name is looked for in the server catalogue: the few search texts tried in
// turn (the name as stored, cleaned, and stripped of years and leading language or quality tags), and
// the pick of the first item of a page whose title or stream name reads the same. No fuzzy matching.
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace FavoriteCatalogSearch {

// At most four distinct (ignoring case) non-empty texts, in the order to try them.
QStringList searchQueries(const QString &title);
// The cleaned title, trimmed and lower-cased.
QString matchKey(const QString &title);
// The first item whose title, English title, original title or provider stream name has a match key
// of one of the name's search texts.
std::optional<CatalogV2Item> pickItem(const QList<CatalogV2Item> &items, const QString &name);

} // namespace FavoriteCatalogSearch
