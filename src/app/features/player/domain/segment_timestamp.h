#pragma once

// One skippable range of a movie or an episode (intro, recap, credits, preview) and the questions the
// skip overlay asks of it as playback moves.
#include <QString>

#include <chrono>
#include <optional>

enum class SegmentType { intro, recap, credits, preview };

using std::chrono::milliseconds;

class SegmentTimestamp {
public:
    // Builds the segment with its prompt range: the prompt shows 5 s before the start (never before 0)
    // except for credits, and a segment that runs to the media end has no prompt end.
    SegmentTimestamp(SegmentType type, milliseconds start, std::optional<milliseconds> end, bool runsToMediaEnd);

    static constexpr milliseconds kPromptLead{5000};

    SegmentType type() const { return m_type; }
    milliseconds start() const { return m_start; }
    std::optional<milliseconds> end() const { return m_end; }
    bool runsToMediaEnd() const { return m_runsToMediaEnd; }
    milliseconds showFrom() const { return m_showFrom; }
    std::optional<milliseconds> promptEnd() const { return m_promptEnd; }

    std::optional<milliseconds> resolveEnd(std::optional<milliseconds> mediaDuration) const;
    // Both bounds inclusive; without a resolved end every position from the start on.
    bool containsPosition(milliseconds position, std::optional<milliseconds> mediaDuration) const;
    bool shouldShowPrompt(milliseconds position) const;

    // "SegmentTimestamp(type: SegmentType.intro, start: 12s, end: 80s)", for logs; an open end reads
    // "end: nulls".
    QString toString() const;
    bool operator==(const SegmentTimestamp &) const = default;

private:
    SegmentType m_type;
    milliseconds m_start;
    std::optional<milliseconds> m_end;
    bool m_runsToMediaEnd;
    milliseconds m_showFrom;
    std::optional<milliseconds> m_promptEnd;
};

QString segmentTypeName(SegmentType type);
