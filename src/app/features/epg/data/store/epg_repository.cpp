/*
 * Imports a guide source as a stream and turns a whole-download result into programmes by channel.
 * The streamed path opens the download, registers a stream job for the source, builds the channel
 * index and lets a staging sink take the parser's batches, which are published once the parse has
 * finished. The whole-download path parses first and maps channels afterwards, skipping the
 * mapping when nothing changed. Both hand the etag and last-modified values of the answer back to
 * the caller. Change notices to listeners are numbered and queued here too.
 */
#include "features/epg/data/store/epg_repository.h"

#include "core/services/perf_trace.h"
#include "domain/guide/epg_errors.h"
#include "features/epg/data/import/epg_channel_index.h"
#include "features/epg/data/parse/epg_xmltv_isolate_parser.h"

#include <QMetaObject>

namespace {

constexpr qint64 kBytesPerKiB = 1024;
const QString kTraceArea = QStringLiteral("EPG");

} // namespace

// The database and the clock are kept as references and the offsets source as a plain pointer, so
// all three must outlive the repository. A null offsets source makes the queries work without time
// shifts.
EpgRepository::EpgRepository(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_db(dependencies.db)
    , m_offsets(dependencies.offsets)
    , m_clock(dependencies.clock)
    , m_guideNameKey(std::move(dependencies.guideNameKey))
    , m_epgParser(std::make_unique<EpgParser>(dependencies.client, dependencies.proxy))
{
}

EpgRepository::~EpgRepository() = default;

void EpgRepository::notifyDataRefresh()
{
    // The number is taken now and captured by value, so two changes in quick succession are
    // delivered as 1 and 2 rather than as 2 twice. With this as the context object, Qt drops the
    // queued call if the repository is destroyed first.
    const int revision = ++m_refreshRevision;
    QMetaObject::invokeMethod(this, [this, revision] { Q_EMIT refreshEvents(revision); }, Qt::QueuedConnection);
}

QCoro::Task<EpgChannelIndex> EpgRepository::buildChannelIndex(bool matchRowsByName, qint64 profileId)
{
    return EpgChannelIndexBuilder::build(m_db, matchRowsByName, profileId, m_guideNameKey);
}

QCoro::Task<std::optional<EpgStreamJobResult>>
EpgRepository::tryLoadSourceStreamed(qint64 sourceId, std::optional<QString> etag, std::optional<QString> lastModified,
                                     bool matchRowsByName, qint64 profileId, QString url,
                                     std::optional<QString> userAgent)
{
    std::optional<EpgStreamDownload> download =
        co_await m_epgParser->openStream(url, std::move(etag), std::move(lastModified), std::move(userAgent));
    if (!download)
        co_return std::nullopt;
    if (download->notModified) {
        EpgStreamJobResult result;
        result.outcome = EpgStreamOutcome::notModified;
        result.etag = download->etag;
        result.lastModified = download->lastModified;
        co_return result;
    }
    // Copied out before the download is moved into the call, since the order in which a call's
    // arguments are set up isn't fixed.
    const std::optional<QString> answeredEtag = download->etag;
    const std::optional<QString> answeredModified = download->lastModified;
    co_return co_await loadSourceStreamed(std::move(*download), sourceId, answeredEtag, answeredModified,
                                          matchRowsByName, profileId);
}

QCoro::Task<EpgStreamJobResult> EpgRepository::loadSourceStreamed(EpgStreamDownload download, qint64 sourceId,
                                                                  std::optional<QString> etag,
                                                                  std::optional<QString> lastModified,
                                                                  bool matchRowsByName, qint64 profileId)
{
    const std::shared_ptr<EpgStreamJob> job = m_streamJobs.begin(sourceId);
    // The outcome or the exception is held until the job has been taken out of the registry, so
    // that step runs on both paths.
    std::optional<EpgStreamJobResult> result;
    std::exception_ptr failure;
    PerfSpan span = PerfTrace::start(kTraceArea, QStringLiteral("streamImport"),
                                     {{QStringLiteral("sourceId"), sourceId}, {QStringLiteral("profileId"), profileId}});
    try {
        EpgChannelIndex index = co_await buildChannelIndex(matchRowsByName, profileId);
        const EpgRetentionWindow window = windowNow();
        auto byEpgId = std::make_shared<ChannelIdsByGuideId>(std::move(index.byEpgId));
        EpgSourceStagingSink sink(byEpgId, m_db, sourceId, index.byName, window.oldestAllowedEnd(),
                                  window.newestAllowedStart(), profileId);
        // The body refers to the sink and the download in this frame, and a coroutine lambda keeps
        // its captures in the lambda object. All of them must stay alive until run has been
        // awaited, which the named locals ensure.
        EpgStreamJob::Body body = [&sink, &download, job, etag, lastModified]() -> QCoro::Task<EpgStreamJobResult> {
            co_await sink.open();
            EpgXmltvIsolateParser::Request request;
            request.input = download.stream;
            request.isCancelled = [job] { return job->isCancelled(); };
            request.onChannels = [&sink](GuideChannelList channels) { return sink.addChannels(std::move(channels)); };
            request.onBatch = [&sink](std::vector<EpgProgram> programs) { return sink.addBatch(std::move(programs)); };
            request.releaseInput = download.release;
            const EpgXmltvIsolateParser parser;
            const EpgStreamCounters counters = co_await parser.parse(request);
            // An empty body is a failed download, not a guide without programmes: publishing it would
            // delete every programme of the source.
            if (counters.compressed == 0)
                throw EpgEmptyResponseException();
            // The cancel check and the published mark are made in one call with no suspension
            // between them; a cancelled job answers false and isn't marked.
            const std::function<bool()> stillWanted = [job] {
                if (job->isCancelled())
                    return false;
                job->markPublished();
                return true;
            };
            QList<qint64> touched = co_await sink.publish(stillWanted);
            EpgStreamJobResult finished;
            finished.outcome = EpgStreamOutcome::success;
            finished.touchedChannelIds = std::move(touched);
            finished.counters = counters;
            finished.metrics = sink.metrics();
            finished.etag = etag;
            finished.lastModified = lastModified;
            co_return finished;
        };
        result = co_await job->run(sink, body);
    } catch (...) {
        failure = std::current_exception();
    }
    m_streamJobs.end(job);
    if (failure) {
        // The failure can come before the parser was handed the stream, for example while the
        // channel index is built, so the input is released here too.
        if (download.release)
            download.release();
        span.fail(failure);
        std::rethrow_exception(failure);
    }
    span.end({{QStringLiteral("outcome"), epgStreamOutcomeName(result->outcome)},
              {QStringLiteral("programs"), result->counters ? QVariant(result->counters->programs) : QVariant()},
              {QStringLiteral("decodedKiB"), result->counters ? result->counters->decoded / kBytesPerKiB : 0},
              {QStringLiteral("staged"), result->metrics ? QVariant(result->metrics->staged) : QVariant()}});
    co_return std::move(*result);
}

QCoro::Task<EpgParseResult> EpgRepository::parseEpg(QString url, std::optional<QString> etag,
                                                    std::optional<QString> lastModified,
                                                    std::optional<QString> userAgent)
{
    // The parser takes the user agent before the etag and the last-modified value, unlike this
    // method. All three have the same type, so a mix-up would still compile.
    return m_epgParser->parse(std::move(url), std::move(userAgent), std::move(etag), std::move(lastModified));
}

QCoro::Task<EpgProgramsParseResult> EpgRepository::parseProgramsByChannelResult(QString url, std::optional<QString> etag,
                                                                                std::optional<QString> lastModified,
                                                                                bool matchRowsByName, qint64 profileId,
                                                                                std::optional<QString> userAgent)
{
    const EpgParseResult parsed = co_await parseEpg(std::move(url), std::move(etag), std::move(lastModified),
                                                    std::move(userAgent));
    EpgProgramsParseResult result;
    result.notModified = parsed.notModified;
    result.etag = parsed.etag;
    result.lastModified = parsed.lastModified;
    // When nothing changed the map stays empty; the caller has to look at notModified before
    // reading that as a guide without programmes.
    if (!parsed.notModified)
        result.programsByChannel = co_await buildProgramsByChannel(parsed, profileId, matchRowsByName);
    co_return result;
}
