#pragma once

// Remembers the physical key of a Back press that something already acted on, so that the rest of that
// key's life (its release, and for some guards its repeats) reaches nobody else.
#include "core/input/remote_keys.h"

#include <optional>

class KeyReleaseGuard {
public:
    enum class Repeats { swallow, pass };

    explicit KeyReleaseGuard(Repeats repeats) : m_repeats(repeats) {}

    void take(quint32 physicalKey) { m_taken = physicalKey; }
    bool holdsKey() const { return m_taken.has_value(); }
    // True when the event is to be swallowed. A key-down of the taken key frees it and passes (it is a
    // new press); its key-up frees it and is swallowed.
    bool swallow(const remote_keys::KeyEventInfo &event);

private:
    Repeats m_repeats;
    std::optional<quint32> m_taken;
};
