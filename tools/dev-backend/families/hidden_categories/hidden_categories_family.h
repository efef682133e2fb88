#pragma once

// "/hidden-categories": the categories a profile hides, per content type.
#include "server/profile_set_family.h"

class HiddenCategoriesFamily final : public ProfileSetFamily {
public:
    HiddenCategoriesFamily();
};
