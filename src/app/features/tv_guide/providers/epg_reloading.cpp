/*
 * Mirrors the sources repository's reloading flag in a holder, seeded with the state at creation
 * and then fed by the repository's signal.
 */
#include "features/tv_guide/providers/epg_reloading.h"

#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/providers/guide/guide_commands.h"

const Provider<ValueHolder> epgReloadingProvider([](ProviderRef &) {
    EpgSourcesRepository *sources = registeredGuideService<EpgSourcesRepository>();
    auto holder = std::make_unique<ValueHolder>(sources && sources->isReloading());
    // The holder is the connection's context too, so destroying it also ends the use of the
    // captured pointer.
    if (sources)
        QObject::connect(sources, &EpgSourcesRepository::isReloadingChanged, holder.get(),
                         [target = holder.get()](bool reloading) { target->setValue(reloading); });
    return holder;
});
