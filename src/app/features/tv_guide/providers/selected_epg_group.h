#pragma once

// The group the grid guide showed last, for the next opening that names none: a text, or none for all
// groups. It lives as long as the process, and goes back to all groups when another profile is entered.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

extern const Provider<ValueHolder> selectedEpgGroupProvider;
