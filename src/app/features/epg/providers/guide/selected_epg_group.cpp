/*
 * Keeps one ValueHolder for the whole process, created without a starting value.
 */
#include "features/epg/providers/guide/selected_epg_group.h"

const Provider<ValueHolder> selectedEpgGroupProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(); },
                                                     ProviderLifetime::keepForProcess);
