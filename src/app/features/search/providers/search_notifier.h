#pragma once

// The global search: 300 ms after the last change of the query it searches the active profile's live
// channels, movies and series at once, leaves out hidden groups, ranks what the local catalogue found by
// match tier, merges the versions of live channels with smart grouping, and publishes one `SearchState`.
// A newer query always wins: every step checks the run's generation before it touches the state.
#include "features/search/providers/search_category_searches.h"
#include "features/search/providers/search_state.h"

#include "core/utils/clock.h"

#include <QObject>
#include <QPointer>

#include <memory>

class SearchNotifier : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDebounce{300};
    static inline const QString kRepeatedCursorError =
        QStringLiteral("relevance pagination stopped: the server returned an already consumed cursor");

    struct Services {
        PlaylistRepository &playlists;
        SeriesRepository &series;
        SearchServerCatalog catalog;
        SearchEnvironment &environment;
        Clock &clock;
    };

    explicit SearchNotifier(Services services, QObject *parent = nullptr);

    const SearchState &state() const { return m_state; }
    // The last text given, untrimmed; the search page starts its field with it.
    const QString &queryText() const { return m_queryText; }

    void updateQuery(const QString &text);
    // Searches the shown query again, dropping the shown results (sources or their readiness changed).
    void refreshCurrentQuery();
    // The next relevance page of the category, appended; nothing when none can be loaded.
    QCoro::Task<> loadMoreMovies();
    QCoro::Task<> loadMoreSeries();

    // Time-outs, connection failures and everything else.
    static SearchFailure searchFailureOf(const std::exception_ptr &error);

signals:
    void stateChanged();

private:
    enum class Slot { movies, series };

    void setState(SearchState state);
    void scheduleSearch(const QString &text, bool keepResults);
    QCoro::Task<> executeSearch(QString query);
    void onHiddenCategoriesChanged(const QSet<QString> &previous, const QSet<QString> &next);
    bool current(int generation) const { return m_generation == generation; }
    QSet<QString> &consumedCursorsFor(int generation, Slot slot);
    template<typename Item>
    QCoro::Task<> appendRelevancePage(Slot slot);

    Services m_services;
    std::shared_ptr<SearchCategorySearches> m_categories;
    SearchState m_state;
    QString m_queryText;
    int m_generation = 0;
    // The pending search of the last change; replaced by every change, gone with the notifier.
    std::unique_ptr<ClockTimer> m_debounce;
    QSet<QString> m_pendingPageKeys;
    QHash<int, QSet<QString>> m_consumedCursors;
    int m_consumedCursorsGeneration = -1;
};
