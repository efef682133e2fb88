#pragma once

// The active profile's hidden movie and series category names, as the hidden-category holders last
// published them. The catalogue client checks each request's exclusions against them to send the short
// digest form.
#include "features/catalog_v2/data/catalog_v2_types.h"

#include <QSet>
#include <QString>

#include <optional>

class CatalogStoredHiddenCategories {
public:
    CatalogStoredHiddenCategories() = delete;

    // A blank profile id clears what was published.
    static void publish(const QString &profileId, const QStringList &movieNames, const QStringList &seriesNames);
    // None unless `profileId` is the published one.
    static std::optional<QSet<QString>> namesFor(const QString &profileId, CatalogV2ContentType type);
};
