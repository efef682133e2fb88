#pragma once

// Whether a search query is worth running at all.
#include "core/utils/text_spaces.h"

#include <QStringView>

namespace SearchPolicy {

// True when the query, trimmed, is not empty.
inline bool isMeaningful(QStringView query)
{
    return !TextSpaces::trimmedView(query).isEmpty();
}

} // namespace SearchPolicy
