#pragma once

// The paged series of the series tab (see MediaTabList): the server catalogue pages them when the active
// profile's Xtream sources are published there, else the local store pages the series of the active
// profile. A search of the local store lists each series once over all its pages; browsed pages warm
// the artwork of their cards in the background.
#include "features/media_tab/card_artwork_warmup.h"
#include "features/media_tab/joined_titles.h"
#include "features/media_tab/media_tab_list.h"
#include "features/series/domain/series_list_item.h"
#include "features/series/providers/series_catalog_pages.h"

#include <memory>

// Warms a series card from its Xtream details, then from TMDB.
CardWarmupSteps<SeriesListItem, SeriesData> seriesCardWarmupSteps(PlaylistRepository *playlists);

class SeriesNotifier : public MediaTabList<SeriesListItem> {
    Q_OBJECT

public:
    using MediaTabList<SeriesListItem>::MediaTabList;

    // Some card of a browsed page is still being warmed.
    bool isWarmingCards() const { return m_cardWarmup.isWarmingAny(); }

    // Also lets the loading of Xtream categories in the background start once more.
    void onFilterChanged();

protected:
    QCoro::Task<PaginationResult<SeriesListItem>> fetchPage(int page, int pageSize) override;

private:
    // While all series are browsed, loads the categories of the Xtream sources not yet loaded, a
    // bounded number at a time; a list left empty fills as they arrive.
    void startProgressiveLoading(PlaylistRepository &playlists, const TitleListRequest &request);

    bool m_progressiveStarted = false;
    ListedTitleIdentities m_listedTitles;
    CardArtworkWarmup<SeriesListItem, SeriesData> m_cardWarmup{*this, seriesCardWarmupSteps(m_playlists)};
    // Shared with a running page, which may end after the notifier.
    std::shared_ptr<SeriesCatalogPages> m_catalogPages = std::make_shared<SeriesCatalogPages>();
};
