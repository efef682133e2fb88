#pragma once

// The paged list of merged live channels of the live TV tab. Each page reads the selected group, the
// search text, the sort, the show-hidden switch, the hidden categories and the merged groups from their
// holders; an empty page first lets the Xtream portals load the needed category (the first page of one
// category waits at most 2 s, then the load goes on in the background and reloads the list when it
// brings rows), and page 0 starts the guide and catch-up warm-ups of the shown channels.
#include "core/models/aggregated_channel.h"
#include "core/providers/paginated_notifier.h"

#include <QSet>

#include <chrono>
#include <memory>

class LiveTvCatalog;
class ProviderContainer;

class LiveTvChannelsNotifier : public PaginatedNotifier<AggregatedChannel> {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCategoryLoadBudget{2000};

    LiveTvChannelsNotifier(LiveTvCatalog &catalog, ProviderContainer &container, QObject *parent = nullptr);
    ~LiveTvChannelsNotifier() override;

    const QList<AggregatedChannel> &items() const { return state().items; }

    // Reloads from the first page; the shown rows stay while it loads unless `keepCurrentItems` is false.
    void onFilterChanged(bool keepCurrentItems = true);
    // The groups, their order or the guide changed: a reload, except while the very first page loads.
    void onPresentationMetadataChanged();
    // Background work that ends later does nothing.
    void dispose();
    bool isDisposed() const { return m_disposed; }

    // The profile, selected group and trimmed search text joined with "::".
    static QString categorySelectionKey(const QString &search, qint64 profileId, const std::optional<QString> &selectedGroup);
    // The groups a page query leaves out: every hidden category in the "All" view, the selected group
    // itself when it is hidden, the hidden members of a merged group; none when nothing is hidden.
    static std::optional<QSet<QString>> effectiveExcludeGroups(const std::optional<QString> &group, const std::optional<QStringList> &groupsIn,
                                                               const QSet<QString> &hiddenCategories);

protected:
    QCoro::Task<PaginationResult<AggregatedChannel>> fetchPage(int page, int pageSize) override;

private:
    struct PageQuery;
    struct CategoryLoad;

    QString currentCategorySelectionKey() const;
    QCoro::Task<bool> ensureXtreamLiveChannelsLoadedForPage(const PageQuery &query, QString selectionKey, int fetchId);
    void attachDeferredCategoryLoad(QString selectionKey, int fetchId, std::shared_ptr<CategoryLoad> load, QString loadKey);
    void schedulePresentationWarmup(const PageQuery &query, bool didLoad);
    QCoro::Task<> runPresentationWarmup(QString selectionKey, std::optional<QSet<QString>> excludeGroups, bool didLoad,
                                        std::optional<QStringList> groupsIn, qint64 profileId, std::optional<QString> selectedGroup);
    QCoro::Task<> runReplayWarmup(QString selectionKey, std::optional<QSet<QString>> hiddenCategories, qint64 profileId);

    LiveTvCatalog &m_catalog;
    ProviderContainer &m_container;
    int m_fetchSequence = 0;
    QSet<QString> m_warmupKeysInFlight;
    QSet<QString> m_deferredCategoryLoadKeys;
    bool m_disposed = false;
};
