#pragma once

// Entries read one at a time by position from whatever holds them (a compact parse result, a portal
// list, a plain list), so that the writers never need a whole source as one list of `Channel`s.
#include "core/models/channel.h"

#include <QList>

#include <functional>
#include <memory>

class ChannelRange {
public:
    using At = std::function<Channel(qsizetype)>;

    ChannelRange() = default;
    // `at` must stay valid, and give the same entry for a position, for as long as the range is used.
    ChannelRange(qsizetype size, At at) : m_size(size), m_at(std::move(at)) {}
    // A range that owns its entries.
    static ChannelRange of(QList<Channel> channels);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    Channel at(qsizetype index) const { return m_at(index); }
    // The entries at `positions` of this range, in that order.
    ChannelRange subset(QList<qsizetype> positions) const;
    QList<Channel> toList() const;

private:
    qsizetype m_size = 0;
    At m_at;
};
