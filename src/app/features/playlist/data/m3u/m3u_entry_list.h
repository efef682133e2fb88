#pragma once

// The entries of one M3U parse in file order, kept compactly: each run of entries keeps its texts in one
// shared buffer and its other fields in small records, and a `Channel` is put together when it is read.
// A playlist of several hundred thousand entries then costs little more memory than its own text.
#include "core/models/channel.h"
#include "features/playlist/data/m3u/shared_text_block.h"

#include <QList>

struct M3uEntryRecord {
    SharedTextBlock::Span name, originalName, streamUrl, group, logo, tvgId, catchupType, catchupSource;
    std::optional<qint64> catchupDays;
    qint64 duration = Channel::kLiveDuration;
};

struct M3uEntryBlock {
    qint64 playlistId = 0;
    SharedTextBlock text;
    QList<M3uEntryRecord> records;

    Channel channel(qsizetype index) const;
};

class M3uEntryList {
public:
    class const_iterator {
    public:
        using value_type = Channel;
        using difference_type = qsizetype;
        using iterator_category = std::forward_iterator_tag;

        const_iterator(const M3uEntryList *list, qsizetype block, qsizetype index)
            : m_list(list), m_block(block), m_index(index)
        {
        }
        Channel operator*() const { return m_list->m_blocks[m_block].channel(m_index); }
        const_iterator &operator++();
        bool operator==(const const_iterator &other) const = default;

    private:
        const M3uEntryList *m_list;
        qsizetype m_block;
        qsizetype m_index;
    };

    void append(M3uEntryBlock block);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    Channel at(qsizetype index) const;
    const_iterator begin() const;
    const_iterator end() const { return {this, m_blocks.size(), 0}; }
    // Every entry as a plain list, for callers that hold few entries.
    QList<Channel> toList() const;

private:
    QList<M3uEntryBlock> m_blocks;
    // The index of each block's first entry.
    QList<qsizetype> m_firstIndex;
    qsizetype m_size = 0;
};
