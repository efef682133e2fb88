/*
 * Holds one profile session value for the whole process, so it outlives the screens that read it.
 */
#include "features/tv_guide/providers/selected_epg_group.h"

#include "features/profile/providers/profile_session_value.h"

const Provider<ValueHolder> selectedEpgGroupProvider([](ProviderRef &ref) { return profileSessionValue(ref); },
                                                     ProviderLifetime::keepForProcess);
