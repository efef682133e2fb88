#pragma once

// Thins the repeats of a held arrow key per axis, so focus moves no faster than lists can follow:
// one accepted repeat per 80 ms horizontally and 112 ms vertically. Key-downs and key-ups always pass.
#include "core/input/remote_keys.h"

#include <optional>

class TvDpadRepeatGate {
public:
    static constexpr quint64 kHorizontalRepeatMs = 80;
    static constexpr quint64 kVerticalRepeatMs = 112;
    static constexpr quint64 kFastHorizontalRepeatMs = 48;

    explicit TvDpadRepeatGate(bool fastHorizontal = false) : m_fastHorizontal(fastHorizontal) {}

    bool shouldProcess(const remote_keys::KeyEventInfo &event);
    void reset();

private:
    bool m_fastHorizontal;
    std::optional<quint64> m_lastHorizontal;
    std::optional<quint64> m_lastVertical;
};
