#pragma once

// A choice that belongs to the profile it was made in, such as a tab's category: a value holder that goes
// back to its first value when another profile becomes the active one. The moment without a profile that
// a switch passes through, and entering the same profile again, keep it.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

#include <memory>

std::unique_ptr<ValueHolder> profileSessionValue(ProviderRef &ref, QVariant initial = {});
