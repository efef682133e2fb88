/*
 * Runs one guide import at most once and keeps at most one registered job per source. `begin`
 * cancels the source's previous job before registering the new one. `run` executes the body, turns
 * cancellation into a result rather than an error, and disposes the sink on every path before it
 * returns or rethrows.
 */
#include "features/epg/data/import/epg_stream_job.h"

#include "domain/guide/epg_errors.h"

#include <stdexcept>

namespace {

EpgStreamJobResult cancelledResult(std::optional<EpgStreamCounters> counters = std::nullopt,
                                   std::optional<EpgStagingMetrics> metrics = std::nullopt)
{
    EpgStreamJobResult result;
    result.outcome = EpgStreamOutcome::cancelled;
    result.counters = std::move(counters);
    result.metrics = std::move(metrics);
    return result;
}

} // namespace

QString epgStreamOutcomeName(EpgStreamOutcome outcome)
{
    switch (outcome) {
    case EpgStreamOutcome::success:
        return QStringLiteral("success");
    case EpgStreamOutcome::notModified:
        return QStringLiteral("notModified");
    case EpgStreamOutcome::cancelled:
        break;
    }
    return QStringLiteral("cancelled");
}

QCoro::Task<EpgStreamJobResult> EpgStreamJob::run(EpgSourceStagingSink &sink, const Body &body)
{
    // A second run would find the sink already disposed.
    if (m_ran)
        throw std::logic_error(QStringLiteral("EpgStreamJob %1 already ran").arg(m_id).toStdString());
    m_ran = true;
    std::optional<EpgStreamJobResult> result;
    std::exception_ptr failure;
    if (m_cancelled) {
        // Cancelled before it started: the body is skipped, but the sink is still disposed below.
        result = cancelledResult();
    } else {
        try {
            EpgStreamJobResult finished = co_await body();
            // Once the swap reached the database the new rows are the source's: reporting the import
            // as cancelled would leave them unmerged.
            if (m_cancelled && !m_published)
                result = cancelledResult(finished.counters, finished.metrics);
            else
                result = std::move(finished);
        } catch (const EpgStreamCancelledException &) {
            result = cancelledResult();
        } catch (...) {
            // Kept for later because C++ does not allow `co_await` inside a catch handler, and the
            // sink must be disposed before the error leaves.
            failure = std::current_exception();
        }
    }
    // A cancelled job was replaced by a newer import of the source, which owns the staged slice now.
    co_await sink.dispose(m_cancelled);
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*result);
}

std::shared_ptr<EpgStreamJob> EpgStreamJobRegistry::begin(qint64 sourceId)
{
    // Must come before the insert, which would overwrite the old entry and leave its job running
    // uncancelled.
    cancelSource(sourceId);
    auto job = std::make_shared<EpgStreamJob>(m_nextId++, sourceId);
    m_jobs.insert(sourceId, job);
    return job;
}

void EpgStreamJobRegistry::end(const std::shared_ptr<EpgStreamJob> &job)
{
    const auto registered = m_jobs.constFind(job->sourceId());
    // A replaced job may end late: if job 2 took over source 7 from job 1, `end` for job 1 must
    // leave job 2 registered.
    if (registered != m_jobs.constEnd() && *registered == job)
        m_jobs.remove(job->sourceId());
}

void EpgStreamJobRegistry::cancelSource(qint64 sourceId)
{
    if (const std::shared_ptr<EpgStreamJob> job = m_jobs.take(sourceId))
        job->cancel();
}
