#pragma once

// Finds a target's trailer key: a series gives the key it already knows, a movie asks its lookup.
#include "features/trailers/domain/trailer_key_resolver.h"

#include <functional>

class DefaultTrailerKeyResolver final : public TrailerKeyResolver {
public:
    using MovieLookup = std::function<QCoro::Task<std::optional<QString>>(qint64 movieId)>;
    explicit DefaultTrailerKeyResolver(MovieLookup lookup);

    QCoro::Task<std::optional<QString>> resolveKey(TrailerTarget target) override;

private:
    MovieLookup m_lookup;
};
