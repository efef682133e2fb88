/*
 * Serves trailer streams from a cache, from an extraction already running for the same key, or
 * from a new one. A new extraction runs either the injected function or a worker, both under the
 * configured timeout. Maps by trimmed key hold the running tasks, their workers and the tokens of
 * the requesters, and are cleared when the extraction ends. Coroutines here can outlive the
 * resolver, so they check a QPointer after waiting before they touch its members.
 */
#include "features/trailers/data/youtube_manifest_trailer_resolver.h"

#include "core/services/diagnostics_logger.h"
#include "core/services/perf_trace.h"
#include "core/sync/one_shot.h"
#include "core/utils/clock.h"

#include <QPointer>

namespace {

void trace(const QString &eventWord, const QString &key, const PerfMeta &extra = {})
{
    // Skips building the metadata when tracing is off.
    if (!PerfTrace::enabled())
        return;
    PerfMeta meta{{QStringLiteral("key"), key}};
    meta.append(extra);
    PerfTrace::event(QStringLiteral("TRAILER"), QStringLiteral("resolve"), eventWord, meta);
}

} // namespace

YoutubeManifestTrailerResolver::YoutubeManifestTrailerResolver(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_clock(m_options.clock ? *m_options.clock : Clock::system())
{
}

YoutubeManifestTrailerResolver::~YoutubeManifestTrailerResolver()
{
    // The map is emptied before the loop, so anything an abort sets off cannot change the
    // container being walked.
    for (const std::shared_ptr<TrailerExtractionWorker> &worker : std::exchange(m_workers, {}))
        worker->abort();
}

QCoro::Task<std::optional<TrailerStream>> YoutubeManifestTrailerResolver::resolve(QString key, TrailerRequestToken token)
{
    key = key.trimmed();
    if (key.isEmpty())
        co_return std::nullopt;
    // Registered before any wait, so that abandon() can find the token while the extraction runs.
    m_requesters[key].insert(token);
    purgeExpired();
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
        trace(QStringLiteral("CACHE"), key);
        co_return cached->stream;
    }
    if (const auto running = m_inFlight.constFind(key); running != m_inFlight.constEnd()) {
        trace(QStringLiteral("JOIN"), key);
        // Copied out of the map, because the entry is removed when the extraction ends, while this
        // caller may still be waiting on it.
        const SharedTask<std::optional<TrailerStream>> joined = *running;
        co_return co_await joined;
    }
    trace(QStringLiteral("MISS"), key);
    const SharedTask<std::optional<TrailerStream>> extraction = SharedTask<std::optional<TrailerStream>>::start(extract(key));
    // An extraction can be done by the time start() returns. It then never enters m_inFlight, and
    // only what it left in the other maps is cleared.
    if (extraction.isDone()) {
        forgetExtraction(key, extraction);
    } else {
        m_inFlight.insert(key, extraction);
        extraction.whenDone([self = QPointer(this), key, extraction] {
            if (self)
                self->forgetExtraction(key, extraction);
        });
    }
    co_return co_await extraction;
}

// Clears the bookkeeping of a key after its extraction. The isSame() test keeps the late callback
// of one extraction from wiping the entries of another under the same key. A key with no running
// entry is cleared too, which is the path of an extraction that finished at once.
void YoutubeManifestTrailerResolver::forgetExtraction(const QString &key, const SharedTask<std::optional<TrailerStream>> &extraction)
{
    const auto running = m_inFlight.constFind(key);
    if (running != m_inFlight.constEnd() && !running->isSame(extraction))
        return;
    m_inFlight.remove(key);
    m_workers.remove(key);
    m_requesters.remove(key);
}

// Gets the stream and caches it. Failures of the injected function, time-outs included, are logged
// and become none; exceptions on the worker path are not caught here.
QCoro::Task<std::optional<TrailerStream>> YoutubeManifestTrailerResolver::extract(QString key)
{
    const QPointer<YoutubeManifestTrailerResolver> self(this);
    std::optional<TrailerStream> stream;
    if (m_options.extract) {
        try {
            const SharedTask<std::optional<TrailerStream>> injected = SharedTask<std::optional<TrailerStream>>::start(m_options.extract(key));
            // The outer optional is empty on a time-out, the inner one when the extraction
            // finished without a stream.
            const std::optional<std::optional<TrailerStream>> answer = co_await waitAtMost(injected, m_clock, m_options.timeout);
            if (!answer)
                throw std::runtime_error("timed out");
            stream = *answer;
        } catch (const std::exception &error) {
            DiagnosticsLogger::developerLog(QStringLiteral("TrailerStreamResolver"),
                                            QStringLiteral("Trailer extraction failed for %1: %2").arg(key, QString::fromUtf8(error.what())));
            co_return std::nullopt;
        }
    } else {
        stream = co_await extractInBackground(key);
    }
    // After the wait the resolver may be gone; the stream still goes to the waiting callers but is
    // not cached.
    if (!self || !stream)
        co_return stream;
    // Only successes are stored, so a key that gave nothing is extracted again on a later request.
    // With the default of 300 seconds, a stream stored at 12:00:00 expires at 12:05:00.
    m_cache.insert(key, CacheEntry{*stream, m_clock.now().addMSecs(m_options.cacheTtl.count())});
    co_return stream;
}

QCoro::Task<std::optional<TrailerStream>> YoutubeManifestTrailerResolver::extractInBackground(QString key)
{
    const QPointer<YoutubeManifestTrailerResolver> self(this);
    // This local reference keeps the worker alive when abandon() or the destructor takes it out of
    // the map during the wait.
    const std::shared_ptr<TrailerExtractionWorker> worker = m_options.workerFactory();
    m_workers.insert(key, worker);
    const qint64 startedMs = m_clock.nowMs();
    const SharedTask<std::optional<TrailerStream>> run = SharedTask<std::optional<TrailerStream>>::start(worker->run(key));
    std::optional<std::optional<TrailerStream>> answer = co_await waitAtMost(run, m_clock, m_options.timeout);
    if (!answer) {
        trace(QStringLiteral("TIMEOUT"), key);
        worker->abort();
        // Waits for the aborted run to end, so the key stays in flight until then. This relies on
        // abort() making run() complete; whatever it returns is used as the answer.
        answer = co_await run;
    }
    if (self)
        trace(QStringLiteral("EXTRACTED"), key,
              {{QStringLiteral("elapsedMs"), m_clock.nowMs() - startedMs}, {QStringLiteral("stage"), worker->stage()}});
    co_return *answer;
}

// Runs on each request with a non-blank key, before the lookup, so resolve() need not check the
// expiry of what it finds. An entry is dropped at the very moment it expires.
void YoutubeManifestTrailerResolver::purgeExpired()
{
    const QDateTime now = m_clock.now();
    for (auto entry = m_cache.begin(); entry != m_cache.end();) {
        if (entry->expiresAt <= now)
            entry = m_cache.erase(entry);
        else
            ++entry;
    }
}

// Touches the cache alone: an extraction in progress goes on and stores its result when it
// succeeds.
void YoutubeManifestTrailerResolver::evict(const QString &key)
{
    m_cache.remove(key.trimmed());
}

// Drops one caller's interest in a key. With tokens A and B registered, A leaving changes nothing
// else, and B leaving aborts the worker. An unknown key is ignored.
void YoutubeManifestTrailerResolver::abandon(const QString &key, TrailerRequestToken token)
{
    const QString trimmed = key.trimmed();
    const auto requesters = m_requesters.find(trimmed);
    if (requesters == m_requesters.end())
        return;
    requesters->remove(token);
    if (!requesters->isEmpty())
        return;
    m_requesters.erase(requesters);
    trace(QStringLiteral("ABORT"), trimmed);
    // take() removes the worker, so it is not aborted a second time from the map, and yields null
    // when the key has none, as with an injected extraction.
    if (const std::shared_ptr<TrailerExtractionWorker> worker = m_workers.take(trimmed))
        worker->abort();
}
