#pragma once

// What every fuzz target shares: the libFuzzer entry point, a reader for the bytes that steer a run
// (chunk sizes, modes) and a check that stops the run on a broken promise, so that a wrong result counts
// as a finding just as a crash does. The same sources also build into replay programs that the normal
// test run feeds with the committed seeds and crash inputs.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define ORVIK_FUZZ_CHECK(condition)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                  \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fuzz {

// Reads steering values from the front of the input; what is left is the subject of the run.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_bytes(reinterpret_cast<const char *>(data), qsizetype(size)) {}

    quint8 byte()
    {
        if (m_bytes.isEmpty())
            return 0;
        const auto value = static_cast<quint8>(m_bytes.front());
        m_bytes = m_bytes.sliced(1);
        return value;
    }
    QByteArrayView rest() const { return m_bytes; }

private:
    QByteArrayView m_bytes;
};

// Chunk sizes from a seed: mostly small (1 to 32 bytes, as a slow or hostile server sends them), now and
// then large, so that chunk boundaries land everywhere.
class ChunkSizes {
public:
    explicit ChunkSizes(quint32 seed) : m_state(seed | 1u) {}

    qsizetype next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state & 0x70) == 0x70 ? qsizetype(m_state >> 20) % 20000 + 1 : qsizetype(m_state % 32) + 1;
    }

private:
    quint32 m_state;
};

} // namespace fuzz
