/*
 * Keeps the segments, the last position and three prompt flags, and recomputes the flags whenever
 * segments or position arrive. The changed signal tells listeners to read again, and skipTarget
 * then reduces the flags to a single button. Where several segments share a type, only the first
 * in the list counts. Disabling empties skipTarget, while the flags go on following the position.
 */
#include "features/player/domain/episodes/skip_overlay_controller.h"

void SkipOverlayController::updateSegments(QList<SegmentTimestamp> segments)
{
    m_segments = std::move(segments);
    // Evaluated at the stored position, so new segments take effect without waiting for the next
    // position report.
    evaluate();
    emit changed();
}

void SkipOverlayController::onPositionChanged(std::chrono::milliseconds position,
                                              std::optional<std::chrono::milliseconds> duration)
{
    // Position and duration are stored before evaluate, which reads both from the members.
    m_position = position;
    m_duration = duration;
    if (evaluate())
        emit changed();
}

void SkipOverlayController::reset()
{
    // The enabled setting is left alone, so it outlasts the reset.
    m_segments.clear();
    m_introPrompt = m_recapPrompt = m_creditsPrompt = false;
    m_position = std::chrono::milliseconds(0);
    m_duration = std::chrono::milliseconds(0);
    emit changed();
}

std::optional<SegmentTimestamp> SkipOverlayController::first(SegmentType type) const
{
    for (const SegmentTimestamp &segment : m_segments)
        if (segment.type() == type)
            return segment;
    return std::nullopt;
}

std::optional<std::chrono::milliseconds> SkipOverlayController::getIntroSkipPosition() const
{
    const auto intro = currentIntro();
    return intro ? intro->end() : std::nullopt;
}

std::optional<std::chrono::milliseconds> SkipOverlayController::getRecapSkipPosition() const
{
    const auto recap = currentRecap();
    return recap ? recap->end() : std::nullopt;
}

std::optional<std::chrono::milliseconds> SkipOverlayController::getCreditsSkipPosition() const
{
    const auto credits = currentCredits();
    // Only credits are resolved against the duration, so m_duration has to be up to date before
    // this is called.
    return credits ? credits->resolveEnd(m_duration) : std::nullopt;
}

bool SkipOverlayController::evaluate()
{
    const auto intro = currentIntro();
    const auto recap = currentRecap();
    const auto credits = currentCredits();
    const std::optional<std::chrono::milliseconds> creditsEnd = getCreditsSkipPosition();
    const bool introPrompt = intro && intro->shouldShowPrompt(m_position);
    const bool recapPrompt = recap && recap->shouldShowPrompt(m_position);
    // Credits also need a resolved end that still lies ahead, so the skip on offer leads forward.
    const bool creditsPrompt =
        credits && credits->containsPosition(m_position, m_duration) && creditsEnd && m_position < *creditsEnd;
    // Compared before the members are overwritten below; afterwards the old flags are gone.
    const bool changedFlags =
        introPrompt != m_introPrompt || recapPrompt != m_recapPrompt || creditsPrompt != m_creditsPrompt;
    m_introPrompt = introPrompt;
    m_recapPrompt = recapPrompt;
    m_creditsPrompt = creditsPrompt;
    return changedFlags;
}

std::optional<SkipTarget> SkipOverlayController::skipTarget() const
{
    if (!m_enabled)
        return std::nullopt;
    std::optional<std::chrono::milliseconds> target;
    QString key;
    // The first flag set decides alone: a recap without a known end gives no button, even if the
    // intro flag is set too.
    if (m_recapPrompt) {
        target = getRecapSkipPosition();
        key = QStringLiteral("skipRecap");
    } else if (m_introPrompt) {
        target = getIntroSkipPosition();
        key = QStringLiteral("skipIntro");
    } else if (m_creditsPrompt) {
        target = getCreditsSkipPosition();
        key = QStringLiteral("skipCredits");
    }
    if (!target)
        return std::nullopt;
    return SkipTarget{*target, key};
}
