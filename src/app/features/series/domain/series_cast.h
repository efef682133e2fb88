#pragma once

// The cast of a series as its page lists it, from the JSON text stored with the series: a list of
// objects with "name", "character" and "profilePath" (a TMDB image path).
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
// Records of `name`, `character` and `photoUrl`.
QVariantList seriesCastRecords(const QList<SeriesCastMember> &cast);
