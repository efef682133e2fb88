#pragma once

// What the catalogue series page takes from TMDB's TV details because the server catalogue lacks it:
// a trailer and the leading cast.
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include <QJsonObject>

#include <optional>

struct CatalogV2SeriesTmdbExtras {
    static constexpr int kMaxCast = 10;

    // At most kMaxCast, by billing order.
    QList<CatalogV2CastMember> cast;
    // A YouTube video id.
    std::optional<QString> trailerKey;

    // `languageCode` is the UI language: a trailer (then a teaser) in it is preferred.
    static CatalogV2SeriesTmdbExtras fromTvDetails(const QJsonObject &details, const QString &languageCode);
};
