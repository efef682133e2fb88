#pragma once

// A fixed pseudo-random sequence, so that every run of a benchmark generates the same data.
#include <QtGlobal>

#include <array>

class BenchSequence {
public:
    explicit BenchSequence(quint32 seed) : m_state(seed) {}

    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    template<std::size_t N>
    const char *pick(const std::array<const char *, N> &values)
    {
        return values[next() % N];
    }

private:
    quint32 m_state;
};
