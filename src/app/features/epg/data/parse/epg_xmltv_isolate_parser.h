#pragma once

// Runs the streamed guide parse in a short-lived worker thread of its own and feeds it the download
// chunk by chunk from the event loop. The download is paused while more than `maxInFlightBytes` sent to
// the worker wait unread, and resumed once half of that is left. Every batch the worker produces is
// delivered on the event loop, one at a time and in order; the worker waits until a programme batch is
// stored before it parses on, so memory holds one batch whatever the guide's size.
#include "core/network/byte_stream.h"
#include "domain/guide/epg_program.h"
#include "features/epg/domain/epg_stream_limits.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class EpgXmltvIsolateParser {
public:
    static constexpr qint64 kDefaultMaxInFlightBytes = 1024 * 1024;

    using ChannelHandler = std::function<QCoro::Task<>(GuideChannelList channels)>;
    using BatchHandler = std::function<QCoro::Task<>(std::vector<EpgProgram> programs)>;

    explicit EpgXmltvIsolateParser(EpgStreamLimits limits = {}, qint64 maxInFlightBytes = kDefaultMaxInFlightBytes)
        : m_limits(limits)
        , m_maxInFlightBytes(maxInFlightBytes)
    {
    }

    struct Request {
        std::shared_ptr<ByteStream> input;
        std::function<bool()> isCancelled;
        ChannelHandler onChannels;
        BatchHandler onBatch;
        // Releases the download when the parse ends before the body did (failure or cancellation).
        std::function<void()> releaseInput;
        // Told each time the download is paused or resumed, for tests and traces.
        std::function<void(bool paused, qint64 inFlightBytes)> onFlowChange;
    };

    // Fails with the parse's error, a sink's error, the download's error, or EpgStreamCancelledException
    // once `isCancelled` answers true.
    // The request is kept by the caller until the parse ends.
    QCoro::Task<EpgStreamCounters> parse(const Request &request) const;

private:
    EpgStreamLimits m_limits;
    qint64 m_maxInFlightBytes;
};
