#pragma once

// An HTTP body read on the event loop as it arrives, chunk by chunk, once.
#include <QByteArray>

#include <QCoro/QCoroTask>

#include <optional>

class ByteChunkStream {
public:
    virtual ~ByteChunkStream() = default;

    // The next chunk, or none at the end of the body; throws the transport's failure.
    virtual QCoro::Task<std::optional<QByteArray>> next() = 0;
    // Stops the transfer and releases the body; may be called more than once.
    virtual void cancel() = 0;
};
