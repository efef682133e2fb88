#pragma once

// The state of the movies tab that outlives a view: its category list, the selected category (a
// category, "My list", "Watched" or none for all films), the sort, the search text, the paged films
// and whether watched films leave the grid. QML reaches each holder by the name given beside it
// (`registerMoviesProviders`):
//     ProviderHandle { id: group; provider: "selectedMoviesGroup" }   group.holder.value = "Action"
//     ProviderHandle { id: movies; provider: "movies" }               movies.holder.loadMore()
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/movies/providers/movies_notifier.h"
#include "features/playlist/data/shared_task.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CatalogV2MovieRepository;

namespace MoviesProviderTimes {
inline constexpr std::chrono::seconds kGroupsKeptFor{900};
inline constexpr std::chrono::milliseconds kSearchDebounce{300};
inline constexpr std::chrono::seconds kHiddenCategoriesWait{2};
} // namespace MoviesProviderTimes

inline const QString kHideWatchedItemsPreference = QStringLiteral("hide_watched_items");

// The categories of the active profile's films ("moviesGroups"): the server catalogue's and the M3U
// sources' when the catalogue is published and answers, else the local ones; hidden ones removed and
// the saved order applied. A failing catalogue gives the local list; any other error an empty list.
class MoviesGroups : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList groups READ groups NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)

public:
    MoviesGroups(ProviderContainer &container, CatalogV2MovieRepository *catalogue);
    ~MoviesGroups() override;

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
    CatalogV2MovieRepository *m_catalogue;
    std::optional<QStringList> m_value;
    SharedTask<QStringList> m_current;
    quint64 m_generation = 0;
    std::vector<std::shared_ptr<void>> m_watches;
};

extern const Provider<MoviesGroups> moviesGroupsProvider;
// Text or null: a category, kMoviesFavoritesGroup, kMoviesWatchedGroup or none ("selectedMoviesGroup").
extern const Provider<ValueHolder> selectedMoviesGroupProvider;
// Integer: a ChannelSortOption, `original` at first ("moviesSort").
extern const Provider<ValueHolder> moviesSortProvider;
// Text, "" at first ("moviesSearchQuery").
extern const Provider<ValueHolder> moviesSearchQueryProvider;
// Boolean, from the "hide_watched_items" preference ("hideWatchedItems"); written back on a change.
extern const Provider<ValueHolder> hideWatchedItemsProvider;
// Reloaded by every change of the category, sort, hidden categories, category order and profile; the
// search text 300 ms after a change ("movies").
extern const Provider<MoviesNotifier> moviesProvider;

std::optional<QString> selectedMoviesGroup(ProviderContainer &container);
// The hidden film categories once their first load has ended, waiting at most 2 s for it.
QCoro::Task<QSet<QString>> loadedHiddenMoviesCategories(ProviderContainer &container);

// Makes the holders above reachable from QML by their names.
void registerMoviesProviders();
