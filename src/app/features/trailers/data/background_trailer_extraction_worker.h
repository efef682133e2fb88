#pragma once

// Runs one trailer extraction on a thread of its own that shares nothing with the UI loop but the
// copied request and its one result; an abort stops the thread's transfers at once and drops any late
// result. Never reused; its end waits for the stopped thread, so no transfer outlives it.
#include "features/trailers/data/trailer_extraction_worker.h"
#include "features/trailers/data/trailer_worker_messages.h"

#include "core/concurrency/shared_task.h"
// After the task headers: on its own this header misses the standard utilities it uses.
#include "core/network/shared_outcome.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

class QThread;

inline constexpr std::chrono::seconds kTrailerWorkerBudget{15};

class BackgroundTrailerExtractionWorker final : public QObject, public TrailerExtractionWorker {
    Q_OBJECT

public:
    explicit BackgroundTrailerExtractionWorker(QUrl manifestBaseUrl, std::chrono::milliseconds budget = kTrailerWorkerBudget);
    ~BackgroundTrailerExtractionWorker() override;

    QCoro::Task<std::optional<TrailerStream>> run(QString videoId) override;
    void abort() override;
    QString stage() const override { return m_stage; }

private:
    void receive(const TrailerWorkerResult &result);
    void finish(std::optional<TrailerStream> stream);

    QUrl m_manifestBaseUrl;
    std::chrono::milliseconds m_budget;
    TrailerKillSwitch m_killSwitch;
    std::optional<TrailerReplyPort> m_port;
    std::unique_ptr<QThread> m_thread;
    SharedOutcome<std::optional<TrailerStream>> m_result;
    bool m_started = false;
    bool m_aborted = false;
    QString m_stage;
};
