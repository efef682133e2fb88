// Throughput of the per-row text rules of a source import, over 100k generated channel names, and of the
// log redactor over a long line of credentials, as a hostile answer quoted in an error can make it.
#include "channel_name_generator.h"

#include "core/search/search_normalization.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/utils/channel_clean_rules.h"
#include "core/utils/string_cleaner.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kChannelCount = 100'000;

const QStringList &channelNames()
{
    static const QStringList names = generateChannelNames(kChannelCount);
    return names;
}

void reportTitlesPerSecond(benchmark::State &state)
{
    state.counters["titles/s"] =
        benchmark::Counter(double(state.iterations()) * kChannelCount, benchmark::Counter::kIsRate);
}

void cleanChannelTitleDefaults(benchmark::State &state)
{
    const QStringList &names = channelNames();
    const ChannelCleanRules &rules = ChannelCleanRules::defaults();
    for (auto _ : state) {
        for (const QString &name : names)
            benchmark::DoNotOptimize(StringCleaner::cleanChannelTitle(name, rules));
    }
    reportTitlesPerSecond(state);
}

void cleanChannelTitleStoredLists(benchmark::State &state)
{
    const QStringList &names = channelNames();
    const ChannelCleanRules rules(true, true, true, ChannelCleanRules::parseRuleList(ChannelCleanRules::kDefaultPrefixText),
                                  ChannelCleanRules::parseRuleList(ChannelCleanRules::kDefaultSuffixText));
    for (auto _ : state) {
        for (const QString &name : names)
            benchmark::DoNotOptimize(StringCleaner::cleanChannelTitle(name, rules));
    }
    reportTitlesPerSecond(state);
}

void normalizeSearchTextOfNames(benchmark::State &state)
{
    const QStringList &names = channelNames();
    for (auto _ : state) {
        for (const QString &name : names)
            benchmark::DoNotOptimize(normalizeSearchText(name));
    }
    reportTitlesPerSecond(state);
}

void redactLongLineOfCredentials(benchmark::State &state)
{
    const QString line = QStringLiteral("answer ") + QStringLiteral("password=a&").repeated(50'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(SensitiveDataRedactor::redactText(line));
    state.counters["chars/s"] = benchmark::Counter(double(state.iterations()) * double(line.size()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(cleanChannelTitleDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(cleanChannelTitleStoredLists)->Unit(benchmark::kMillisecond);
BENCHMARK(normalizeSearchTextOfNames)->Unit(benchmark::kMillisecond);
BENCHMARK(redactLongLineOfCredentials)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
