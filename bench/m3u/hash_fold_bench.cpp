// orvik-bench-m3u-hash: the content hash of the generated 200,000-entry playlist's decoded text, handed
// over in the batches the hashing thread takes, against the plain FNV-1a loop over the same text.
#include "m3u_source_generator.h"

#include "features/playlist/data/m3u/m3u_stream_primitives.h"
#include "features/playlist/data/m3u/m3u_text_hand_over.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {
constexpr int kGeneratedEntries = 200000;

const QString &playlistText()
{
    static const QString text = [] {
        const QString path = QStringLiteral(ORVIK_BENCH_DATA_DIR "/generated_200k.m3u");
        if (!QFile::exists(path))
            writeGeneratedM3u(path, kGeneratedEntries);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }();
    return text;
}

template<typename Fold>
void foldInBatches(benchmark::State &state, Fold fold)
{
    const QString &text = playlistText();
    for (auto _ : state) {
        for (qsizetype at = 0; at < text.size(); at += M3uTextHandOver::kBatchUnits)
            fold(QStringView(text).sliced(at, std::min(M3uTextHandOver::kBatchUnits, text.size() - at)));
    }
    state.counters["units/s"] =
        benchmark::Counter(double(state.iterations()) * double(text.size()), benchmark::Counter::kIsRate);
}

void incrementalHash(benchmark::State &state)
{
    M3uIncrementalHash hash;
    foldInBatches(state, [&](QStringView batch) { hash.addString(batch); });
    benchmark::DoNotOptimize(hash.digest());
}

void plainLoop(benchmark::State &state)
{
    quint32 hash = 0x811C9DC5u;
    foldInBatches(state, [&](QStringView batch) {
        for (const QChar c : batch)
            hash = (hash ^ c.unicode()) * 0x01000193u;
    });
    benchmark::DoNotOptimize(hash);
}

} // namespace

BENCHMARK(incrementalHash)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(plainLoop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_MAIN();
