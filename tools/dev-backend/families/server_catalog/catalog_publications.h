#pragma once

// The published server catalogue of each Xtream source: once a source's preparation has ended, its
// portal's films, series and their categories are read once per ingest generation and kept, so that
// readiness reports the source as published and the catalogue routes serve it.
#include "families/server_catalog/xtream_portal_reader.h"
#include "server/backend_context.h"

#include <QHash>
#include <QJsonObject>

#include <vector>

struct PublishedSource {
    QString id;
    QString name;
    XtreamPortal portal;
    // "movies", "series" (the portal's own lists) and "movieCategories", "seriesCategories" (id → name).
    QJsonObject snapshot;
    QString publishedAt;
};

namespace CatalogPublications {

void createSchema(BackendDatabase::Session &db);
// The profile's Xtream sources whose preparation has ended, published first when they are not yet for
// their current generation. The profile must be the account's (404 otherwise). A source whose portal
// cannot be read stays unpublished and is left out.
std::vector<PublishedSource> publishedSources(BackendContext &context, const QString &accountId, const QString &profileId);
// The live, film and series counts ("live", "movie", "series") of the sources already published for
// their current generation, by source id; reads no portal.
QHash<QString, QJsonObject> publishedCounts(BackendDatabase::Session &db, const QString &accountId, const QString &profileId);

} // namespace CatalogPublications
