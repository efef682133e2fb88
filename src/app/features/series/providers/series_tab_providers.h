#pragma once

// The state of the series tab that outlives a view: its category list, the selected category (a
// category, "My list", "Watched" or none for all series), the sort, the search text and the paged
// series. QML reaches each holder by the name given beside it (`registerSeriesTabProviders`):
//     ProviderHandle { id: group; provider: "selectedSeriesGroup" }   group.holder.value = "Drama"
//     ProviderHandle { id: series; provider: "series" }               series.holder.loadMore()
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/playlist/data/shared_task.h"
#include "features/series/providers/series_notifier.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CatalogV2SeriesRepository;

namespace SeriesProviderTimes {
inline constexpr std::chrono::seconds kGroupsKeptFor{900};
inline constexpr std::chrono::milliseconds kSearchDebounce{300};
} // namespace SeriesProviderTimes

// The series categories of the active profile ("seriesGroups"): the server catalogue's and the M3U
// sources' when the catalogue is published and answers, else the local ones; hidden ones removed and
// the saved order applied. A failing catalogue gives the local list; any other error an empty list.
class SeriesGroups : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList groups READ groups NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)

public:
    SeriesGroups(ProviderContainer &container, CatalogV2SeriesRepository *catalogue);
    ~SeriesGroups() override;

    const std::optional<QStringList> &value() const { return m_value; }
    bool hasValue() const { return m_value.has_value(); }
    QStringList groups() const { return m_value.value_or(QStringList()); }
    SharedTask<QStringList> current() const { return m_current; }

    Q_INVOKABLE void recompute();

signals:
    void changed();

private:
    QCoro::Task<QStringList> compute(quint64 generation);

    ProviderContainer &m_container;
    CatalogV2SeriesRepository *m_catalogue;
    std::optional<QStringList> m_value;
    SharedTask<QStringList> m_current;
    quint64 m_generation = 0;
    std::vector<std::shared_ptr<void>> m_watches;
};

extern const Provider<SeriesGroups> seriesGroupsProvider;
// Text or null: a category, the "My list" or "Watched" entry, or none ("selectedSeriesGroup").
extern const Provider<ValueHolder> selectedSeriesGroupProvider;
// Integer: a ChannelSortOption, `original` at first ("seriesSort").
extern const Provider<ValueHolder> seriesSortProvider;
// Text, "" at first ("seriesSearchQuery").
extern const Provider<ValueHolder> seriesSearchQueryProvider;
// Reloaded by every change of the category, sort, hidden categories, category order and profile; the
// search text 300 ms after a change ("series").
extern const Provider<SeriesNotifier> seriesProvider;

std::optional<QString> selectedSeriesGroup(ProviderContainer &container);

// Makes the holders above reachable from QML by their names.
void registerSeriesTabProviders();
