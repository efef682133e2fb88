#pragma once

// Opens trailer media sessions: initialised and paused, at the asked volume.
#include "features/trailers/domain/trailer_media_session.h"

#include <QString>

#include <memory>
#include <optional>

struct TrailerMediaRequest {
    QString videoUrl;
    std::optional<QString> audioUrl;
    // 0..1
    double volume = 1.0;
};

class TrailerMediaAdapter {
public:
    virtual ~TrailerMediaAdapter() = default;
    // A failure to initialise releases the session and reaches the caller.
    virtual QCoro::Task<std::shared_ptr<TrailerMediaSession>> open(TrailerMediaRequest request) = 0;
};
