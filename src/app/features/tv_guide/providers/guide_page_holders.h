#pragma once

// The guide screens' pages as state holders, so that a guide opened again soon draws at once: one holder
// per window of the grid and remote-control guides (`epgViewportDataProvider`) and per page of the phone
// guide (`epgMobileGuideDataProvider`), shared by every reader of an equal key and kept 60 s after its
// last reader let go. A key holds, beside the query, what the page depends on (the profile, its hidden and
// merged groups, its channel order) and the guide's refresh revision: a refresh, an offset change, new
// programmes in the store or a change of the sources' channels make a new key, which loads again.
#include "core/concurrency/shared_task.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/tv_guide/domain/epg_mobile_guide_query.h"
#include "features/tv_guide/domain/epg_viewport_query.h"
#include "features/tv_guide/providers/guide_channel_pages.h"

#include <QObject>

#include <optional>

struct MergedCategories;

template <typename Query>
struct GuidePageKey {
    Query query;
    GuideChannelPageRequest request;
    // The query, the request and the revision in one text, by which keys are equal and ordered.
    QString identity;

    bool operator==(const GuidePageKey &other) const { return identity == other.identity; }
    bool operator<(const GuidePageKey &other) const { return identity < other.identity; }
};

// One page's load, which every reader awaits; a failed one fails them all until the key is invalidated.
template <typename Data>
class GuidePageHolder final : public QObject {
public:
    explicit GuidePageHolder(QCoro::Task<Data> load)
        : m_load(SharedTask<Data>::start(std::move(load)))
    {
    }
    SharedTask<Data> load() const { return m_load; }

private:
    SharedTask<Data> m_load;
};

using GuideWindowKey = GuidePageKey<EpgViewportQuery>;
using PhoneGuidePageKey = GuidePageKey<EpgMobileGuideQuery>;
using GuideWindowHolder = GuidePageHolder<EpgViewportData>;
using PhoneGuidePageHolder = GuidePageHolder<EpgMobileGuideData>;

extern const ProviderFamily<GuideWindowHolder, GuideWindowKey> epgViewportDataProvider;
extern const ProviderFamily<PhoneGuidePageHolder, PhoneGuidePageKey> epgMobileGuideDataProvider;

// The key of a screen's page as things stand: the profile's settings read now, the current revision.
GuideWindowKey guideWindowKey(ProviderContainer &container, EpgViewportQuery query, std::optional<qint64> profileId,
                              std::optional<MergedCategories> mergedGroups);
PhoneGuidePageKey phoneGuidePageKey(ProviderContainer &container, EpgMobileGuideQuery query, std::optional<qint64> profileId,
                                    std::optional<MergedCategories> mergedGroups);

// A page a screen shows, with its holder, which the screen keeps while it shows the page.
template <typename Data>
struct GuidePageRead {
    ProviderSubscription<GuidePageHolder<Data>> holder;
    Data data;
};

// Reads a page through its holder. A failed load leaves the holders, so that the next read loads again.
template <typename Data, typename Key>
QCoro::Task<GuidePageRead<Data>> readGuidePage(ProviderContainer &container, const ProviderFamily<GuidePageHolder<Data>, Key> &family, Key key)
{
    ProviderSubscription<GuidePageHolder<Data>> holder = container.listen(family, key);
    const SharedTask<Data> load = holder->load();
    try {
        Data data = co_await load;
        co_return GuidePageRead<Data>{std::move(holder), std::move(data)};
    } catch (...) {
        // A holder that is gone took its container with it: nothing is left to drop.
        const bool held = holder.holder() != nullptr;
        holder.reset();
        if (held)
            container.invalidate(family, key);
        throw;
    }
}
