/*
 * Lists channels with their current and next programmes, filled from a now/next batch that is
 * watched for changes. show() sets the channels at once and starts the watch; the programmes
 * follow through takeFromBatch(), which also derives the status. Rows are found by position and
 * their programmes by channel id, so a tile can appear before its programmes are known. clear()
 * ends the watch and empties the list.
 */
#include "features/tv_guide/presentation/epg_compact_list.h"

#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"

#include <algorithm>

EpgCompactList::EpgCompactList(ProviderContainer &container, QObject *parent)
    : QAbstractListModel(parent)
    , m_container(container)
{
}

EpgCompactList::~EpgCompactList() = default;

int EpgCompactList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant EpgCompactList::data(const QModelIndex &index, int role) const
{
    const Channel *entry = channel(index.row());
    if (!entry)
        return {};
    switch (role) {
    case ChannelIdRole:
        return double(entry->id);
    case NameRole:
        return epgGuideChannelName(*entry, m_cleanNames);
    case LogoRole:
        return entry->logo.trimmed();
    case NowRole:
        return programmeData(index.row(), false);
    case NextRole:
        return programmeData(index.row(), true);
    default:
        return {};
    }
}

QHash<int, QByteArray> EpgCompactList::roleNames() const
{
    return {{ChannelIdRole, "channelId"}, {NameRole, "name"}, {LogoRole, "logo"}, {NowRole, "now"}, {NextRole, "next"}};
}

// The pointer leads into m_channels and holds until the next show() or clear(). A row out of range
// gives null, which the other readers rely on for their own bounds check.
const Channel *EpgCompactList::channel(int row) const
{
    return row >= 0 && row < m_channels.size() ? &m_channels[row] : nullptr;
}

QString EpgCompactList::displayName(int row) const
{
    const Channel *entry = channel(row);
    return entry ? epgGuideChannelName(*entry, m_cleanNames) : QString();
}

void EpgCompactList::setCleanNames(bool clean)
{
    if (clean == m_cleanNames)
        return;
    m_cleanNames = clean;
    // Names are worked out on each read, so announcing the role is enough to change them.
    if (!m_channels.isEmpty())
        emit dataChanged(index(0), index(int(m_channels.size()) - 1), {NameRole});
}

std::optional<Program> EpgCompactList::programme(int row, bool next) const
{
    const Channel *entry = channel(row);
    if (!entry)
        return std::nullopt;
    // A channel the batch has no entry for gets a default-constructed pair.
    const NowNextPair pair = m_pairs.value(entry->id);
    return next ? pair.next : pair.now;
}

QVariant EpgCompactList::programmeData(int row, bool next) const
{
    const std::optional<Program> program = programme(row, next);
    // An empty map rather than an invalid value, so that QML can read "title" on it and get
    // undefined instead of a type error.
    if (!program)
        return QVariantMap();
    return QVariantMap{{QStringLiteral("time"), formatGuideTime(program->start.toLocalTime())}, {QStringLiteral("title"), program->title}};
}

void EpgCompactList::show(const QList<Channel> &channels, std::optional<qint64> profileId)
{
    QList<qint64> ids;
    for (const Channel &entry : channels)
        ids.append(entry.id);
    // Sorted for the query alone, so the same channels in another order ask for the same batch;
    // the rows keep the order they were given in.
    std::sort(ids.begin(), ids.end());
    beginResetModel();
    m_channels = channels;
    // Cleared within the reset so that the new rows don't show programmes from the earlier batch.
    m_pairs.clear();
    endResetModel();
    m_status = QStringLiteral("loading");
    emit statusChanged();
    m_batch = std::make_unique<ProviderWatch<EpgNowNextBatch>>(m_container, epgNowNextBatchProvider, NowNextQuery(ids, profileId),
                                                               &EpgNowNextBatch::changed, [this] { takeFromBatch(); });
    // The callback reports later changes; this call takes over whatever state the batch is already
    // in.
    takeFromBatch();
}

void EpgCompactList::clear()
{
    // The watch goes first, so no answer can arrive for rows that are being removed. The status
    // stays as it was.
    m_batch.reset();
    beginResetModel();
    m_channels.clear();
    m_pairs.clear();
    endResetModel();
}

void EpgCompactList::retry()
{
    m_container.invalidate(epgNowNextBatchProvider);
}

void EpgCompactList::takeFromBatch()
{
    if (!m_batch)
        return;
    const EpgNowNextBatch *batch = m_batch->holder();
    // A failure outranks a value: a batch that has both reports "error" while its programmes are
    // still taken over below.
    const QString status = batch->failed() ? QStringLiteral("error") : batch->value() ? QStringLiteral("ready") : QStringLiteral("loading");
    // Without a value the pairs from before stay on the tiles.
    if (batch->value()) {
        m_pairs = *batch->value();
        if (!m_channels.isEmpty())
            emit dataChanged(index(0), index(int(m_channels.size()) - 1), {NowRole, NextRole});
    }
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
}
