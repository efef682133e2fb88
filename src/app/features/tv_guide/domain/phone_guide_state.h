#pragma once

// What the phone guide shows: the group, the channel search, the time of its now/next (none: now), the
// fold of the channels without programmes, and how many channels it asks for, 80 more each time the
// list nears its end. A change of search, time or group asks for the first 80 again; a change of group
// also folds the channels without programmes.
#include "features/tv_guide/domain/epg_mobile_guide_query.h"

#include <QDateTime>

#include <optional>

enum class PhoneGuideTimeChoice { now, tonight, other };

class PhoneGuideState {
public:
    static constexpr int kStep = 80;
    static constexpr int kTonightHour = 21;
    // How far down the list, of its scrollable height, the next channels are asked for.
    static constexpr double kAutoLoadFraction = 0.75;

    explicit PhoneGuideState(std::optional<QString> group = std::nullopt) : m_group(std::move(group)) {}

    // Today at 21:00, local time.
    static QDateTime tonight(const QDateTime &now);
    PhoneGuideTimeChoice timeChoice(const QDateTime &tonight) const;

    const std::optional<QString> &group() const { return m_group; }
    const QString &search() const { return m_search; }
    const std::optional<QDateTime> &at() const { return m_at; }
    int channelLimit() const { return m_channelLimit; }
    int pagingMark() const { return m_pagingMark; }
    bool unfolded() const { return m_unfolded; }
    EpgMobileGuideQuery query() const { return {m_group, m_search, m_channelLimit, m_at}; }

    // Each returns false when nothing changed.
    bool setSearch(const QString &text);
    bool setAt(const std::optional<QDateTime> &at);
    bool selectGroup(std::optional<QString> group);
    void loadMore() { m_channelLimit += kStep; }
    // On a scroll of the list: true when the limit grew. Not before the page asked for last has come,
    // so that the scrolls that follow do not ask for 80 more each.
    bool autoLoad(bool hasMoreChannels, int loadedChannels, double maxScroll, double scroll);
    void toggleFold() { m_unfolded = !m_unfolded; }

private:
    void restartPaging();

    std::optional<QString> m_group;
    QString m_search;
    std::optional<QDateTime> m_at;
    int m_channelLimit = kStep;
    int m_pagingMark = 0;
    bool m_unfolded = false;
};
