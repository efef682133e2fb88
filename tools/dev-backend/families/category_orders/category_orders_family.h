#pragma once

// "/category-orders": the positions a profile gave its categories, per content type (custom names stay on devices).
#include "server/profile_set_family.h"

class CategoryOrdersFamily final : public ProfileSetFamily {
public:
    CategoryOrdersFamily();
};
