#pragma once

// The now and next programmes of the channel list's rows, read for a window of 50 rows around those on
// screen: the window moves only when the rows on screen come within 5 rows of its start or reach 45
// rows past it, and while the new window loads the rows keep the pairs of the previous one.
#include "core/models/aggregated_channel.h"
#include "core/providers/provider_watch.h"
#include "features/epg/providers/epg_now_next_providers.h"

#include <QObject>

#include <memory>
#include <optional>

// The new start of the window of 50 rows out of `count`, given the current start and the first and last
// rows on screen.
int liveTvNowNextWindowStart(int count, int start, int first, int last);

class LiveNowNextWindow : public QObject {
    Q_OBJECT

public:
    static constexpr int kWindowSize = 50;
    static constexpr int kLeadingMargin = 5;
    static constexpr int kTrailingMargin = 45;

    explicit LiveNowNextWindow(ProviderContainer &container, QObject *parent = nullptr);
    ~LiveNowNextWindow() override;

    // The rows of the list (after `leadingRows` list items that are no channels, `columns` channels per
    // item): the window's query follows them, and a sync is asked for.
    void watchRows(const QList<AggregatedChannel> &rows, int leadingRows = 0, int columns = 1);
    // A new list starts its window at its top.
    void resetStart() { m_windowStart = 0; }
    // The first and last list items on screen, none when nothing is laid out.
    void syncToItemsOnScreen(std::optional<std::pair<int, int>> items);

    int windowStart() const { return m_windowStart; }
    const std::optional<NowNextQuery> &query() const { return m_query; }
    // The pair of a row: by its programme channel id, else its own id; none while nothing is known.
    std::optional<NowNextPair> pairFor(const AggregatedChannel &channel) const;

    // The guide ids of the rows (programme channel id, else the row's id), above 0, without duplicates,
    // sorted; the profile only when above 0.
    static NowNextQuery buildNowNextQuery(const QList<AggregatedChannel> &rows, qint64 profileId);

signals:
    void pairsChanged();
    // The rows changed: the view tells which items are on screen after this frame.
    void syncRequested();

private:
    void watchWindow();
    void takeFromBatch();

    ProviderContainer &m_container;
    QList<AggregatedChannel> m_rows;
    int m_leadingRows = 0;
    int m_columns = 1;
    int m_windowStart = 0;
    std::optional<NowNextQuery> m_query;
    std::unique_ptr<ProviderWatch<EpgNowNextBatch>> m_batch;
    QHash<qint64, NowNextPair> m_lastMap;
};
