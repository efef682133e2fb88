#pragma once

// One guide window for a screen, from the application's services: the profile's hidden groups, merged
// groups and guide order filter and order the channels, then the viewport loader reads their programmes.
// The phone guide's page takes the same filters and order, and the now/next of its channels at its time.
// Throws when the catalogue or the guide store is not there.
#include "features/epg/domain/guide/epg_mobile_guide_query.h"
#include "features/epg/domain/guide/epg_viewport_query.h"

#include <QCoro/QCoroTask>

#include <optional>

class ProviderContainer;
struct MergedCategories;

QCoro::Task<EpgViewportData> loadGuideWindow(ProviderContainer &container, EpgViewportQuery query,
                                             std::optional<qint64> profileId,
                                             std::optional<MergedCategories> mergedGroups);

QCoro::Task<EpgMobileGuideData> loadPhoneGuidePage(ProviderContainer &container, EpgMobileGuideQuery query,
                                                   std::optional<qint64> profileId,
                                                   std::optional<MergedCategories> mergedGroups);
