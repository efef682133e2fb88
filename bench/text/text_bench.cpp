// Throughput of the per-row text rules of a source import, over 100k generated channel names, and of the
// log redactor over long lines of every shape a hostile answer quoted in an error can give it: a line of
// 1 MB (a 100 KB run of dashes) is redacted within 50 ms whatever its shape.
#include "channel_name_generator.h"

#include "core/search/search_normalization.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/utils/channel_clean_rules.h"
#include "core/utils/string_cleaner.h"

#include <benchmark/benchmark.h>

#include <array>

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

constexpr qsizetype kLineChars = 1024 * 1024;

// `unit` repeated to `chars` characters, on one line.
QString lineOf(const QString &unit, qsizetype chars = kLineChars)
{
    return QStringLiteral("answer ") + unit.repeated(chars / unit.size());
}

// A base64url text, as a token is written: letters, digits, "-" and "_".
QString base64UrlToken(qsizetype chars)
{
    QByteArray bytes(chars * 3 / 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xff);
    return QStringLiteral("token ") + QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

constexpr int kLineShapes = 10;

const std::array<std::pair<const char *, QString>, kLineShapes> &lineShapes()
{
    static const std::array<std::pair<const char *, QString>, kLineShapes> shapes{{
        {"query password addresses", lineOf(QStringLiteral("http://portal.tv/get.php?password=Zq7 "))},
        {"Xtream path addresses", lineOf(QStringLiteral("http://portal.tv:8080/live/bob/Zq7 "))},
        {"JSON password keys", lineOf(QStringLiteral("{\"password\":\"Zq7\"},"))},
        {"user parts", lineOf(QStringLiteral("http://bob:Zq7@portal.tv "))},
        {"spaced user parts", lineOf(QStringLiteral("bob:Zq7 Zq7@portal.tv "))},
        {"base64url token", base64UrlToken(kLineChars)},
        {"dashed run", lineOf(QStringLiteral("a-"), 100 * 1024)},
        {"schemeless addresses", lineOf(QStringLiteral("portal.tv:8080/live/bob/Zq7/1.ts "))},
        {"bearer headers", lineOf(QStringLiteral("Authorization: Bearer abc.def "))},
        {"local paths", lineOf(QStringLiteral("/home/bob/.config/orvik/a "))},
    }};
    return shapes;
}

void redactLineOfShape(benchmark::State &state)
{
    const QString &line = lineShapes().at(size_t(state.range(0))).second;
    state.SetLabel(lineShapes().at(size_t(state.range(0))).first);
    for (auto _ : state)
        benchmark::DoNotOptimize(SensitiveDataRedactor::redactText(line));
    state.counters["chars/s"] = benchmark::Counter(double(state.iterations()) * double(line.size()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(cleanChannelTitleDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(cleanChannelTitleStoredLists)->Unit(benchmark::kMillisecond);
BENCHMARK(normalizeSearchTextOfNames)->Unit(benchmark::kMillisecond);
BENCHMARK(redactLongLineOfCredentials)->Unit(benchmark::kMillisecond);
BENCHMARK(redactLineOfShape)->DenseRange(0, kLineShapes - 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
