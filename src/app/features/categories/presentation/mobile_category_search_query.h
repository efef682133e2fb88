#pragma once

// The last category search typed in the phone category sheet, per memory key (one per content type),
// kept for the whole run of the application, also while no sheet is open.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

extern const ProviderFamily<ValueHolder, QString> mobileCategorySearchQueryProvider;
