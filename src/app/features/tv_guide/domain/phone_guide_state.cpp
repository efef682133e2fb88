/*
 * Holds the phone guide's selection and paging. The setters compare first and restart paging just
 * on a real change, so setting the same value again keeps the channels already paged in.
 */
#include "features/tv_guide/domain/phone_guide_state.h"

QDateTime PhoneGuideState::tonight(const QDateTime &now)
{
    return QDateTime(now.toLocalTime().date(), QTime(kTonightHour, 0));
}

PhoneGuideTimeChoice PhoneGuideState::timeChoice(const QDateTime &tonight) const
{
    if (!m_at)
        return PhoneGuideTimeChoice::now;
    // The match is exact, so the caller must pass the value tonight() gives for the same day; a
    // stored 21:00 of yesterday counts as other.
    return *m_at == tonight ? PhoneGuideTimeChoice::tonight : PhoneGuideTimeChoice::other;
}

bool PhoneGuideState::setSearch(const QString &text)
{
    if (text == m_search)
        return false;
    m_search = text;
    restartPaging();
    return true;
}

bool PhoneGuideState::setAt(const std::optional<QDateTime> &at)
{
    if (at == m_at)
        return false;
    m_at = at;
    restartPaging();
    return true;
}

bool PhoneGuideState::selectGroup(std::optional<QString> group)
{
    if (group == m_group)
        return false;
    m_group = std::move(group);
    m_unfolded = false;
    restartPaging();
    return true;
}

bool PhoneGuideState::autoLoad(bool hasMoreChannels, int loadedChannels, double maxScroll, double scroll)
{
    // With limit 80, 80 loaded and scroll 750 of 1000, the limit becomes 160. The next scroll
    // still sees 80 loaded, fewer than 160, and is refused until the page lands.
    if (!hasMoreChannels || loadedChannels < m_channelLimit || maxScroll <= 0 || scroll < kAutoLoadFraction * maxScroll
        || m_pagingMark == m_channelLimit)
        return false;
    m_pagingMark = m_channelLimit;
    m_channelLimit += kStep;
    return true;
}

void PhoneGuideState::restartPaging()
{
    m_channelLimit = kStep;
    m_pagingMark = 0;
}
