#pragma once

// The cast of a series as its page lists it, from the JSON text stored with the series: a list of
// objects with "name", "character" and "profilePath" (a TMDB image path).
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include <QString>
#include <QVariantList>

#include <optional>

struct SeriesCastMember {
    QString name;
    QString character;
    // Empty without "profilePath": the card shows the person placeholder.
    QString photoUrl;

    bool operator==(const SeriesCastMember &) const = default;
};

// In list order, photos at w185; text that is not a JSON list is logged and gives no one.
QList<SeriesCastMember> decodeSeriesCast(const std::optional<QString> &castJson);
// The catalogue's or TMDB's people as the page lists them; a photo that is a bare TMDB path is sized w185.
QList<SeriesCastMember> seriesCastOf(const QList<CatalogV2CastMember> &people);
// Records of `name`, `character` and `photoUrl`.
QVariantList seriesCastRecords(const QList<SeriesCastMember> &cast);
