#pragma once

// What every fuzz target shares: the libFuzzer entry point, a reader for the bytes that steer a run
// (chunk sizes, modes), a check that stops the run on a broken promise, so that a wrong result counts
// as a finding just as a crash does, and the verdicts its parsers can give. The same sources also build
// into replay programs that the normal test run feeds with the committed seeds and crash inputs; a
// replay fails unless its inputs reached every verdict, so seeds that miss one (a verdict a parser gained
// since) are found before the fuzzer is needed.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#define ORVIK_FUZZ_CHECK(condition)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                  \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fuzz {

// Every verdict the target's parsers can give, by name; each target defines it.
std::vector<std::string> verdicts();

// The verdicts reached so far in this process.
inline std::set<std::string> &reachedVerdicts()
{
    static std::set<std::string> reached;
    return reached;
}

inline void reach(const std::string &verdict)
{
    reachedVerdicts().insert(verdict);
}

// The names of a verdict enumeration whose values run from 0 without gaps, as `name` gives them: `name`
// switches over every value, so a value added to the enumeration is named there (or the compiler warns),
// and gives null past the last one.
template <typename Verdict>
std::vector<std::string> namesOf(const char *(*name)(Verdict))
{
    std::vector<std::string> names;
    for (int value = 0; const char *text = name(Verdict(value)); ++value)
        names.emplace_back(text);
    return names;
}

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
