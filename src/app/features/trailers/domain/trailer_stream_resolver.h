#pragma once

// Turns a trailer key into playable streams. Callers of the same key share one extraction; each holds a
// request token and abandons it once it stops waiting, whether the answer came or not.
#include "features/trailers/domain/trailer_request_token.h"
#include "features/trailers/domain/trailer_stream.h"

#include <QCoro/QCoroTask>

#include <optional>

class TrailerStreamResolver {
public:
    virtual ~TrailerStreamResolver() = default;
    virtual QCoro::Task<std::optional<TrailerStream>> resolve(QString key, TrailerRequestToken token) = 0;
    // Forgets the cached stream of the key (after it failed to play).
    virtual void evict(const QString &key) = 0;
    // The last token of a key to leave stops its extraction; the waiting callers then get none.
    virtual void abandon(const QString &key, TrailerRequestToken token) = 0;
};
