/*
 * Keeps its own copy of the rows, filled either from a followed page holder or from a whole list
 * handed in. Both ways end in replaceRows, which compares channel ids to choose between a removal,
 * a reset, an insertion and a plain data change, and then emits stateChanged so that the
 * properties are read again. Quality and programme labels are not stored: data works them out on
 * each request.
 */
#include "features/tv/presentation/live_channel_list_model.h"

#include "core/l10n/app_texts.h"
#include "features/favorites/presentation/favorite_labels.h"
#include "features/tv/domain/live_epg_format.h"
#include "features/tv/presentation/live_programme_labels.h"

LiveChannelListModel::LiveChannelListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void LiveChannelListModel::follow(LiveChannelPages *pages)
{
    // Following the same holder again changes nothing. A null is let through even when nothing is
    // followed, because rows from showRows must still be cleared.
    if (pages && pages == m_pages)
        return;
    // Without this the former holder would go on triggering sync.
    disconnect(m_following);
    m_pages = pages;
    if (pages)
        m_following = connect(pages, &PaginatedNotifierBase::stateChanged, this, &LiveChannelListModel::sync);
    sync();
}

void LiveChannelListModel::setShowsHidden(bool showsHidden)
{
    if (showsHidden == m_showsHidden)
        return;
    m_showsHidden = showsHidden;
    // An empty list has no first and last index to report.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(count() - 1));
    emit stateChanged();
}

void LiveChannelListModel::setGuide(const LiveNowNextWindow *guide, const Clock *clock)
{
    m_guide = guide;
    m_clock = clock;
    connect(guide, &LiveNowNextWindow::pairsChanged, this, &LiveChannelListModel::refreshGuide);
}

void LiveChannelListModel::refreshGuide()
{
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(count() - 1), {GuideRole});
}

void LiveChannelListModel::showRows(const QList<AggregatedChannel> &rows, bool loading, bool failed)
{
    // The holder is dropped and the flags are set before the rows change: loading and failed use
    // the flags only without a holder, and replaceRows ends by announcing them.
    disconnect(m_following);
    m_pages = nullptr;
    m_listLoading = loading;
    m_listFailed = failed;
    replaceRows(rows);
}

void LiveChannelListModel::sync()
{
    static const QList<AggregatedChannel> kNone;
    // Without a holder, or once it has been destroyed, the list becomes empty.
    replaceRows(m_pages ? m_pages->state().items : kNone);
}

// Finds the first place where the ids differ, then checks that the rest matches when shifted by
// one. From 5, 7, 9 to 5, 9 the first loop stops at 1, and 9 equals the old row 2, so the result
// is 1. If the last row went, the first loop runs to the end and returns its index.
int LiveChannelListModel::removedRow(const QList<AggregatedChannel> &next) const
{
    if (next.size() + 1 != m_rows.size())
        return -1;
    qsizetype row = 0;
    while (row < next.size() && next.at(row).firstChannelId == m_rows.at(row).firstChannelId)
        ++row;
    for (qsizetype after = row; after < next.size(); ++after)
        if (next.at(after).firstChannelId != m_rows.at(after + 1).firstChannelId)
            return -1;
    return static_cast<int>(row);
}

void LiveChannelListModel::replaceRows(const QList<AggregatedChannel> &next)
{
    const auto sameAt = [this, &next](qsizetype row) {
        return next.at(row).firstChannelId == m_rows.at(row).firstChannelId;
    };
    // With rows 1, 2, 3 a next list of 1, 2, 3, 4 counts as appended, while 4, 1, 2, 3 does not.
    // An empty model takes new rows as an insertion.
    bool appended = next.size() >= m_rows.size();
    // The last loaded row standing where it stood tells a page appended from a list read again.
    if (appended && !m_rows.isEmpty())
        appended = sameAt(0) && sameAt(m_rows.size() - 1);
    // Pages read again keep their reset: the list restores its focus after one.
    if (const int removed = m_pages ? -1 : removedRow(next); removed >= 0) {
        // Qt needs the rows to change between the begin and end calls, in this and the next two
        // branches.
        beginRemoveRows({}, removed, removed);
        m_rows = next;
        endRemoveRows();
    } else if (!appended) {
        beginResetModel();
        m_rows = next;
        endResetModel();
    } else if (next.size() > m_rows.size()) {
        // Both ends are inclusive: growing from 3 to 5 rows announces 3 to 4.
        beginInsertRows({}, count(), static_cast<int>(next.size()) - 1);
        m_rows = next;
        endInsertRows();
    } else {
        // The length and the outer ids are the same, but names, logos or replay marks may differ,
        // so each row is announced as changed.
        m_rows = next;
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(count() - 1));
    }
    emit stateChanged();
}

// The pointer leads into the stored rows, so it must not be kept past their next replacement.
const AggregatedChannel *LiveChannelListModel::channelAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int LiveChannelListModel::rowOfChannel(double channelId) const
{
    const qint64 id = static_cast<qint64>(channelId);
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).firstChannelId == id)
            return row;
    return -1;
}

void LiveChannelListModel::rowReached(int row)
{
    // With 50 rows loaded, row 40 is the first to ask for more; with 10 or fewer, any row does.
    if (row >= count() - kPrefetchRows)
        loadMore();
}

void LiveChannelListModel::loadMore()
{
    // A holder that failed with nothing loaded is not asked again from here, so moving the focus
    // does not repeat the failed read.
    if (m_pages && !m_pages->hasErrorWithNoItems())
        m_pages->loadMore();
}

int LiveChannelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LiveChannelListModel::data(const QModelIndex &index, int role) const
{
    const AggregatedChannel *channel = channelAt(index.row());
    if (!channel)
        return {};
    switch (role) {
    case ChannelIdRole:
        // Passed as a number QML can hold; rowOfChannel takes it back in the same form.
        return static_cast<double>(channel->firstChannelId);
    case NameRole:
        return channel->name;
    case GroupRole:
        return FavoriteLabels::liveChannelGroupLabel(channel->group);
    case LogoRole:
        return channel->logo.trimmed();
    case VersionsRole:
        return static_cast<int>(channel->count);
    case QualityRole:
        return LiveEpgFormat::qualityLabel(channel->name);
    case ReplayRole:
        return channel->hasReplayAvailable;
    case GuideRole:
        // Without a guide the label is built from no programme pair.
        return LiveProgrammeLabels::row(m_guide ? m_guide->pairFor(*channel) : std::nullopt, AppTexts::instance().table(),
                                        *m_clock);
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveChannelListModel::roleNames() const
{
    return {{ChannelIdRole, "channelId"}, {NameRole, "name"},       {GroupRole, "group"},     {LogoRole, "logo"},
            {VersionsRole, "versions"},   {QualityRole, "quality"}, {ReplayRole, "hasReplay"},  {GuideRole, "nowNext"}};
}
