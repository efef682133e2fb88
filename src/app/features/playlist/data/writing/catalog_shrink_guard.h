#pragma once

// A new list that would take away most of a large source is far more often a body the server cut
// short or filled with something else than a real change of the provider: the refresh is refused and
// the stored list stays. A list that yields no entry at all is refused whatever the source stores: an
// add of it keeps nothing, a refresh keeps the stored list.
#include "core/database/db_session.h"
#include "core/errors/app_exception.h"

class CatalogShrinkException : public AppException {
public:
    static constexpr const char *kCode = "CATALOG_SHRINK";

    CatalogShrinkException(qint64 stored, qint64 incoming);

    [[noreturn]] void raise() const override { throw *this; }
};

class CatalogEmptyException : public AppException {
public:
    static constexpr const char *kCode = "CATALOG_EMPTY";

    CatalogEmptyException();

    [[noreturn]] void raise() const override { throw *this; }
};

namespace CatalogShrinkGuard {
// Sources smaller than this may change as they like.
inline constexpr qint64 kMinimumStored = 500;
// The share of the stored entries a new list must keep, in percent.
inline constexpr qint64 kKeptPercent = 40;

bool refuses(qint64 stored, qint64 incoming);
// The entries a source stores: channels, movies and episodes.
qint64 storedEntries(DbSession &s, qint64 playlistId);
} // namespace CatalogShrinkGuard
