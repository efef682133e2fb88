/*
 * Line pairs become records whose texts are spans into one shared buffer. The pairs hold on to the
 * decoded strings their views point into; a builder parses each pair, bounds its texts and stores
 * them, reusing the span of a repeated value where it can. Finishing seals the buffer and hands
 * the block out, so a builder makes one block.
 */
#include "features/playlist/data/m3u/m3u_entry_block.h"

#include "core/models/entry_text_bounds.h"

#include <cstdint>

void M3uLinePairs::keep(const QString &text)
{
    // Only the last buffer is compared, by address: consecutive lines cut from one decoded text
    // keep it once, and a buffer kept twice merely costs another reference.
    if (storage.isEmpty() || storage.last().constData() != text.constData())
        storage.append(text);
}

void M3uLinePairs::add(QStringView extinf, const QString &extinfStorage, QStringView url, const QString &urlStorage)
{
    keep(extinfStorage);
    keep(urlStorage);
    pairs.emplace_back(extinf, url);
    chars += extinf.size() + url.size();
}

M3uEntryBlockBuilder::M3uEntryBlockBuilder(qint64 playlistId, ChannelCleanRules rules, qsizetype expectedChars)
    : m_parser(std::move(rules))
{
    m_block.entries.playlistId = playlistId;
    m_block.entries.text = SharedTextBlock(expectedChars);
}

SharedTextBlock::Span M3uEntryBlockBuilder::addRepeated(QStringView text, SharedTextBlock::Span &previous, Store store)
{
    if (text.isNull())
        return {};
    if (!previous.isNull() && m_block.entries.text.holds(previous, text))
        return previous;
    previous = (m_block.entries.text.*store)(text);
    return previous;
}

SharedTextBlock::Span M3uEntryBlockBuilder::addGroup(QStringView group)
{
    if (group.isNull())
        return {};
    // The address picks one of 512 slots through the top 9 bits of the product; a colliding group
    // simply takes the slot over.
    const auto address = std::uint64_t(reinterpret_cast<std::uintptr_t>(group.data()));
    StoredGroup &slot = m_groups[(address * 0x9E3779B97F4A7C15u) >> (64 - kGroupSlotBits)];
    // A matching address is not enough: the memo drops its texts when full, and another group may
    // then sit at the same place.
    if (slot.source != group.data() || m_block.entries.text.view(slot.span) != group)
        slot = {group.data(), m_block.entries.text.add(group)};
    return slot.span;
}

void M3uEntryBlockBuilder::add(QStringView extinf, QStringView urlLine)
{
    M3uEntryFields fields;
    // The inference counts can include an entry dropped here, as the parser counts before it
    // rejects a decorative name.
    if (!m_parser.parse(extinf, urlLine, m_block.stats, fields) || EntryTextBounds::address(fields.streamUrl).isNull())
        return;
    SharedTextBlock &text = m_block.entries.text;
    M3uEntryRecord record;
    const QStringView originalName = EntryTextBounds::text(fields.originalName);
    const QStringView name = EntryTextBounds::text(fields.name);
    record.originalName = text.addCompact(originalName);
    // The same view means cleaning changed nothing, so both names share one span.
    record.name = name.data() == originalName.data() && name.size() == originalName.size()
        ? record.originalName
        : text.addSharingEnd(name, record.originalName);
    record.streamUrl = text.addCompact(fields.streamUrl);
    record.group = addGroup(EntryTextBounds::text(fields.group));
    record.logo = addRepeated(EntryTextBounds::address(fields.logo), m_previousLogo, &SharedTextBlock::addCompact);
    record.tvgId = text.addCompact(EntryTextBounds::text(fields.tvgId));
    record.catchupType = addRepeated(EntryTextBounds::text(fields.catchupType), m_previousCatchupType, &SharedTextBlock::add);
    record.catchupSource = text.addCompact(EntryTextBounds::address(fields.catchupSource));
    record.catchupDays = fields.catchupDays;
    record.duration = fields.duration;
    m_block.entries.records.append(record);
}

M3uParsedBlock M3uEntryBlockBuilder::finish()
{
    m_block.entries.text.seal();
    m_block.entries.records.squeeze();
    return std::exchange(m_block, {});
}

M3uParsedBlock M3uEntryBlockBuilder::build(const M3uLinePairs &pairs, qint64 playlistId,
                                           const ChannelCleanRules &rules)
{
    // Eight spare characters per pair: 100 pairs with 12,000 characters in all give an expected
    // size of 12,800.
    M3uEntryBlockBuilder builder(playlistId, rules, pairs.chars + qsizetype(pairs.pairs.size()) * 8);
    builder.m_block.entries.records.reserve(qsizetype(pairs.pairs.size()));
    for (const auto &[extinf, url] : pairs.pairs)
        builder.add(extinf, url);
    return builder.finish();
}
