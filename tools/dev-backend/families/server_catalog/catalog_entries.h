#pragma once

// The films and series of published sources as catalogue items, in the wire format the player reads:
// ids "movie:<source>:<provider id>" and "series:<source>:<provider id>", one stream per item whose id
// is "<source>:<provider id>".
#include "families/server_catalog/catalog_publications.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <optional>
#include <vector>

struct CatalogEntry {
    QString kind;
    const PublishedSource *source = nullptr;
    QString providerId;
    QString title;
    QString categoryId;
    QString categoryName;
    QString icon;
    std::optional<double> rating;
    QString extension;
    qint64 added = 0;
    // What the portal says of the title itself; the portal has no season count, status or networks.
    QString overview;
    QString releaseDate;
    QStringList genres;
    QStringList cast;
    // What the server's metadata look-ups add to a series, which the demo portal carries for it: the
    // status, the networks ({name, logoPath}) and the further sources ("thetvdb").
    QString status;
    QJsonArray networks;
    QStringList secondarySources;

    QString itemId() const { return kind + QLatin1Char(':') + streamId(); }
    QString streamId() const;
    QJsonObject streamJson() const;
    QJsonObject json() const;
};

namespace CatalogEntries {

// `kind` is "movie" or "series", in the portal's order.
std::vector<CatalogEntry> of(const std::vector<PublishedSource> &sources, const QString &kind);
// The entry of a stream id "<source>:<provider id>" among `entries`, or null.
const CatalogEntry *withStreamId(const std::vector<CatalogEntry> &entries, const QString &streamId);

} // namespace CatalogEntries
