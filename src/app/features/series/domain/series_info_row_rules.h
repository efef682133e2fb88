#pragma once

// The facts of a series' info row, in their order: who created it, its status in the UI language and
// how many seasons it has, each only when the row knows it; and the status as the UI language words it.
#include "core/database/tables/series_table.h"
#include "l10n/app_localizations.h"

#include <QString>
#include <QVariantList>

#include <vector>

struct SeriesInfoItem {
    enum class Kind { creator, status, seasons };
    Kind kind;
    QString label;
    QString value;

    bool operator==(const SeriesInfoItem &) const = default;
};

// TMDB's four statuses, compared whole and ignoring case; any other text as it is stored.
QString translateSeriesStatus(const AppLocalizations &texts, const QString &status);
std::vector<SeriesInfoItem> seriesInfoItems(const SeriesData &series, const AppLocalizations &texts);
// As QML reads them: maps of `kind` ("creator", "status", "seasons"), `label` and `value`.
QVariantList seriesInfoItemsVariant(const std::vector<SeriesInfoItem> &items);
