#pragma once

// "/hidden-channels": the live channels a profile hides, by group, name and normalised key.
#include "server/profile_set_family.h"

class HiddenChannelsFamily final : public ProfileSetFamily {
public:
    HiddenChannelsFamily();
};
