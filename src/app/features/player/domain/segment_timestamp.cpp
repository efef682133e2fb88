/*
 * Holds a segment's own range and the range of its skip prompt, and tests positions against
 * either. The constructor derives the prompt range once; the segment's end is resolved on each
 * query, because the media duration may not be known yet. Comparisons are in milliseconds; only
 * toString reduces to seconds.
 */
#include "features/player/domain/segment_timestamp.h"

#include <algorithm>

// An intro starting at 12000 prompts from 7000, one starting at 3000 from 0; credits starting at
// 12000 prompt from 12000.
SegmentTimestamp::SegmentTimestamp(SegmentType type, milliseconds start, std::optional<milliseconds> end,
                                   bool runsToMediaEnd)
    : m_type(type)
    , m_start(start)
    , m_end(end)
    , m_runsToMediaEnd(runsToMediaEnd)
    , m_showFrom(type == SegmentType::credits ? start : std::max(milliseconds(0), start - kPromptLead))
    , m_promptEnd(runsToMediaEnd ? std::nullopt : end)
{
}

std::optional<milliseconds> SegmentTimestamp::resolveEnd(std::optional<milliseconds> mediaDuration) const
{
    // A duration at or before the start would give an empty or reversed range, so the given end is
    // kept then.
    if (m_runsToMediaEnd && mediaDuration && *mediaDuration > m_start)
        return mediaDuration;
    return m_end;
}

bool SegmentTimestamp::containsPosition(milliseconds position, std::optional<milliseconds> mediaDuration) const
{
    if (position < m_start)
        return false;
    const std::optional<milliseconds> end = resolveEnd(mediaDuration);
    return !(end && *end < position);
}

bool SegmentTimestamp::shouldShowPrompt(milliseconds position) const
{
    if (position < m_showFrom)
        return false;
    // With no prompt end, the segment's given end still closes the prompt; lacking both, it stays
    // open.
    const std::optional<milliseconds> end = m_promptEnd ? m_promptEnd : m_end;
    return !(end && *end < position);
}

QString segmentTypeName(SegmentType type)
{
    switch (type) {
    case SegmentType::intro:
        return QStringLiteral("intro");
    case SegmentType::recap:
        return QStringLiteral("recap");
    case SegmentType::credits:
        return QStringLiteral("credits");
    case SegmentType::preview:
        break;
    }
    return QStringLiteral("preview");
}

QString SegmentTimestamp::toString() const
{
    // Integer division drops the fraction: 12999 ms reads as 12s.
    const auto seconds = [](milliseconds value) { return QString::number(value.count() / 1000); };
    return QStringLiteral("SegmentTimestamp(type: SegmentType.%1, start: %2s, end: %3s)")
        .arg(segmentTypeName(m_type), seconds(m_start), m_end ? seconds(*m_end) : QStringLiteral("null"));
}
