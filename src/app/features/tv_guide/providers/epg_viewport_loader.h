#pragma once

// Loads one guide window: the page of channels, their programme slices inside the window (shifted by
// their time offsets in the store) and those offsets, timed, so that the caller can send the grid to its
// compact list when the load was too slow or too large.
#include "features/tv_guide/domain/epg_viewport_query.h"
#include "features/tv_guide/providers/guide_channel_pages.h"

class EpgOffsetsSource;
class EpgRepository;

struct EpgViewportSources {
    GuideChannelPages &pages;
    EpgRepository &programmes;
    // None: every offset reads 0.
    EpgOffsetsSource *offsets = nullptr;
};

// `page` carries the filters and order; the query gives the window and the page bounds.
QCoro::Task<EpgViewportData> loadEpgViewport(EpgViewportQuery query, GuideChannelPageRequest page,
                                             EpgViewportSources sources);
