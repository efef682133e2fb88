#pragma once

// Turns a trailer target into its trailer key (a video id of the trailer host), or none.
#include "features/trailers/domain/trailer_target.h"

#include <QCoro/QCoroTask>

#include <optional>

class TrailerKeyResolver {
public:
    virtual ~TrailerKeyResolver() = default;
    // A failure of the movie lookup reaches the caller.
    virtual QCoro::Task<std::optional<QString>> resolveKey(TrailerTarget target) = 0;
};
