#include "features/epg/providers/epg_now_next_providers.h"

#include "core/providers/cache_for.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "core/services/perf_trace.h"
#include "di/service_locator.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/epg_guide_triggers.h"

#include <QPointer>

namespace {

constexpr std::chrono::seconds kBatchKeptFor{60};

EpgNowNextReader *registeredReader()
{
    return serviceLocator().isRegistered<EpgNowNextReader>() ? &serviceLocator().get<EpgNowNextReader>() : nullptr;
}

// The refresh counters and the store's refresh events, any of which runs `onRefresh`.
std::vector<std::shared_ptr<void>> watchGuideRefresh(ProviderContainer &container, QObject *owner,
                                                     EpgNowNextReader *reader, const std::function<void()> &onRefresh)
{
    std::vector<std::shared_ptr<void>> watches;
    watches.push_back(
        std::make_shared<ProviderWatch<ValueHolder>>(container, epgRefreshTriggerProvider, &ValueHolder::valueChanged, onRefresh));
    watches.push_back(std::make_shared<ProviderWatch<ValueHolder>>(container, epgOffsetsRefreshTriggerProvider,
                                                                   &ValueHolder::valueChanged, onRefresh));
    if (reader) {
        auto connection = std::make_shared<QMetaObject::Connection>(
            QObject::connect(reader, &EpgNowNextReader::refreshed, owner, onRefresh));
        watches.push_back(std::shared_ptr<void>(connection.get(), [connection](void *) { QObject::disconnect(*connection); }));
    }
    return watches;
}

class RefreshedMemoryCache final : public EpgNowNextMemoryCache {
public:
    RefreshedMemoryCache(ProviderContainer &container, EpgNowNextReader *reader)
        : m_watches(watchGuideRefresh(container, this, reader, [this] { clear(); }))
    {
    }

private:
    std::vector<std::shared_ptr<void>> m_watches;
};

} // namespace

EpgNowNextBatch::EpgNowNextBatch(ProviderContainer &container, NowNextQuery query, EpgNowNextReader *reader,
                                 EpgNowNextMemoryCache &cache)
    : m_container(container)
    , m_query(std::move(query))
    , m_reader(reader)
    , m_cache(cache)
    , m_watches(watchGuideRefresh(container, this, reader, [this] { recompute(); }))
{
    recompute();
}

EpgNowNextBatch::~EpgNowNextBatch() = default;

void EpgNowNextBatch::recompute()
{
    m_current = SharedTask<>::start(compute(++m_generation));
}

QCoro::Task<> EpgNowNextBatch::compute(quint64 generation)
{
    const QPointer<EpgNowNextBatch> alive(this);
    std::optional<QHash<qint64, NowNextPair>> pairs;
    if (m_query.channelIds.isEmpty()) {
        pairs.emplace();
    } else if (m_reader) {
        PerfSpan span = PerfTrace::start(QStringLiteral("EPG"), QStringLiteral("nowNextBatch"),
                                         {{QStringLiteral("profileId"), m_query.profileId ? QVariant(*m_query.profileId) : QVariant()},
                                          {QStringLiteral("channels"), static_cast<int>(m_query.channelIds.size())}});
        QPointer<EpgNowNextReader> reader(m_reader);
        const std::optional<qint64> profileId = m_query.profileId;
        EpgNowNextMemoryCache::Loader loader = [reader, profileId](QList<qint64> missing) -> QCoro::Task<EpgNowNextMemoryCache::Pairs> {
            if (!reader)
                co_return EpgNowNextMemoryCache::Pairs();
            co_return co_await reader->getNowNextForChannels(QSet<qint64>(missing.begin(), missing.end()), profileId);
        };
        try {
            pairs = co_await loadEpgNowNextWithMemoryCache(m_cache, m_query.channelIds, loader,
                                                           m_container.clock().now(), profileId);
            span.end({{QStringLiteral("pairs"), static_cast<int>(pairs->size())}});
        } catch (...) {
            span.fail(std::current_exception());
        }
    }
    if (!alive || generation != m_generation)
        co_return;
    m_failed = !pairs.has_value();
    m_value = std::move(pairs);
    emit changed();
}

const Provider<EpgNowNextMemoryCache> epgNowNextMemoryCacheProvider(
    [](ProviderRef &ref) { return std::make_unique<RefreshedMemoryCache>(ref.container(), registeredReader()); },
    ProviderLifetime::keepForProcess);

const ProviderFamily<EpgNowNextBatch, NowNextQuery> epgNowNextBatchProvider([](ProviderRef &ref, const NowNextQuery &query) {
    CacheForExtension::cacheFor(ref, kBatchKeptFor);
    return std::make_unique<EpgNowNextBatch>(ref.container(), query, registeredReader(),
                                             *ref.container().read(epgNowNextMemoryCacheProvider));
});
