/*
 * Turns a trailer target into a trimmed key, or none, taking it from the series target itself or
 * from the injected lookup for a movie.
 */
#include "features/trailers/data/default_trailer_key_resolver.h"

namespace {

std::optional<QString> nonBlank(const std::optional<QString> &key)
{
    // A key of spaces counts as missing, and " abc " becomes "abc".
    if (!key || key->trimmed().isEmpty())
        return std::nullopt;
    return key->trimmed();
}

} // namespace

DefaultTrailerKeyResolver::DefaultTrailerKeyResolver(MovieLookup lookup)
    : m_lookup(std::move(lookup))
{
}

QCoro::Task<std::optional<QString>> DefaultTrailerKeyResolver::resolveKey(TrailerTarget target)
{
    if (const auto *series = std::get_if<SeriesTrailerTarget>(&target))
        co_return nonBlank(series->trailerKey);
    const qint64 movieId = std::get<MovieTrailerTarget>(target).movieId;
    // Ids start at 1, so the lookup is not called for 0 or less.
    if (movieId <= 0)
        co_return std::nullopt;
    co_return nonBlank(co_await m_lookup(movieId));
}
