#pragma once

// Taps on the My list and Continue watching cards are ignored while a removal dialog opens and for a
// moment after it closes, so the OK that answered the dialog does not also open the card below it.
#include "core/utils/clock.h"

#include <QDateTime>

class CardActivationSuppression {
public:
    static constexpr std::chrono::milliseconds kAfterDialog{700};
    static constexpr std::chrono::milliseconds kAfterConfirmation{1000};

    explicit CardActivationSuppression(Clock &clock) : m_clock(clock) {}

    // Replaces any earlier deadline, even a later one.
    void suppress(std::chrono::milliseconds duration = kAfterDialog) { m_until = m_clock.now().addMSecs(duration.count()); }
    bool isSuppressed() const { return m_until.isValid() && m_clock.now() < m_until; }

private:
    Clock &m_clock;
    QDateTime m_until;
};
