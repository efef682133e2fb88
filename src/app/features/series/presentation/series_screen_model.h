#pragma once

// The state behind SeriesScreen: the categories, the chosen one, the sort and the search text (all kept
// in the series tab's holders), and the cards of the grid shown: the paged series, or the favourite or
// watched series while "My list" or "Watched" is chosen. Watched series leave the main grid while the
// profile hides watched items. A chosen card opens its series page.
#include "core/providers/provider_watch.h"
#include "shared/widgets/cards/media_card_list_model.h"
#include "features/series/domain/series_list_item.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PaginatedNotifierBase;
class MediaTabGroups;
class SeriesNotifier;
class ValueHolder;
class ChannelListState;
template <typename T> class AsyncValue;

class VisibleContentRules;

class SeriesScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList groups READ groups NOTIFY groupsChanged)
    // "loading", "ready" or "error", as the category sidebar reads it.
    Q_PROPERTY(QString groupsStatus READ groupsStatus NOTIFY groupsChanged)
    // "" for all series.
    Q_PROPERTY(QString selectedGroup READ selectedGroup WRITE selectGroup NOTIFY filtersChanged)
    Q_PROPERTY(bool pinnedSelected READ pinnedSelected NOTIFY filtersChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY filtersChanged)
    Q_PROPERTY(int sort READ sort WRITE setSort NOTIFY filtersChanged)
    Q_PROPERTY(MediaCardListModel *cards READ cards CONSTANT)
    Q_PROPERTY(int status READ status NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    // The first page is read again while the cards stay on screen.
    Q_PROPERTY(bool reloading READ reloading NOTIFY listChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY listChanged)
    Q_PROPERTY(bool hidingWatched READ hidingWatched NOTIFY listChanged)
    // The number of the count badge; -1 for none.
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    // The sorts the menu offers, in its order (`group` has a label but no entry).
    Q_PROPERTY(QVariantList sortMenu READ sortMenu CONSTANT)

public:
    enum Status { Loading, Items, Empty, Failed };
    Q_ENUM(Status)

    explicit SeriesScreenModel(QObject *parent = nullptr);
    ~SeriesScreenModel() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    QStringList groups() const;
    QString groupsStatus() const;
    QString selectedGroup() const;
    bool pinnedSelected() const;
    QString searchText() const;
    int sort() const;
    MediaCardListModel *cards() { return &m_cards; }
    int status() const { return m_status; }
    QString errorText() const;
    bool reloading() const;
    bool loadingMore() const;
    bool hidingWatched() const;
    int count() const;
    static QVariantList sortMenu();
    // The text key of a sort's label.
    Q_INVOKABLE static QString sortTextKey(int sort);

    // The same category again changes nothing; another one scrolls the grid back to its top.
    void selectGroup(const QString &group);
    void setSort(int sort);
    // Typed in the desktop field: a search from "My list" or "Watched" looks through all series.
    Q_INVOKABLE void search(const QString &text, bool leavePinned);
    // The next page of the grid shown, unless one is loading or none is left.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryGroups();
    // Opens the series of that card; a catalogue series on its local row, mirrored first.
    Q_INVOKABLE void open(int row);

signals:
    void groupsChanged();
    void filtersChanged();
    void listChanged();
    void scrollToTopRequested();
    void openSeriesRequested(double seriesId, const QString &title);

private:
    QCoro::Task<> openCatalogueSeries(CatalogV2SeriesView view);
    void followList();
    void update();
    PaginatedNotifierBase *shownList() const;
    std::vector<SeriesListItem> shownItems() const;
    ValueHolder *holder(const Provider<ValueHolder> &provider) const;

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<MediaTabGroups>> m_groups;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_selected;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_sort;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_search;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_hideWatched;
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    std::unique_ptr<ProviderWatch<AsyncValue<QSet<QString>>>> m_watchedIds;
    std::unique_ptr<ProviderWatch<ChannelListState>> m_favoriteIds;
    std::unique_ptr<ProviderWatch<SeriesNotifier>> m_series;
    // The favourite or watched pages while one of them is chosen.
    std::shared_ptr<void> m_pinnedWatch;
    std::function<PaginatedNotifierBase *()> m_pinned;
    std::function<std::vector<SeriesListItem>()> m_pinnedItems;
    QString m_pinnedGroup;
    std::vector<SeriesListItem> m_shown;
    MediaCardListModel m_cards;
    int m_status = Loading;
};
