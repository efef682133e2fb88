#pragma once

// The home's data of a profile, kept a while after the home or the start-up readiness last read it.
#include "core/providers/provider.h"
#include "features/home/providers/home_data.h"

extern const ProviderFamily<HomeData, qint64> homeDataProvider;
