#pragma once

// One trailer extraction: run once on a video id, abortable at any time. `stage` is the last outcome
// word ("NONE" until a result came).
#include "features/trailers/domain/trailer_stream.h"

#include <QCoro/QCoroTask>

#include <optional>

class TrailerExtractionWorker {
public:
    virtual ~TrailerExtractionWorker() = default;
    virtual QCoro::Task<std::optional<TrailerStream>> run(QString videoId) = 0;
    virtual void abort() = 0;
    virtual QString stage() const = 0;
};
