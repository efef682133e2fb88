/*
 * Runs the now/next query for a set of channels and publishes its latest answer. Construction and
 * each guide refresh call recompute(), which starts a compute() under a new generation number;
 * only the newest one may publish. Reads go through the shared memory cache when the batch was
 * given one, and straight to the reader otherwise.
 */
#include "features/epg/providers/epg_now_next_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/services/perf_trace.h"
#include "features/epg/providers/epg_refresh_dependencies.h"

#include <QPointer>

namespace {

constexpr std::chrono::seconds kBatchKeptFor{60};

// The memory cache tied to the guide's refresh signals: each one clears it, which also moves the
// generation and so keeps loads under way from being stored.
class RefreshedMemoryCache final : public EpgNowNextMemoryCache {
public:
    explicit RefreshedMemoryCache(ProviderContainer &container)
        : m_refresh(container, [this] { clear(); })
    {
    }

private:
    EpgRefreshDependencies m_refresh;
};

} // namespace

EpgNowNextReader *registeredNowNextReader()
{
    // Looked up on each call, so callers get null until a reader is registered.
    return serviceLocator().isRegistered<EpgNowNextReader>() ? &serviceLocator().get<EpgNowNextReader>() : nullptr;
}

EpgNowNextBatch::EpgNowNextBatch(ProviderContainer &container, NowNextQuery query, EpgNowNextReader *reader,
                                 EpgNowNextMemoryCache *cache)
    : m_container(container)
    , m_query(std::move(query))
    , m_reader(reader)
    , m_cache(cache)
    , m_refresh(std::make_unique<EpgRefreshDependencies>(container, [this] { recompute(); }))
{
    recompute();
}

EpgNowNextBatch::~EpgNowNextBatch() = default;

void EpgNowNextBatch::recompute()
{
    // An earlier compute() is not cancelled; raising the number makes its answer obsolete.
    m_current = SharedTask<>::start(compute(++m_generation));
}

QCoro::Task<> EpgNowNextBatch::compute(quint64 generation)
{
    // The batch can be destroyed while the read is suspended, so members may be touched after a
    // co_await only once this pointer has been checked.
    const QPointer<EpgNowNextBatch> alive(this);
    std::optional<QHash<qint64, NowNextPair>> pairs;
    if (m_query.channelIds.isEmpty()) {
        // No channels is a valid query with an empty answer, not a failure. It needs no reader.
        pairs.emplace();
    } else if (m_reader) {
        PerfSpan span = PerfTrace::start(QStringLiteral("EPG"), QStringLiteral("nowNextBatch"),
                                         {{QStringLiteral("profileId"), m_query.profileId ? QVariant(*m_query.profileId) : QVariant()},
                                          {QStringLiteral("channels"), static_cast<int>(m_query.channelIds.size())}});
        QPointer<EpgNowNextReader> reader(m_reader);
        const std::optional<qint64> profileId = m_query.profileId;
        // The lambda is itself a coroutine and uses its captures after suspending, so the closure
        // must outlive the call: the local here and the by-value parameter of the cache function
        // both see to that. It captures copies instead of `this`, as the batch may be gone by
        // then.
        EpgNowNextMemoryCache::Loader loader = [reader, profileId](QList<qint64> missing) -> QCoro::Task<EpgNowNextMemoryCache::Pairs> {
            // A reader destroyed in the meantime gives an empty answer, whereas a batch created
            // without one ends as failed.
            if (!reader)
                co_return EpgNowNextMemoryCache::Pairs();
            co_return co_await reader->getNowNextForChannels(QSet<qint64>(missing.begin(), missing.end()), profileId);
        };
        try {
            // The time is taken before the load starts, so an entry's age includes the time spent
            // loading it.
            if (m_cache)
                pairs = co_await loadEpgNowNextWithMemoryCache(*m_cache, m_query.channelIds, loader, m_container.clock().now(), profileId);
            else
                pairs = co_await loader(m_query.channelIds);
            span.end({{QStringLiteral("pairs"), static_cast<int>(pairs->size())}});
        } catch (...) {
            // The exception stops here: `pairs` stays empty, which becomes m_failed below, and the
            // task itself ends normally.
            span.fail(std::current_exception());
        }
    }
    // If a refresh starts read 2 while read 1 is running, read 1 is dropped whichever finishes
    // first. Until read 2 ends, m_value keeps the previous answer.
    if (!alive || generation != m_generation)
        co_return;
    m_failed = !pairs.has_value();
    m_value = std::move(pairs);
    emit changed();
}

const Provider<EpgNowNextMemoryCache> epgNowNextMemoryCacheProvider(
    [](ProviderRef &ref) { return std::make_unique<RefreshedMemoryCache>(ref.container()); },
    ProviderLifetime::keepForProcess);

const ProviderFamily<EpgNowNextBatch, NowNextQuery> epgNowNextBatchProvider([](ProviderRef &ref, const NowNextQuery &query) {
    CacheForExtension::cacheFor(ref, kBatchKeptFor);
    return std::make_unique<EpgNowNextBatch>(ref.container(), query, registeredNowNextReader(),
                                             ref.container().read(epgNowNextMemoryCacheProvider));
});
