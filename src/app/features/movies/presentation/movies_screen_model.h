#pragma once

// The state behind MoviesScreen: the categories with "My list" and "Watched", the sort, the search text
// and the hide-watched switch (all written to the tab's holders), and the grid of the selected view
// with its loading, error and empty states and its count. With hide-watched on, pages keep loading
// until a film is left to show or the list ends. A chosen film asks for its detail page once, until
// that page is closed.
#include "core/providers/paginated_notifier.h"
#include "core/providers/provider_container.h"
#include "domain/movies/movie_item.h"
#include "shared/widgets/cards/media_card_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class MoviesScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(bool groupsLoaded READ groupsLoaded NOTIFY groupsChanged)
    Q_PROPERTY(QString selectedGroup READ selectedGroup WRITE setSelectedGroup NOTIFY filtersChanged)
    Q_PROPERTY(int sort READ sort WRITE setSort NOTIFY filtersChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
    Q_PROPERTY(bool hideWatched READ hideWatched NOTIFY filtersChanged)
    Q_PROPERTY(bool pinned READ pinned NOTIFY filtersChanged)
    Q_PROPERTY(MediaCardListModel *cards READ cards CONSTANT)
    Q_PROPERTY(int status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY stateChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY stateChanged)
    Q_PROPERTY(bool reloading READ reloading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    // -1 while unknown.
    Q_PROPERTY(int activeCount READ activeCount NOTIFY stateChanged)
    // The orders the sort menu offers, in its order.
    Q_PROPERTY(QVariantList sortOptions READ sortOptions CONSTANT)

public:
    enum Status { Loading, Items, Empty, Failed };
    Q_ENUM(Status)

    explicit MoviesScreenModel(QObject *parent = nullptr);
    ~MoviesScreenModel() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    QStringList groups() const;
    bool groupsLoaded() const;
    QString selectedGroup() const;
    void setSelectedGroup(const QString &group);
    int sort() const;
    void setSort(int sort);
    QString searchText() const;
    void setSearchText(const QString &text);
    bool hideWatched() const;
    bool pinned() const;
    MediaCardListModel *cards() { return &m_cards; }
    // The films behind the cards, row for row.
    const QList<MovieItem> &shownItems() const { return m_shown; }
    int status() const { return m_status; }
    QString emptyTitle() const;
    QString emptyMessage() const;
    bool reloading() const;
    bool loadingMore() const;
    bool hasMore() const;
    int activeCount() const;
    static QVariantList sortOptions();
    Q_INVOKABLE static QString sortLabel(int sort);

    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryGroups();
    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void detailClosed() { m_detailOpen = false; }

signals:
    void groupsChanged();
    void filtersChanged();
    void stateChanged();
    void openMovieRequested(double movieId, const QString &title);
    void noticeRequested(const QString &kind, const QString &text);

private:
    PaginatedNotifierBase *list() const;
    const QList<MovieItem> *listItems() const;
    void followPinnedList();
    void update();

    ProviderContainer *m_container = nullptr;
    std::vector<std::shared_ptr<void>> m_watches;
    std::shared_ptr<void> m_pinnedWatch;
    QList<MovieItem> m_shown;
    MediaCardListModel m_cards;
    int m_status = Loading;
    bool m_detailOpen = false;
};
