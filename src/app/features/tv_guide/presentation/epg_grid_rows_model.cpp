/*
 * Holds the grid guide's channel rows for one time window and turns each row's programme slices
 * into positioned cards for QML. setWindow() replaces rows, window and current time together,
 * while metrics and reminder keys arrive separately and merely announce that cards have changed.
 * Cards are not stored: they are computed from all of these when the view reads the role.
 * Programme lookups go by a slice's position in its row, the same number each card carries as its
 * index.
 */
#include "features/tv_guide/presentation/epg_grid_rows_model.h"

#include "core/l10n/app_texts.h"
#include "features/epg/domain/guide/epg_offset_label.h"
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/tv_guide/domain/epg_viewport_query.h"
#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"

#include <algorithm>

int EpgGridRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : size();
}

QVariant EpgGridRowsModel::data(const QModelIndex &index, int role) const
{
    const Row *entry = row(index.row());
    if (!entry)
        return {};
    switch (role) {
    case ChannelIdRole:
        return double(entry->channel.id);
    case NameRole:
        return epgGuideChannelName(entry->channel, m_cleanNames);
    case LogoRole:
        return entry->channel.logo.trimmed();
    case OffsetLabelRole:
        return epgOffsetChipLabel(AppTexts::instance().table(), entry->offsetMinutes);
    case HasOffsetRole:
        return entry->offsetMinutes != 0;
    case CardsRole:
        return cardsOf(*entry);
    default:
        return {};
    }
}

QHash<int, QByteArray> EpgGridRowsModel::roleNames() const
{
    return {{ChannelIdRole, "channelId"},     {NameRole, "name"},           {LogoRole, "logo"},
            {OffsetLabelRole, "offsetLabel"}, {HasOffsetRole, "hasOffset"}, {CardsRole, "cards"}};
}

// The pointer leads into m_rows and holds until the next setWindow(), which rebuilds the vector.
const EpgGridRowsModel::Row *EpgGridRowsModel::row(int index) const
{
    return index >= 0 && index < size() ? &m_rows[size_t(index)] : nullptr;
}

// Expects the "index" value of a card, not the card's place in the list, because slices without a
// card are counted too. Either index out of range gives null.
const EpgProgramSlice *EpgGridRowsModel::slice(int rowIndex, int sliceIndex) const
{
    const Row *entry = row(rowIndex);
    return entry && sliceIndex >= 0 && sliceIndex < entry->slices.size() ? &entry->slices[sliceIndex] : nullptr;
}

QString EpgGridRowsModel::displayName(int index) const
{
    const Row *entry = row(index);
    return entry ? epgGuideChannelName(entry->channel, m_cleanNames) : QString();
}

void EpgGridRowsModel::setCleanNames(bool clean)
{
    if (clean == m_cleanNames)
        return;
    m_cleanNames = clean;
    if (!m_rows.empty())
        emit dataChanged(index(0), index(size() - 1), {NameRole});
}

// The time passed in is kept and decides which cards are on air until the next call, so the mark
// does not move by itself between calls.
void EpgGridRowsModel::setWindow(const EpgViewportData &data, const QDateTime &now)
{
    beginResetModel();
    m_windowStart = data.windowStart;
    m_windowEnd = data.windowEnd;
    m_now = now;
    m_rows.clear();
    m_rows.reserve(size_t(data.channels.size()));
    for (const Channel &channel : data.channels) {
        // A channel without slices still gets a row, with an empty list. The value is a copy, so
        // sorting it leaves the caller's data untouched.
        QList<EpgProgramSlice> slices = data.slicesByChannel.value(channel.id);
        // Sorted before the row is stored, since card indexes refer to this order; slices with
        // equal starts keep their given order.
        std::stable_sort(slices.begin(), slices.end(),
                         [](const EpgProgramSlice &a, const EpgProgramSlice &b) { return a.start < b.start; });
        m_rows.push_back({channel, std::move(slices), data.offsetForChannel(channel.id)});
    }
    endResetModel();
}

void EpgGridRowsModel::setMetrics(const GridTimelineMetrics &metrics)
{
    // Compared with a tolerance, so rounding noise in a layout pass does not make the view rebuild
    // its cards.
    if (qFuzzyCompare(metrics.timelineWidth, m_metrics.timelineWidth) && qFuzzyCompare(metrics.hourWidth, m_metrics.hourWidth))
        return;
    m_metrics = metrics;
    cardsChanged();
}

void EpgGridRowsModel::setReminderKeys(QSet<QString> keys)
{
    // An equal set is ignored because the signal makes the view read the cards again, and each
    // read builds a row's whole list anew.
    if (keys == m_reminderKeys)
        return;
    m_reminderKeys = std::move(keys);
    cardsChanged();
}

void EpgGridRowsModel::cardsChanged()
{
    // Cards are one role holding a full list, so a changed metric or key refreshes whole rows. The
    // empty check avoids announcing a range that ends at row -1.
    if (!m_rows.empty())
        emit dataChanged(index(0), index(size() - 1), {CardsRole});
}

QVariantList EpgGridRowsModel::cardsOf(const Row &entry) const
{
    QVariantList cards;
    for (int i = 0; i < entry.slices.size(); ++i) {
        const EpgProgramSlice &slice = entry.slices[i];
        const std::optional<GridCardPlacement> placement =
            placeGridCard(slice.start, slice.end, m_windowStart, m_windowEnd, m_metrics);
        // A slice without a placement gets no card but keeps its number: if slice 0 of three is
        // skipped, the cards carry indexes 1 and 2, which slice() resolves correctly.
        if (!placement)
            continue;
        cards.append(QVariantMap{
            {QStringLiteral("index"), i},
            {QStringLiteral("left"), placement->left},
            {QStringLiteral("width"), placement->width},
            {QStringLiteral("title"), slice.title},
            {QStringLiteral("time"), formatGuideTime(slice.start.toLocalTime()) + QStringLiteral(" - ")
                                         + formatGuideTime(slice.end.toLocalTime())},
            {QStringLiteral("onAir"), slice.start < m_now && m_now < slice.end},
            {QStringLiteral("reminder"), m_reminderKeys.contains(epgReminderProgramKey(entry.channel.id, slice.start))},
        });
    }
    return cards;
}
