#pragma once

// One streamed import of one guide source, run at most once, and the registry that keeps one running
// import per source: a newer import of the same source cancels the one that runs.
#include "features/epg/data/import/epg_source_staging_sink.h"
#include "features/epg/domain/epg_stream_limits.h"

#include <QHash>
#include <QList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

enum class EpgStreamOutcome { success, notModified, cancelled };

QString epgStreamOutcomeName(EpgStreamOutcome outcome);

struct EpgStreamJobResult {
    EpgStreamOutcome outcome = EpgStreamOutcome::success;
    // Local channels whose source programmes were replaced, in insertion order.
    QList<qint64> touchedChannelIds;
    std::optional<EpgStreamCounters> counters;
    std::optional<EpgStagingMetrics> metrics;
    std::optional<QString> etag;
    std::optional<QString> lastModified;
};

class EpgStreamJob {
public:
    using Body = std::function<QCoro::Task<EpgStreamJobResult>()>;

    EpgStreamJob(qint64 id, qint64 sourceId)
        : m_id(id)
        , m_sourceId(sourceId)
    {
    }

    qint64 id() const { return m_id; }
    qint64 sourceId() const { return m_sourceId; }
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    // The body handed its swap to the database: from then on the import counts as done.
    void markPublished() { m_published = true; }

    // Throws std::logic_error "EpgStreamJob <id> already ran" on a second run.
    QCoro::Task<EpgStreamJobResult> run(EpgSourceStagingSink &sink, const Body &body);

private:
    qint64 m_id;
    qint64 m_sourceId;
    bool m_cancelled = false;
    bool m_ran = false;
    bool m_published = false;
};

class EpgStreamJobRegistry {
public:
    // Cancels the source's running job and registers a new one.
    std::shared_ptr<EpgStreamJob> begin(qint64 sourceId);
    // Unregisters the job unless a newer one took its place.
    void end(const std::shared_ptr<EpgStreamJob> &job);
    void cancelSource(qint64 sourceId);
    std::shared_ptr<EpgStreamJob> jobFor(qint64 sourceId) const { return m_jobs.value(sourceId); }

private:
    QHash<qint64, std::shared_ptr<EpgStreamJob>> m_jobs;
    qint64 m_nextId = 1;
};
