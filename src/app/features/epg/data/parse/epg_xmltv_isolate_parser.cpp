/*
 * Parses a guide on a worker thread while the event loop reads the download and passes on the
 * results. forward queues chunks in the WorkerExchange, workerMain feeds them to the stream parser
 * and posts messages, and parse takes these in order and awaits the request's callbacks. Two
 * brakes limit what piles up: the download pauses above a byte limit, and the worker waits after
 * each programme batch for its acknowledgement. Once the worker has started, every outcome stops
 * the exchange and joins the thread before parse returns or throws.
 */
#include "features/epg/data/parse/epg_xmltv_isolate_parser.h"

#include "core/concurrency/shared_task.h"
#include "domain/guide/epg_errors.h"
#include "features/epg/data/parse/epg_xmltv_stream_parser.h"
#include "features/epg/data/parse/main_thread_wakeup.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

namespace {

// Cancellation is polled and wakes nobody, so waits on the event loop are kept this short to
// notice it.
constexpr std::chrono::milliseconds kPoll{100};

struct ChannelBatch {
    GuideChannelList channels;
};
struct ProgramBatch {
    std::vector<EpgProgram> programs;
};
struct Finished {
    EpgStreamCounters counters;
};
struct Failed {
    std::exception_ptr error;
};
using WorkerMessage = std::variant<ChannelBatch, ProgramBatch, Finished, Failed>;

// The parse was settled on the event loop side; the worker stops where it is.
struct WorkerStopped {};

// What the event loop and the worker share; everything behind the one mutex.
class WorkerExchange {
public:
    explicit WorkerExchange(std::shared_ptr<MainThreadWakeup> wakeup)
        : m_wakeup(std::move(wakeup))
    {
    }

    // Event loop side.
    void pushChunk(QByteArray chunk)
    {
        std::lock_guard lock(m_mutex);
        // Counted before the move, after which the chunk can no longer be relied on for its size.
        m_inFlight += chunk.size();
        m_input.push_back(std::move(chunk));
        m_changed.notify_all();
    }
    // Chunks still queued are delivered first; popChunk reports the end once the queue is empty.
    void closeInput()
    {
        std::lock_guard lock(m_mutex);
        m_inputClosed = true;
        m_changed.notify_all();
    }
    qint64 inFlight() const
    {
        std::lock_guard lock(m_mutex);
        return m_inFlight;
    }
    void setPaused(bool paused)
    {
        std::lock_guard lock(m_mutex);
        m_paused = paused;
    }
    std::deque<WorkerMessage> takeMessages()
    {
        std::lock_guard lock(m_mutex);
        // Takes the whole outbox at once, so the callbacks run without holding the mutex.
        return std::exchange(m_outbox, {});
    }
    void acknowledgeBatch()
    {
        std::lock_guard lock(m_mutex);
        m_batchWritten = true;
        m_changed.notify_all();
    }
    // Frees the worker from either of its waits, which then throws WorkerStopped.
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_input.clear();
        m_changed.notify_all();
    }

    // Worker side.
    std::optional<QByteArray> popChunk(qint64 lowWater)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stopped || !m_input.empty() || m_inputClosed; });
        if (m_stopped)
            throw WorkerStopped();
        if (m_input.empty())
            return std::nullopt;
        QByteArray chunk = std::move(m_input.front());
        m_input.pop_front();
        m_inFlight -= chunk.size();
        // Signals just while the download is paused; at other times nobody waits for the level to
        // fall.
        if (m_paused && m_inFlight <= lowWater)
            m_wakeup->notify();
        return chunk;
    }
    void post(WorkerMessage message)
    {
        {
            std::lock_guard lock(m_mutex);
            m_outbox.push_back(std::move(message));
        }
        m_wakeup->notify();
    }
    void waitForAcknowledgement()
    {
        std::unique_lock lock(m_mutex);
        // The flag remembers an acknowledgement that arrives before the worker begins to wait.
        m_changed.wait(lock, [this] { return m_stopped || m_batchWritten; });
        if (m_stopped)
            throw WorkerStopped();
        m_batchWritten = false;
    }

private:
    std::shared_ptr<MainThreadWakeup> m_wakeup;
    mutable std::mutex m_mutex;
    // Wakes the worker only. The event loop must not block, so it is notified through m_wakeup.
    std::condition_variable m_changed;
    std::deque<QByteArray> m_input;
    qint64 m_inFlight = 0;
    bool m_inputClosed = false;
    bool m_paused = false;
    bool m_batchWritten = false;
    bool m_stopped = false;
    std::deque<WorkerMessage> m_outbox;
};

void workerMain(const std::shared_ptr<WorkerExchange> &exchange, EpgStreamLimits limits, qint64 lowWater)
{
    try {
        EpgXmltvStreamParser parser(
            limits, [&](GuideChannelList &&channels) { exchange->post(ChannelBatch{std::move(channels)}); },
            [&](std::vector<EpgProgram> &&programs) {
                exchange->post(ProgramBatch{std::move(programs)});
                // Keeps at most one programme batch outstanding. The worker pops no chunks
                // meanwhile, so slow handling of a batch fills the queue and in turn pauses the
                // download.
                exchange->waitForAcknowledgement();
            });
        while (const std::optional<QByteArray> chunk = exchange->popChunk(lowWater))
            parser.addBytes(*chunk);
        exchange->post(Finished{parser.finish()});
    } catch (const WorkerStopped &) {
    } catch (...) {
        // An exception that leaves a thread function ends the process, so it travels as a message
        // and parse rethrows it.
        exchange->post(Failed{std::current_exception()});
    }
}

struct ForwardFailure {
    std::exception_ptr error;
};

// Reads the download on the event loop and hands its chunks to the worker, pausing while too many wait.
QCoro::Task<> forward(std::shared_ptr<WorkerExchange> exchange, std::shared_ptr<MainThreadWakeup> wakeup,
                      std::shared_ptr<ForwardFailure> failure, std::shared_ptr<bool> settled,
                      EpgXmltvIsolateParser::Request request, qint64 highWater, qint64 lowWater)
{
    try {
        for (;;) {
            if (*settled)
                co_return;
            // With a limit of 1000 bytes the low mark is 500: reading pauses at 1001 and resumes
            // at 500 or less. The gap avoids switching with each chunk.
            if (exchange->inFlight() > highWater) {
                exchange->setPaused(true);
                if (request.onFlowChange)
                    request.onFlowChange(true, exchange->inFlight());
                while (!*settled && exchange->inFlight() > lowWater)
                    co_await wakeup->wait(kPoll);
                exchange->setPaused(false);
                if (request.onFlowChange && !*settled)
                    request.onFlowChange(false, exchange->inFlight());
                continue;
            }
            if (request.isCancelled())
                throw EpgStreamCancelledException();
            const std::optional<QByteArray> chunk = co_await request.input->next();
            // parse may have ended while this coroutine was suspended, and then the chunk has no
            // reader.
            if (*settled)
                co_return;
            if (!chunk) {
                exchange->closeInput();
                co_return;
            }
            if (request.isCancelled())
                throw EpgStreamCancelledException();
            exchange->pushChunk(*chunk);
        }
    } catch (...) {
        // Once settled, nobody reads the failure, and releasing the input may itself have caused
        // the error.
        if (!*settled) {
            failure->error = std::current_exception();
            wakeup->notify();
        }
    }
}

} // namespace

QCoro::Task<EpgStreamCounters> EpgXmltvIsolateParser::parse(const Request &request) const
{
    if (request.isCancelled()) {
        if (request.releaseInput)
            request.releaseInput();
        throw EpgStreamCancelledException();
    }
    const qint64 lowWater = m_maxInFlightBytes / 2;
    const std::shared_ptr<MainThreadWakeup> wakeup = MainThreadWakeup::create();
    const auto exchange = std::make_shared<WorkerExchange>(wakeup);
    const auto forwardFailure = std::make_shared<ForwardFailure>();
    const auto settled = std::make_shared<bool>(false);
    std::thread worker([exchange, limits = m_limits, lowWater] { workerMain(exchange, limits, lowWater); });
    // Works on shared pointers and its own copy of the request, because parse does not await its
    // end.
    const SharedTask<> forwarding =
        SharedTask<>::start(forward(exchange, wakeup, forwardFailure, settled, request, m_maxInFlightBytes, lowWater));

    std::optional<EpgStreamCounters> counters;
    std::exception_ptr failure;
    try {
        while (!counters) {
            if (forwardFailure->error)
                std::rethrow_exception(forwardFailure->error);
            std::deque<WorkerMessage> messages = exchange->takeMessages();
            if (messages.empty()) {
                // Checked when no message waits, and again before each programme batch, so a long
                // run of batches can be cancelled too.
                if (request.isCancelled())
                    throw EpgStreamCancelledException();
                co_await wakeup->wait(kPoll);
                continue;
            }
            for (WorkerMessage &message : messages) {
                if (auto *channels = std::get_if<ChannelBatch>(&message)) {
                    co_await request.onChannels(std::move(channels->channels));
                } else if (auto *batch = std::get_if<ProgramBatch>(&message)) {
                    if (request.isCancelled())
                        throw EpgStreamCancelledException();
                    co_await request.onBatch(std::move(batch->programs));
                    // Given after onBatch has completed, so the worker does not parse ahead of the
                    // handling.
                    exchange->acknowledgeBatch();
                } else if (auto *finished = std::get_if<Finished>(&message)) {
                    counters = finished->counters;
                } else {
                    std::rethrow_exception(std::get<Failed>(message).error);
                }
            }
        }
    } catch (...) {
        // Held until the worker is joined, since destroying a joinable std::thread terminates the
        // process.
        failure = std::current_exception();
    }
    *settled = true;
    // Must precede the join: a worker waiting for input or an acknowledgement would otherwise
    // never return.
    exchange->stop();
    if (failure && request.releaseInput)
        request.releaseInput();
    // Lets a paused forwarder see at once that the parse has settled.
    wakeup->notify();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    co_return *counters;
}
