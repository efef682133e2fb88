#pragma once

// The window the grid guide shows and the query it asks for: the chosen day, the six-hour window (now for
// today, 18:00 for another day, moved two hours at a time without bound), the selected group and how
// many channels are asked for. Every change of day, group or "now" starts again at 120 channels.
#include "features/tv_guide/domain/epg_viewport_query.h"
#include "features/tv_guide/domain/guide_channel_paging.h"

#include <QDateTime>

#include <optional>

class GridGuideState {
public:
    GridGuideState(const QDateTime &now, std::optional<QString> group);

    QDate selectedDate() const { return m_selectedDate; }
    QDateTime windowStart() const { return m_windowStart; }
    const std::optional<QString> &group() const { return m_group; }
    int channelLimit() const { return m_channelLimit; }
    QString windowLabel() const;
    EpgViewportQuery query() const;

    // False when the day is the one shown.
    bool selectDate(const QDate &day, const QDateTime &now);
    void shift(int hours);
    void goToNow(const QDateTime &now);
    void selectGroup(std::optional<QString> group);
    void loadMore() { m_channelLimit += GridGuidePaging::kStep; }

private:
    QDate m_selectedDate;
    QDateTime m_windowStart;
    std::optional<QString> m_group;
    int m_channelLimit = GridGuidePaging::kFirstLimit;
};
