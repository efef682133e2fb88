#pragma once

// The paged films of the movies tab (see MediaTabList). While the active profile's Xtream sources are
// published in the server catalogue, pages come from it, chained by the cursor of each answer, with the
// films of the M3U sources after them; otherwise, or when the catalogue fails on the first page, the
// local store pages the films of the active profile, one entry per title. A later catalogue page that
// fails is the list's error. Browsing all films of the local store loads the Xtream categories not yet
// loaded, once per profile, sort and left-out categories.
// Browsed pages of the local store warm the artwork of their cards in the background.
#include "domain/movies/movie_item.h"
#include "features/media_tab/card_artwork_warmup.h"
#include "features/media_tab/catalog_cursor_chain.h"
#include "features/media_tab/joined_titles.h"
#include "features/media_tab/media_tab_list.h"

#include <QPointer>

#include <memory>

class PerfSpan;

// Warms a film card from its Xtream details, then from TMDB.
CardWarmupSteps<MovieItem, MovieItem> movieCardWarmupSteps(PlaylistRepository *playlists);

class MoviesNotifier : public MediaTabList<MovieItem> {
    Q_OBJECT

public:
    using MediaTabList<MovieItem>::MediaTabList;

    // Some card of a browsed page is still being warmed.
    bool isWarmingCards() const { return m_cardWarmup.isWarmingAny(); }

protected:
    QCoro::Task<PaginationResult<MovieItem>> fetchPage(int page, int pageSize) override;

private:
    // None when the page is the local store's to serve.
    QCoro::Task<std::optional<PaginationResult<MovieItem>>> tryFetchCatalogPage(int page, const MediaTabPageRequest &asked);
    void startProgressiveLoading(const TitleListRequest &request);
    // Has-more and the total of a page of all films or of one category, once it is shown; the progressive
    // loading and the card warm-up start then.
    static QCoro::Task<PageCount> countBrowsedPage(QPointer<MoviesNotifier> alive, PlaylistRepository *playlists, TitleListRequest request,
                                                   int page, QList<MovieItem> shown, std::shared_ptr<PerfSpan> span);

    std::optional<QString> m_warmupSignature;

    CatalogCursorChain m_catalogCursors;
    ListedTitleIdentities m_listedTitles;
    CardArtworkWarmup<MovieItem, MovieItem> m_cardWarmup{*this, movieCardWarmupSteps(m_playlists)};
};
