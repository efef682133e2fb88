#pragma once

// The card of the series lists: a series of the local library or one of the server catalogue, never both.
#include "core/database/tables/series_table.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <optional>
#include <variant>

class SeriesListItem {
public:
    static SeriesListItem legacy(SeriesData row) { return SeriesListItem(std::move(row)); }
    static SeriesListItem catalogV2(CatalogV2SeriesView view) { return SeriesListItem(std::move(view)); }

    const SeriesData *row() const { return std::get_if<SeriesData>(&m_item); }
    const CatalogV2SeriesView *view() const { return std::get_if<CatalogV2SeriesView>(&m_item); }

    // Of the release date of the row or of the catalogue view.
    std::optional<int> year() const;
    // The key of the watched-state sets: the local row id; none for a catalogue-only card, which is
    // therefore never shown as watched.
    std::optional<QString> localWatchedKey() const;
    // The category of the row or of the catalogue series.
    QString groupTitle() const;
    // The key the watch history gives the series when it names one series in every list, its TMDB id
    // ("tmdb:…"); none without one.
    std::optional<QString> titleIdentity() const;

    bool operator==(const SeriesListItem &) const = default;

private:
    explicit SeriesListItem(std::variant<SeriesData, CatalogV2SeriesView> item) : m_item(std::move(item)) {}

    std::variant<SeriesData, CatalogV2SeriesView> m_item;
};
