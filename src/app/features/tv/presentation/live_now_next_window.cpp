/*
 * Keeps a guide query for the part of the channel list around the rows on screen. Both watchRows()
 * and syncToItemsOnScreen() end in watchWindow(), which builds the query from the rows in the
 * window and replaces the watch only when the query differs. Results arrive through
 * takeFromBatch() into m_lastMap, the one place pairFor() reads from.
 */
#include "features/tv/presentation/live_now_next_window.h"

#include "features/profile/providers/profile_providers.h"

#include <algorithm>

int liveTvNowNextWindowStart(int count, int start, int first, int last)
{
    constexpr int size = LiveNowNextWindow::kWindowSize;
    if (count <= size)
        return 0;
    const int s = std::clamp(start, 0, count - size);
    const int f = std::clamp(first, 0, count - 1);
    const int l = std::clamp(last, f, count - 1);
    // An edge of the list needs no margin, as there is nothing to read beyond it. With s = 40 in a
    // long list the window stays while the first row is at least 45 and the last is below 85.
    const bool startHolds = s == 0 || f >= s + LiveNowNextWindow::kLeadingMargin;
    const bool endHolds = s + size == count || l < s + LiveNowNextWindow::kTrailingMargin;
    if (startHolds && endHolds)
        return s;
    // Splits the rows left over evenly around those on screen. For f = 60 and l = 69, spare is 40,
    // so the window starts at 40 and has 20 rows on either side. When the screen shows 50 rows or
    // more nothing is spare and the window starts at f.
    const int spare = f - l + size - 1;
    const int centred = spare > 0 ? f - spare / 2 : f;
    return std::clamp(centred, 0, count - size);
}

LiveNowNextWindow::LiveNowNextWindow(ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
{
}

LiveNowNextWindow::~LiveNowNextWindow() = default;

NowNextQuery LiveNowNextWindow::buildNowNextQuery(const QList<AggregatedChannel> &rows, qint64 profileId)
{
    QList<qint64> ids;
    for (const AggregatedChannel &row : rows) {
        const qint64 id = row.programmeChannelId.value_or(row.firstChannelId);
        if (id > 0 && !ids.contains(id))
            ids.append(id);
    }
    return NowNextQuery(ids, profileId >= 1 ? std::optional<qint64>(profileId) : std::nullopt);
}

void LiveNowNextWindow::watchRows(const QList<AggregatedChannel> &rows, int leadingRows, int columns)
{
    m_rows = rows;
    m_leadingRows = leadingRows;
    m_columns = std::max(1, columns);
    emit syncRequested();
    watchWindow();
}

void LiveNowNextWindow::watchWindow()
{
    const int count = static_cast<int>(m_rows.size());
    const int start = std::clamp(m_windowStart, 0, count);
    const QList<AggregatedChannel> window = m_rows.mid(start, kWindowSize);
    const NowNextQuery query =
        buildNowNextQuery(window, m_container.read(activeProfileIdIntProvider)->value().toLongLong());
    // An unchanged query keeps its watch, so new rows with the same guide ids cause no new read.
    if (m_query == query)
        return;
    m_query = query;
    m_batch = std::make_unique<ProviderWatch<EpgNowNextBatch>>(m_container, epgNowNextBatchProvider, query,
                                                               &EpgNowNextBatch::changed, [this] { takeFromBatch(); });
    // The batch may already hold a value, for which no change signal would follow.
    takeFromBatch();
}

void LiveNowNextWindow::takeFromBatch()
{
    // Without a value yet m_lastMap is left as it is, which keeps the earlier pairs on the rows.
    if (!m_batch || !m_batch->holder()->value())
        return;
    m_lastMap = *m_batch->holder()->value();
    emit pairsChanged();
}

void LiveNowNextWindow::syncToItemsOnScreen(std::optional<std::pair<int, int>> items)
{
    if (!items || items->second < m_leadingRows)
        return;
    // Turns list items into channel rows. With 1 leading item and 3 columns, items 2 to 4 give
    // rows 3 to 11. A leading item on screen makes `first` negative and a part-filled last item
    // puts `last` past the end; the window function clamps both.
    const int first = (items->first - m_leadingRows) * m_columns;
    const int last = (items->second - m_leadingRows + 1) * m_columns - 1;
    const int start = liveTvNowNextWindowStart(static_cast<int>(m_rows.size()), m_windowStart, first, last);
    if (start == m_windowStart)
        return;
    m_windowStart = start;
    watchWindow();
}

std::optional<NowNextPair> LiveNowNextWindow::pairFor(const AggregatedChannel &channel) const
{
    const auto found = m_lastMap.constFind(channel.programmeChannelId.value_or(channel.firstChannelId));
    if (found == m_lastMap.constEnd())
        return std::nullopt;
    return *found;
}
