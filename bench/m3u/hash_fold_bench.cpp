// orvik-bench-m3u-hash: the content hash of the generated 200,000-entry playlist's decoded text, in the
// texts the parse decodes one slice at a time, against the plain FNV-1a loop over the same texts.
#include "m3u_source_generator.h"

#include "features/playlist/data/m3u/m3u_body_parser.h"
#include "features/playlist/data/m3u/m3u_stream_primitives.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {
constexpr int kGeneratedEntries = 200000;
constexpr qsizetype kDecodeSliceBytes = M3uBodyParser::kDecodeSliceBytes;

// The texts are built on the first call and kept for both benchmarks; foldTexts asks for them
// ahead of its timed loop, so reading and decoding stay out of the figures.
const QStringList &playlistTexts()
{
    static const QStringList texts = [] {
        const QString path = QStringLiteral(ORVIK_BENCH_DATA_DIR "/generated_200k.m3u");
        // An existing file is used as it stands, so a changed generator shows here only once the
        // file is removed or rewritten.
        if (!QFile::exists(path))
            writeGeneratedM3u(path, kGeneratedEntries);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // One decoder takes the slices in order, because a slice border can fall inside a
        // multi-byte UTF-8 character.
        Utf8ChunkDecoder decoder;
        QStringList decoded;
        for (qsizetype at = 0; at < bytes.size(); at += kDecodeSliceBytes)
            decoded.append(
                decoder.decode(QByteArrayView(bytes).sliced(at, std::min(kDecodeSliceBytes, bytes.size() - at))));
        decoded.append(decoder.finish());
        return decoded;
    }();
    return texts;
}

template<typename Fold>
void foldTexts(benchmark::State &state, Fold fold)
{
    const QStringList &texts = playlistTexts();
    qsizetype units = 0;
    for (auto _ : state) {
        for (const QString &text : texts) {
            fold(QStringView(text));
            // Counts UTF-16 units over all iterations; kIsRate then divides the sum by the elapsed
            // time.
            units += text.size();
        }
    }
    state.counters["units/s"] = benchmark::Counter(double(units), benchmark::Counter::kIsRate);
}

void incrementalHash(benchmark::State &state)
{
    M3uIncrementalHash hash;
    foldTexts(state, [&](QStringView text) { hash.addString(text); });
    // Using the result keeps the compiler from dropping the hashing as dead code. The hash runs on
    // across iterations, so its value depends on their number.
    benchmark::DoNotOptimize(hash.digest());
}

void plainLoop(benchmark::State &state)
{
    // Starts from the FNV-1a offset basis; each step folds in a whole 16-bit unit, not a byte.
    quint32 hash = 0x811C9DC5u;
    foldTexts(state, [&](QStringView text) {
        for (const QChar c : text)
            hash = (hash ^ c.unicode()) * 0x01000193u;
    });
    benchmark::DoNotOptimize(hash);
}

} // namespace

BENCHMARK(incrementalHash)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(plainLoop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_MAIN();
