#pragma once

// "/playlist-orders": the positions a profile gave its sources, each source named by its backend id.
#include "server/profile_set_family.h"

class PlaylistOrdersFamily final : public ProfileSetFamily {
public:
    PlaylistOrdersFamily();
};
