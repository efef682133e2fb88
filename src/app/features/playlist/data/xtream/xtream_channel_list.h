#pragma once

// The channels of an Xtream stream list (live channels or movies), kept compactly. The entries of a run
// share one byte buffer that holds their texts in UTF-8 and their numbers; stream and catch-up
// addresses keep only what follows the folder they share with the run's first such address; repeated texts
// (groups, catch-up kinds) are stored once. A `Channel` is put back together, equal to the one parsed,
// when an entry is read. A portal list of a million entries then costs tens of bytes an entry instead
// of a kilobyte. The fields the parsers never set (row ids, favourite flag, item type, episode and
// series ids, playback) read as their defaults.
#include "core/models/channel_range.h"

#include <QByteArray>
#include <QHash>
#include <QList>

class XtreamChannelBlock {
public:
    void add(const Channel &channel);
    qsizetype size() const { return m_offsets.size(); }
    Channel at(qsizetype index) const;
    // Gives back the room left over once the run is complete.
    void seal();

private:
    qint64 m_playlistId = 0;
    QByteArray m_data;
    QList<qint32> m_offsets;
    QList<QString> m_repeated;
    QHash<QString, qint32> m_repeatedIndex;
    std::optional<QString> m_urlPrefix;
    std::optional<QString> m_catchupPrefix;
};

class XtreamChannelList {
public:
    void append(XtreamChannelBlock block);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    Channel at(qsizetype index) const;
    QList<Channel> toList() const;
    // The entries as a range that shares this list's storage.
    static ChannelRange range(XtreamChannelList list);
    // The entries whose positions `keep` accepts, as a range that shares the list's storage.
    static ChannelRange range(XtreamChannelList list, const std::function<bool(const Channel &)> &keep);

private:
    QList<XtreamChannelBlock> m_blocks;
    // The index of each block's first entry.
    QList<qsizetype> m_firstIndex;
    qsizetype m_size = 0;
};
