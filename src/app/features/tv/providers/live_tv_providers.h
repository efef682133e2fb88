#pragma once

// The state of the live TV tab that outlives a view: the ordered live groups, the selected group, the
// list's filters (search text, sort, show-hidden switch), the paged channel list, the selected channel
// with the channel that carries its programmes, the recently watched channels, the number of live
// channels and the selected channel's programme now and next. QML reaches each holder by the name given
// beside it (`registerLiveTvProviders`):
//     ProviderHandle { id: group; provider: "selectedLiveTvGroup" }      group.holder.value = "Sport"
//     ProviderHandle { id: channels; provider: "liveTvChannels" }        channels.holder.loadMore()
#include "core/concurrency/shared_task.h"
#include "core/models/channel.h"
#include "core/models/channel_sort_option.h"
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/categories/domain/merged_categories.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "features/epg/providers/epg_now_next_providers.h"
#include "features/tv/providers/live_tv_channels_notifier.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class LiveTvCatalog;
class RecentChannelHistory;

inline const QString kLiveTvFavoritesGroup = QStringLiteral("__favorites__");
inline const QString kLiveTvHistoryGroup = QStringLiteral("__history__");

namespace LiveTvProviderTimes {
inline constexpr std::chrono::seconds kMergedCategoriesKeptFor{900};
inline constexpr std::chrono::seconds kTotalCountKeptFor{900};
inline constexpr std::chrono::seconds kRecentChannelsKeptFor{60};
inline constexpr std::chrono::milliseconds kSearchDebounce{300};
} // namespace LiveTvProviderTimes

// True when a selected real group is no longer among `groups`; none and the virtual views stay.
bool shouldClearSelectedLiveTvGroup(const QStringList &groups, const std::optional<QString> &selected);

// The active profile's live groups, hidden categories removed, smart grouping and the saved order
// applied ("liveTvMergedCategories"). Never throws: an error gives empty merged categories and `failed`
// until a computation succeeds.
class LiveTvMergedCategories : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList groups READ groups NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)

public:
    LiveTvMergedCategories(ProviderContainer &container, LiveTvCatalog *catalog);
    ~LiveTvMergedCategories() override;

    // None until the first computation ended.
    const std::optional<MergedCategories> &value() const { return m_value; }
    bool hasValue() const { return m_value.has_value(); }
    bool failed() const { return m_failed; }
    QStringList groups() const { return m_value ? m_value->groups : QStringList(); }
    // The computation running now (or the last one); its answer is also stored as the value.
    SharedTask<MergedCategories> current() const { return m_current; }

    Q_INVOKABLE void recompute();

signals:
    void changed();

private:
    QCoro::Task<MergedCategories> compute(quint64 generation);

    ProviderContainer &m_container;
    LiveTvCatalog *m_catalog;
    std::optional<MergedCategories> m_value;
    bool m_failed = false;
    SharedTask<MergedCategories> m_current;
    quint64 m_generation = 0;
    std::vector<std::shared_ptr<void>> m_watches;
};

// The channel selected in the live list ("selectedChannel"), and the record of the row that carries its
// programmes ("selectedChannelProgrammeSource"); the list writes both together.
class SelectedLiveChannel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasChannel READ hasChannel NOTIFY changed)
    Q_PROPERTY(qint64 channelId READ channelId NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)

public:
    const std::optional<Channel> &value() const { return m_value; }
    void setValue(std::optional<Channel> channel);
    bool hasChannel() const { return m_value.has_value(); }
    qint64 channelId() const { return m_value ? m_value->id : 0; }
    QString name() const { return m_value ? m_value->name : QString(); }

signals:
    void changed();

private:
    std::optional<Channel> m_value;
};

struct ChannelProgrammeSource {
    qint64 channelId = 0;
    qint64 programmeChannelId = 0;
    bool operator==(const ChannelProgrammeSource &) const = default;
};

class SelectedChannelProgrammeSource : public QObject {
    Q_OBJECT

public:
    const std::optional<ChannelProgrammeSource> &value() const { return m_value; }
    void setValue(std::optional<ChannelProgrammeSource> source);

signals:
    void changed();

private:
    std::optional<ChannelProgrammeSource> m_value;
};

// The active profile's recently watched live channels, newest first ("recentlyViewedChannels"), without
// the locked ones while the profile locks its sensitive content.
class RecentlyViewedChannels : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    RecentlyViewedChannels(ProviderContainer &container, RecentChannelHistory *history);
    ~RecentlyViewedChannels() override;

    const QList<Channel> &channels() const { return m_channels; }
    int count() const { return static_cast<int>(m_channels.size()); }
    bool isLoading() const { return m_loading; }
    QString error() const { return m_error; }
    // Completes when the load running now has ended.
    SharedTask<> current() const { return m_current; }

    Q_INVOKABLE void reload();

signals:
    void changed();

private:
    QCoro::Task<> load(quint64 generation);

    ProviderContainer &m_container;
    RecentChannelHistory *m_history;
    QList<Channel> m_channels;
    bool m_loading = false;
    QString m_error;
    SharedTask<> m_current;
    quint64 m_generation = 0;
    std::vector<std::shared_ptr<void>> m_watches;
};

// An optional number or programme pair computed from other holders, again whenever they change.
class LiveTvTotalChannelCount : public QObject {
    Q_OBJECT
    // -1 while unknown.
    Q_PROPERTY(int value READ valueOrUnknown NOTIFY changed)

public:
    LiveTvTotalChannelCount(ProviderContainer &container, LiveTvCatalog *catalog);
    ~LiveTvTotalChannelCount() override;

    const std::optional<qint64> &value() const { return m_value; }
    int valueOrUnknown() const { return m_value ? static_cast<int>(*m_value) : -1; }
    SharedTask<> current() const { return m_current; }

signals:
    void changed();

private:
    void recompute();
    QCoro::Task<> compute(quint64 generation);

    ProviderContainer &m_container;
    LiveTvCatalog *m_catalog;
    std::optional<qint64> m_value;
    SharedTask<> m_current;
    quint64 m_generation = 0;
    std::vector<std::shared_ptr<void>> m_watches;
};

// The selected channel's programme now and next ("focusedChannelNowNext"), from the one-channel now/next
// batch of the channel that carries its programmes; none without a selected channel, while the batch
// loads, after its failure, or without guide data.
class FocusedChannelNowNext : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasNow READ hasNow NOTIFY changed)
    Q_PROPERTY(QString nowTitle READ nowTitle NOTIFY changed)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY changed)

public:
    explicit FocusedChannelNowNext(ProviderContainer &container);
    ~FocusedChannelNowNext() override;

    const std::optional<NowNextPair> &value() const { return m_value; }
    // The channel whose guide is read; none without a selected channel.
    std::optional<qint64> guideChannelId() const;
    bool hasNow() const { return m_value && m_value->now; }
    QString nowTitle() const;
    QString nextTitle() const;

signals:
    void changed();

private:
    void follow();
    void takeFromBatch();

    ProviderContainer &m_container;
    std::optional<NowNextQuery> m_query;
    std::unique_ptr<ProviderWatch<EpgNowNextBatch>> m_batch;
    std::optional<NowNextPair> m_value;
    std::vector<std::shared_ptr<void>> m_watches;
};

extern const Provider<LiveTvMergedCategories> liveTvMergedCategoriesProvider;
// QStringList: the display groups of liveTvMergedCategoriesProvider ("liveTvGroups").
extern const Provider<ValueHolder> liveTvGroupsProvider;
// Text or null: a display group, kLiveTvFavoritesGroup, kLiveTvHistoryGroup or none ("selectedLiveTvGroup"); none
// again when another profile is entered.
extern const Provider<ValueHolder> selectedLiveTvGroupProvider;
// Text, "" at first ("liveTvSearchQuery"); "" again when another profile is entered.
extern const Provider<ValueHolder> liveTvSearchQueryProvider;
// Integer: a ChannelSortOption, `original` at first ("liveTvSort").
extern const Provider<ValueHolder> liveTvSortProvider;
// Boolean, false at first ("showHiddenLiveTvChannels").
extern const Provider<ValueHolder> showHiddenLiveTvChannelsProvider;
// Refreshed by every change of the filters above, the hidden categories and channels, the category
// order, the merged groups and the profile; the search text 300 ms after a change ("liveTvChannels").
extern const Provider<LiveTvChannelsNotifier> liveTvChannelsProvider;
extern const Provider<SelectedLiveChannel> selectedChannelProvider;
extern const Provider<SelectedChannelProgrammeSource> selectedChannelProgrammeSourceProvider;
extern const Provider<RecentlyViewedChannels> recentlyViewedChannelsProvider;
extern const Provider<LiveTvTotalChannelCount> liveTvTotalChannelCountProvider;
extern const Provider<FocusedChannelNowNext> focusedChannelNowNextProvider;

// Typed reads of the value holders above.
std::optional<QString> selectedLiveTvGroup(ProviderContainer &container);
ChannelSortOption liveTvSort(ProviderContainer &container);

// Makes the holders above reachable from QML by their names.
void registerLiveTvProviders();
