#pragma once

// The focus of the remote-control guide as a state machine over the loaded rows: which programme of
// which row holds the focus, the time the focus keeps when it moves between rows (none: it follows the
// current time), and what each key asks for: a move within the day, a change of day that opens on a
// given time, or leaving the grid for the toolbar. The screen applies the outcome and scrolls.
#include "features/epg/domain/epg_guide_queries_types.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>
#include <utility>

struct TvGuideFocus {
    int row = 0;
    int programIndex = 0;
    std::optional<QDateTime> focusTime;

    bool operator==(const TvGuideFocus &) const = default;
};

struct TvGuideGrid {
    int rowCount = 0;
    // The slices of a row, sorted by start; empty outside the rows.
    std::function<QList<EpgProgramSlice>(int row)> slicesForRow;
    QDateTime windowStart;
    QDateTime windowEnd;
    QDateTime now;
};

struct TvGuideMove {
    enum class Kind { none, moved, shiftDay, toToolbar };

    Kind kind = Kind::none;
    // For `moved`: the new focus. For `shiftDay`: the focus time the new day opens on.
    TvGuideFocus focus;
    int days = 0;
    // A move that changed row (the screen scrolls the rows and may load more channels).
    bool rowChanged = false;

    static TvGuideMove stay() { return {}; }
};

enum class TvGuideOkAction { watch, replay, reminder, moreActions };

class TvGuideFocusMachine {
public:
    static constexpr int kHoursPerStep = 1;
    static constexpr qint64 kBeforeFirstSecs = 60;

    static int findBestProgramIndex(const QList<EpgProgramSlice> &slices, const QDateTime &time);
    // None while the slice airs now, so the focus goes on following the clock.
    static std::optional<QDateTime> focusTimeFor(const EpgProgramSlice &slice, const TvGuideGrid &grid);
    static QDateTime effectiveFocusTime(const TvGuideFocus &focus, const TvGuideGrid &grid);

    static TvGuideMove right(const TvGuideFocus &focus, const TvGuideGrid &grid);
    static TvGuideMove left(const TvGuideFocus &focus, const TvGuideGrid &grid);
    static TvGuideMove down(const TvGuideFocus &focus, const TvGuideGrid &grid);
    static TvGuideMove up(const TvGuideFocus &focus, const TvGuideGrid &grid);
    // A page is the whole rows that fit the viewport minus one, at least one.
    static TvGuideMove page(const TvGuideFocus &focus, const TvGuideGrid &grid, int direction, double viewportHeight,
                            double rowHeight);
    static TvGuideMove toRow(const TvGuideFocus &focus, const TvGuideGrid &grid, int row);
    // A tap on a channel: its row, the focused one too, takes the programme nearest the focus time.
    static TvGuideMove tapRow(const TvGuideFocus &focus, const TvGuideGrid &grid, int row);
    // A row without programmes moves its focus time by whole hours.
    static TvGuideMove stepFocusTime(const TvGuideFocus &focus, const TvGuideGrid &grid, int hours);

    // The focus the first build of a day gives: the programme at `time` in the kept row.
    static TvGuideFocus landOnDay(const TvGuideFocus &focus, const TvGuideGrid &grid, const std::optional<QDateTime> &time);

    static TvGuideOkAction okActionFor(const std::optional<EpgProgramSlice> &slice, const QDateTime &now, bool canPlayReplay);
};

// Channel pages of the remote-control guide: 120 at a time, the next one asked once the focus (or, on a
// touch tablet, the scroll) comes within 20 rows of the loaded end.
struct TvGuidePaging {
    static constexpr int kPageSize = 120;
    static constexpr int kPrefetchRows = 20;

    static bool focusNearEnd(int focusedRow, int rowCount) { return focusedRow >= rowCount - kPrefetchRows; }
    static bool scrollNearEnd(double rowsBelowViewport) { return rowsBelowViewport <= kPrefetchRows; }
    // The page count to ask for, or none when the pages asked for suffice.
    static std::optional<int> nextPageCount(int loadedChannels, int totalChannels, int pageCount, bool nearEnd);
};

// OK on a remote: a press held for 500 ms opens the actions, a shorter one activates. The screen runs the
// timer; this holds whether a press is pending.
class TvGuideOkPress {
public:
    static constexpr int kHoldMs = 500;

    void keyDown() { m_held = true; }
    // The hold timer fired: true when the actions open.
    bool holdElapsed() { return std::exchange(m_held, false); }
    // True for a short press; a release whose press the grid did not see does nothing.
    bool keyUp() { return std::exchange(m_held, false); }
    void cancel() { m_held = false; }
    bool held() const { return m_held; }

private:
    bool m_held = false;
};
