#pragma once

// The state behind ContinueWatchingScreen: everything the active profile started and did not finish,
// films and episodes, filtered by the process-wide filter. A card opens its title's page with the
// player on top; a confirmed removal takes the entry out of every progress store, or of none.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "shared/widgets/cards/media_card_list_model.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/providers/home_data.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class VisibleContentRules;

class ContinueWatchingScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int status READ status NOTIFY entriesChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY entriesChanged)
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(MediaCardListModel *cards READ cards CONSTANT)

public:
    enum Status { Loading, Items, Empty, Failed };
    Q_ENUM(Status)
    // The members of ContinueWatchingFilter, for QML.
    enum Filter { All, Movies, Series };
    Q_ENUM(Filter)

    explicit ContinueWatchingScreenModel(QObject *parent = nullptr);
    ~ContinueWatchingScreenModel() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    int status() const { return m_status; }
    QString errorMessage() const { return m_error; }
    int filter() const;
    void setFilter(int filter);
    MediaCardListModel *cards() { return &m_cards; }
    // The entries the cards show, in card order.
    const QList<HistoryItem> &shown() const { return m_shown; }

    Q_INVOKABLE void activate(int row);
    // The stored name of the entry, as the confirmation names it.
    Q_INVOKABLE QString nameAt(int row) const;
    // What the confirmation carries (continueWatchingEntryKey): the list may reload while it is open.
    Q_INVOKABLE QString keyAt(int row) const;
    // Removes the entry the confirmation named, wherever it is now; alreadyGone when it left the list
    // since (another device removed it) or the stores held nothing of it any more.
    Q_INVOKABLE void remove(const QString &key, const QString &name);
    Q_INVOKABLE void retry();

signals:
    void entriesChanged();
    void filterChanged();
    void movieDetailRequested(double movieId, const QString &title);
    void seriesDetailRequested(double seriesId, const QString &title);
    // The entry at `row` of `count` shown left every store; the lists reload next.
    void removed(int row, int count, const QString &name);
    // Nothing was removed from the entry at `row`; the lists reload.
    void removalFailed(int row, const QString &message);
    // The entry named `name` was gone before its removal; the lists reload.
    void alreadyGone(const QString &name);

private:
    void holderChanged();
    void load();
    QCoro::Task<> loadEntries(quint64 generation, qint64 profileId);
    void updateShown();
    void retitle();
    const HomeCardContext &homeCards() const;
    QString titleOf(const HistoryItem &entry) const;
    std::vector<MediaCardListModel::Card> shownCards() const;
    QCoro::Task<> open(HistoryItem entry);
    QCoro::Task<> removeEntry(HistoryItem entry, int row, int count);
    QString profileIdText() const;
    qint64 profileNumber() const;

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<ContinueWatchingList>> m_list;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_filter;
    // The sensitive-content lock: its titles leave the list while it holds.
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    // The home's data of the profile, for its TMDB title maps.
    std::unique_ptr<ProviderWatch<HomeData>> m_home;
    const ContinueWatchingList *m_loadedHolder = nullptr;
    quint64 m_generation = 0;
    QList<HistoryItem> m_entries;
    QList<HistoryItem> m_shown;
    MediaCardListModel m_cards;
    int m_status = Loading;
    QString m_error;
    // One activation at a time: a second press while a title opens does nothing.
    bool m_opening = false;
};
