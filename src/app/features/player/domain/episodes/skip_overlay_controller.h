#pragma once

// Follows the playing position against the skip segments of the media (intro, recap, credits) and says
// which skip prompt is due; the player screen shows the skip button from it and the next-episode card
// reads its credits segment.
#include "features/player/domain/segment_timestamp.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

struct SkipTarget {
    std::chrono::milliseconds position{0};
    // "skipRecap", "skipIntro" or "skipCredits": the key of the button's label.
    QString labelKey;

    bool operator==(const SkipTarget &) const = default;
};

class SkipOverlayController final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Always notifies.
    void updateSegments(QList<SegmentTimestamp> segments);
    // Notifies only when a prompt changed.
    void onPositionChanged(std::chrono::milliseconds position, std::optional<std::chrono::milliseconds> duration);
    void reset();
    void dismissNextEpisodeCard() { emit changed(); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool introPrompt() const { return m_introPrompt; }
    bool recapPrompt() const { return m_recapPrompt; }
    bool creditsPrompt() const { return m_creditsPrompt; }
    bool anyPrompt() const { return m_introPrompt || m_recapPrompt || m_creditsPrompt; }

    std::optional<SegmentTimestamp> currentIntro() const { return first(SegmentType::intro); }
    std::optional<SegmentTimestamp> currentRecap() const { return first(SegmentType::recap); }
    std::optional<SegmentTimestamp> currentCredits() const { return first(SegmentType::credits); }
    std::optional<std::chrono::milliseconds> getIntroSkipPosition() const;
    std::optional<std::chrono::milliseconds> getRecapSkipPosition() const;
    std::optional<std::chrono::milliseconds> getCreditsSkipPosition() const;

    // The button to show: recap before intro before credits, each only while enabled; none without one.
    std::optional<SkipTarget> skipTarget() const;

signals:
    void changed();

private:
    std::optional<SegmentTimestamp> first(SegmentType type) const;
    // Answers whether a prompt flag changed.
    bool evaluate();

    QList<SegmentTimestamp> m_segments;
    bool m_introPrompt = false;
    bool m_recapPrompt = false;
    bool m_creditsPrompt = false;
    std::chrono::milliseconds m_position{0};
    std::optional<std::chrono::milliseconds> m_duration{std::chrono::milliseconds(0)};
    bool m_enabled = true;
};
