/*
 * Runs one extraction on its own thread and hands the outcome to the coroutine waiting in run().
 * The thread's answer comes back through the reply port to receive(), while abort() takes a
 * shorter way; both end in finish(), where the first outcome to arrive wins. The kill switch is
 * what makes the thread stop early.
 */
#include "features/trailers/data/background_trailer_extraction_worker.h"

#include "features/trailers/data/trailer_attempt_chain.h"
#include "features/trailers/data/trailer_extraction_entry_point.h"

#include <QThread>

BackgroundTrailerExtractionWorker::BackgroundTrailerExtractionWorker(QUrl manifestBaseUrl, std::chrono::milliseconds budget)
    : m_manifestBaseUrl(std::move(manifestBaseUrl))
    , m_budget(budget)
    , m_stage(TrailerOutcome::none)
{
}

BackgroundTrailerExtractionWorker::~BackgroundTrailerExtractionWorker()
{
    // A thread still running has nobody to answer to; it stops within one look at the kill switch.
    m_killSwitch.kill();
    if (m_port)
        m_port->close();
    // Blocks until the thread has ended, so the switch must be thrown first or this could last the
    // whole budget.
    if (m_thread)
        m_thread->wait();
}

QCoro::Task<std::optional<TrailerStream>> BackgroundTrailerExtractionWorker::run(QString videoId)
{
    // A local handle on the shared outcome: the worker may be gone by the time the wait resumes,
    // so the member must not be needed then.
    const SharedOutcome<std::optional<TrailerStream>> result = m_result;
    // A second run, or a run after abort(), gets no stream at once and starts no thread.
    if (m_aborted || m_started)
        co_return std::nullopt;
    m_started = true;
    m_port.emplace(this, [this](const TrailerWorkerResult &answer) { receive(answer); });
    const TrailerWorkerRequest request{*m_port, videoId, m_budget, m_manifestBaseUrl, m_killSwitch};
    m_thread.reset(QThread::create([request] { trailerExtractionEntryPoint(request); }));
    m_thread->start();
    co_return co_await result;
}

void BackgroundTrailerExtractionWorker::receive(const TrailerWorkerResult &result)
{
    // Recorded before the waiter is released, and for failures too, so stage() is up to date when
    // run() returns.
    m_stage = result.outcome;
    if (result.error || !result.videoUrl) {
        finish(std::nullopt);
        return;
    }
    finish(TrailerStream{*result.videoUrl, result.lightVideoUrl, result.lightAudioUrl, result.hasAudio, result.audioUrl});
}

void BackgroundTrailerExtractionWorker::abort()
{
    if (m_aborted)
        return;
    m_aborted = true;
    m_killSwitch.kill();
    // Releases the waiter now, without waiting for the thread to stop.
    finish(std::nullopt);
}

void BackgroundTrailerExtractionWorker::finish(std::optional<TrailerStream> stream)
{
    if (m_port)
        m_port->close();
    // The waiter may release this worker when it resumes.
    SharedOutcome<std::optional<TrailerStream>> result = m_result;
    if (!result.isSet())
        result.set(std::move(stream));
}
