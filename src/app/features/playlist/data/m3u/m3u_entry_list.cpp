/*
 * Blocks are kept in file order beside the index at which each starts. One entry is found by
 * binary search over those starts, while iteration walks block by block. Either way a channel is
 * built anew from its record and its block's text on every read.
 */
#include "features/playlist/data/m3u/m3u_entry_list.h"

#include <algorithm>

Channel M3uEntryBlock::channel(qsizetype index) const
{
    const M3uEntryRecord &record = records[index];
    Channel channel;
    channel.playlistId = playlistId;
    channel.name = text.text(record.name);
    // Equal spans mean equal text, so both fields then share one string.
    channel.originalName = record.originalName == record.name ? channel.name : text.text(record.originalName);
    channel.streamUrl = text.text(record.streamUrl);
    channel.group = text.text(record.group);
    channel.logo = text.text(record.logo);
    channel.tvgId = text.text(record.tvgId);
    channel.epgChannelId = channel.tvgId;
    channel.catchupType = text.text(record.catchupType);
    channel.catchupDays = record.catchupDays;
    channel.catchupSource = text.text(record.catchupSource);
    channel.duration = record.duration;
    return channel;
}

M3uEntryList::const_iterator &M3uEntryList::const_iterator::operator++()
{
    // Past the last entry the position becomes the block count and 0, which is what the end
    // iterator holds.
    if (++m_index >= m_list->m_blocks[m_block].records.size()) {
        m_index = 0;
        do
            ++m_block;
        while (m_block < m_list->m_blocks.size() && m_list->m_blocks[m_block].records.isEmpty());
    }
    return *this;
}

void M3uEntryList::append(M3uEntryBlock block)
{
    // Without empty blocks, position 0, 0 is a real entry and the start indexes strictly increase.
    if (block.records.isEmpty())
        return;
    m_firstIndex.append(m_size);
    m_size += block.records.size();
    m_blocks.append(std::move(block));
}

Channel M3uEntryList::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_size);
    // With starts 0, 100 and 250, index 100 finds 250, steps back to 100 and reads entry 0 of
    // block 1.
    const auto block = std::upper_bound(m_firstIndex.cbegin(), m_firstIndex.cend(), index) - 1;
    const qsizetype blockIndex = block - m_firstIndex.cbegin();
    return m_blocks[blockIndex].channel(index - *block);
}

M3uEntryList::const_iterator M3uEntryList::begin() const
{
    return m_blocks.isEmpty() ? end() : const_iterator(this, 0, 0);
}

QList<Channel> M3uEntryList::toList() const
{
    QList<Channel> channels;
    channels.reserve(m_size);
    for (const Channel &channel : *this)
        channels.append(channel);
    return channels;
}
