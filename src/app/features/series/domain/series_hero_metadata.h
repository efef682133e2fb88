#pragma once

// The facts of the series hero's metadata row, in their order: the rating (above 0), the year of
// release (above 0), the number of seasons of the source shown (above 0, "2 saisons" / "1 season"),
// the resolution (not blank) and the first network. A row with none of them shows nothing. A catalogue
// series shows its status as well.
#include "core/database/tables/series_table.h"
#include "l10n/app_localizations.h"

#include <QLocale>
#include <QString>
#include <QVariantList>

#include <vector>

struct SeriesHeroMetadataItem {
    enum class Kind { rating, year, seasons, resolution, provider, status };
    Kind kind;
    QString text;

    bool operator==(const SeriesHeroMetadataItem &) const = default;
};

std::vector<SeriesHeroMetadataItem> seriesHeroMetadata(const SeriesData &series, qint64 seasonCount, const AppLocalizations &texts,
                                                       const QLocale &locale);
// As QML reads them: maps of `kind` ("rating", "year", "seasons", "resolution", "provider", "status") and `text`.
QVariantList seriesHeroMetadataVariant(const std::vector<SeriesHeroMetadataItem> &items);
