#pragma once

// One guide window for a screen, from the application's services: the profile's hidden groups, merged
// groups and guide order filter and order the channels, then the viewport loader reads their programmes.
// The phone guide's page takes the same filters and order, and the now/next of its channels at its time.
// The loads throw when the catalogue or the guide store is not there.
#include "features/tv_guide/domain/epg_mobile_guide_query.h"
#include "features/tv_guide/domain/epg_viewport_query.h"
#include "features/tv_guide/providers/guide_channel_pages.h"

#include <QCoro/QCoroTask>

#include <optional>

class ProviderContainer;
struct MergedCategories;

// The filters and order of the profile's channels, as its settings give them now.
GuideChannelPageRequest guidePageRequest(ProviderContainer &container, std::optional<qint64> profileId,
                                         std::optional<MergedCategories> mergedGroups);

QCoro::Task<EpgViewportData> loadGuideWindow(EpgViewportQuery query, GuideChannelPageRequest request);

QCoro::Task<EpgMobileGuideData> loadPhoneGuidePage(EpgMobileGuideQuery query, GuideChannelPageRequest request);
