#pragma once

// The rows of the Live TV channel list as a list model over the paged list holder of live channels:
// pages appended by the holder become inserted rows, a reloaded first page resets the rows, and the
// next page is asked for as the focus or the scroll nears the end of what is loaded. Rows carry their
// programme now and next from the list's guide window. The favourites and history views and the
// recently watched strip give it their whole list instead; one row gone from such a list is removed
// alone, so the rows around it keep their focus.
#include "core/models/aggregated_channel.h"
#include "core/providers/paginated_notifier.h"
#include "features/tv/presentation/live_now_next_window.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

using LiveChannelPages = PaginatedNotifier<AggregatedChannel>;

class LiveChannelListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Live TV screen model makes it")
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // Rows show the hidden mark.
    Q_PROPERTY(bool showsHidden READ showsHidden NOTIFY stateChanged)

public:
    // The next page is read once the focus comes this close to the last loaded row.
    static constexpr int kPrefetchRows = 10;

    enum Role {
        ChannelIdRole = Qt::UserRole + 1,
        NameRole,
        GroupRole,
        LogoRole,
        VersionsRole,
        QualityRole,
        ReplayRole,
        // The row's programme now and next (LiveProgrammeLabels::row).
        GuideRole
    };

    explicit LiveChannelListModel(QObject *parent = nullptr);

    // Follows `pages` (not owned) from now on.
    void follow(LiveChannelPages *pages);
    // Shows `rows` and no page from now on.
    void showRows(const QList<AggregatedChannel> &rows, bool loading, bool failed);
    void setShowsHidden(bool showsHidden);
    // The rows' programmes come from `guide` (not owned), their progress is taken on `clock`.
    void setGuide(const LiveNowNextWindow *guide, const Clock *clock);
    // The rows' programme labels read again: progress and minutes left move with the clock.
    void refreshGuide();

    bool loading() const { return m_pages ? m_pages->isLoading() : m_listLoading; }
    bool failed() const { return m_pages ? m_pages->hasErrorWithNoItems() : m_listFailed; }
    bool hasMore() const { return m_pages && m_pages->hasMore(); }
    int count() const { return static_cast<int>(m_rows.size()); }
    bool showsHidden() const { return m_showsHidden; }
    const QList<AggregatedChannel> &rows() const { return m_rows; }
    const AggregatedChannel *channelAt(int row) const;
    // -1 when the channel is not loaded.
    Q_INVOKABLE int rowOfChannel(double channelId) const;
    Q_INVOKABLE bool rowHasReplay(int row) const { return channelAt(row) && channelAt(row)->hasReplayAvailable; }
    // The focus or the view reached `row`: the next page is read when it is near the end.
    Q_INVOKABLE void rowReached(int row);
    Q_INVOKABLE void loadMore();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();

private:
    void sync();
    void replaceRows(const QList<AggregatedChannel> &next);
    // The row whose removal turns the rows into `next`, or -1.
    int removedRow(const QList<AggregatedChannel> &next) const;

    QPointer<LiveChannelPages> m_pages;
    QMetaObject::Connection m_following;
    QList<AggregatedChannel> m_rows;
    bool m_showsHidden = false;
    QPointer<const LiveNowNextWindow> m_guide;
    const Clock *m_clock = &Clock::system();
    bool m_listLoading = false;
    bool m_listFailed = false;
};
