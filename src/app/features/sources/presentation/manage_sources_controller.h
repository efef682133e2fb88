#pragma once

// What the source manager does behind its QML: the active profile's sources split into the active one
// and the others (in the order the user arranges them while the page is open), their account and
// content information as the shared state holders give them, and the actions: activate, refresh (with
// its progress, cancelled while it has not begun to write), move, delete. Adding, editing and deleting
// ask for the parental PIN first while the sources or the edit actions are locked.
#include "core/providers/provider_watch.h"
#include "features/playlist/data/import/refresh_control.h"
#include "features/playlist/data/playlist_row_store.h"
#include "features/sources/presentation/source_card_model.h"
#include "features/sources/providers/active_playlist_notifier.h"
#include "features/sources/providers/playlist_content_stats_state.h"
#include "features/sources/providers/source_list_state.h"
#include "features/sources/providers/xtream_account_info_state.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <map>
#include <memory>

class ManageSourcesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY sourcesChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY sourcesChanged)
    Q_PROPERTY(bool hasActive READ hasActive NOTIFY sourcesChanged)
    Q_PROPERTY(QVariantMap active READ active NOTIFY sourcesChanged)
    Q_PROPERTY(SourceCardModel *others READ others CONSTANT)
    Q_PROPERTY(QString otherSubtitle READ otherSubtitle NOTIFY sourcesChanged)
    Q_PROPERTY(bool reorderPossible READ reorderPossible NOTIFY sourcesChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
    // The source being refreshed (0: none), the phase and count its refresh reports, and whether a
    // cancel is still honoured (not once the new list is being written).
    Q_PROPERTY(qint64 refreshingId READ refreshingId NOTIFY refreshChanged)
    Q_PROPERTY(QString refreshName READ refreshName NOTIFY refreshChanged)
    Q_PROPERTY(QString refreshText READ refreshText NOTIFY refreshChanged)
    Q_PROPERTY(int refreshDone READ refreshDone NOTIFY refreshChanged)
    Q_PROPERTY(int refreshTotal READ refreshTotal NOTIFY refreshChanged)
    Q_PROPERTY(bool refreshCancellable READ refreshCancellable NOTIFY refreshChanged)

public:
    explicit ManageSourcesController(QObject *parent = nullptr);
    ~ManageSourcesController() override;

    QString status() const;
    QString errorText() const;
    bool hasActive() const { return m_active.has_value(); }
    QVariantMap active() const;
    SourceCardModel *others() const { return m_others.get(); }
    QString otherSubtitle() const;
    bool reorderPossible() const;
    bool saving() const { return m_saving; }
    bool deleting() const { return m_deleting; }
    qint64 refreshingId() const { return m_refreshing ? m_refreshing->playlistId : 0; }
    QString refreshName() const { return m_refreshing ? m_refreshing->name : QString(); }
    QString refreshText() const { return m_refreshing ? m_refreshing->text : QString(); }
    int refreshDone() const { return m_refreshing ? m_refreshing->done : 0; }
    int refreshTotal() const { return m_refreshing ? m_refreshing->total : 0; }
    bool refreshCancellable() const;
    // The other sources' ids as shown.
    const QList<qint64> &displayedOrder() const { return m_displayed; }

    Q_INVOKABLE void activate(qint64 playlistId);
    // One refresh at a time: asked while one runs, it does nothing.
    Q_INVOKABLE void refresh(qint64 playlistId);
    Q_INVOKABLE void cancelRefresh();
    // Moves the other source at `index` by `delta` places and stores the new order.
    Q_INVOKABLE void moveOther(int index, int delta);
    // A card dragged from `from` and dropped before the card at `reportedTo` (the count for the end).
    Q_INVOKABLE void dropOther(int from, int reportedTo);
    // Each answers with its signal once the parental locks let it go on.
    Q_INVOKABLE void requestAdd();
    Q_INVOKABLE void requestEdit(qint64 playlistId);
    Q_INVOKABLE void requestDelete(qint64 playlistId);
    Q_INVOKABLE void deleteSource(qint64 playlistId);
    Q_INVOKABLE void openLegalMentions();

signals:
    void sourcesChanged();
    void savingChanged();
    void deletingChanged();
    void refreshChanged();
    void errorMessage(const QString &text);
    void successMessage(const QString &text);
    // The delete dialog closes: after a deletion, not after a failure.
    void deletionFinished();
    // The card at `index` of the other sources takes the focus after a move.
    void otherFocusRequested(int index);
    void addAllowed();
    void editAllowed(qint64 playlistId);
    // The deletion may be confirmed.
    void deleteAllowed(qint64 playlistId);

private:
    void rebuild();
    // Watches the account of every Xtream source of the list, and only theirs.
    void followAccounts(const QList<Playlist> &playlists);
    void followStats();
    // The cards again with what is known of the accounts; never changes which holders are watched, so
    // that an account holder can call it while it tells its news.
    void showAccounts();
    QHash<qint64, SourceAccountState> accounts() const;
    QCoro::Task<> refreshSource(Playlist playlist);
    void onRefreshProgress(const QString &text, int done, int total);
    // False when the move changes nothing or may not run now.
    bool applyMove(int from, int to);
    QCoro::Task<> persistOrder(QList<qint64> ids);
    QCoro::Task<> runDeletion(qint64 playlistId);
    // Runs `then` once the parental locks of source edits let it.
    QCoro::Task<> whenEditsAllowed(std::function<void()> then);
    const SourceListState &sources() const { return *m_sources->holder(); }

    std::unique_ptr<ProviderWatch<SourceListState>> m_sources;
    std::unique_ptr<ProviderWatch<ActivePlaylistNotifier>> m_activeId;
    std::unique_ptr<SourceCardModel> m_others;
    QString m_status;
    std::optional<Playlist> m_active;
    std::optional<QList<qint64>> m_localOrder;
    QList<qint64> m_displayed;
    QList<Playlist> m_displayedPlaylists;
    std::map<qint64, std::unique_ptr<ProviderWatch<XtreamAccountInfoState>>> m_accounts;
    std::unique_ptr<ProviderWatch<PlaylistContentStatsState>> m_stats;
    qint64 m_statsFor = 0;
    bool m_saving = false;
    bool m_deleting = false;
    struct RunningRefresh {
        qint64 playlistId = 0;
        QString name;
        RefreshControl control;
        bool writing = false;
        QString text;
        int done = 0;
        int total = 0;
    };
    std::optional<RunningRefresh> m_refreshing;
};
