/*
 * Builds the maps in two layers: row() fills the short labels, and banner() starts from that
 * result and adds the longer texts. hasNow and hasNext are present in each map, while the other
 * keys exist only when their programme does, so a view has to test the flag before it reads them.
 * Progress and minutes left are fixed values in the map, so the caller must build a new one as
 * time passes.
 */
#include "features/tv/presentation/live_programme_labels.h"

#include "features/tv/domain/live_epg_format.h"
#include "l10n/app_localizations.h"
#include "shared/utils/display_formatters.h"

namespace {

// Takes the length from the guide times: 20:00 to 21:30 gives 5,400,000 ms. When the formatter
// returns nothing, the callers leave this part out.
std::optional<QString> runningTime(const Program &programme, const AppLocalizations &texts)
{
    return formatRunningTime(texts, std::chrono::milliseconds(programme.start.msecsTo(programme.end)));
}

} // namespace

QVariantMap LiveProgrammeLabels::row(const std::optional<NowNextPair> &pair, const AppLocalizations &texts, const Clock &clock)
{
    QVariantMap labels{{QStringLiteral("hasNow"), false}, {QStringLiteral("hasNext"), false}};
    if (!pair)
        return labels;
    // Now and next are tested apart, as a pair can hold either one without the other.
    if (const std::optional<Program> &now = pair->now) {
        labels.insert(QStringLiteral("hasNow"), true);
        labels.insert(QStringLiteral("nowTitle"), now->title);
        labels.insert(QStringLiteral("nowRange"), LiveEpgFormat::timeRange(now->start, now->end));
        labels.insert(QStringLiteral("nowProgress"), LiveEpgFormat::progressFraction(now->start, now->end, clock));
        labels.insert(QStringLiteral("nowMinutesLeft"), texts.liveMinutesLeft(LiveEpgFormat::minutesRemaining(now->end, clock)));
    }
    if (const std::optional<Program> &next = pair->next) {
        labels.insert(QStringLiteral("hasNext"), true);
        labels.insert(QStringLiteral("nextTitle"), next->title);
        labels.insert(QStringLiteral("nextRange"), LiveEpgFormat::timeRange(next->start, next->end));
    }
    return labels;
}

QVariantMap LiveProgrammeLabels::banner(const std::optional<NowNextPair> &pair, const AppLocalizations &texts, const Clock &clock)
{
    QVariantMap labels = row(pair, texts, clock);
    if (!pair)
        return labels;
    if (const std::optional<Program> &now = pair->now) {
        // Parts are collected first and joined at the end, so a missing one leaves no stray
        // separator: without a category, a programme with a running time gets two parts and one
        // separator.
        QStringList meta;
        if (!now->category.trimmed().isEmpty())
            meta.append(now->category.trimmed());
        meta.append(LiveEpgFormat::timeRange(now->start, now->end));
        if (const std::optional<QString> length = runningTime(*now, texts))
            meta.append(*length);
        labels.insert(QStringLiteral("nowMeta"), meta.join(QStringLiteral("  ·  ")));
        // Inserted even when blank, so the key is there for every current programme and an empty
        // text means no description.
        labels.insert(QStringLiteral("nowDescription"), now->description.trimmed());
        labels.insert(QStringLiteral("nowStart"), LiveEpgFormat::clockTime(now->start));
        labels.insert(QStringLiteral("nowEnd"), LiveEpgFormat::clockTime(now->end));
    }
    if (const std::optional<Program> &next = pair->next) {
        // The range is the fixed first part; the separator appears only when a running time
        // follows it.
        QStringList header{LiveEpgFormat::timeRange(next->start, next->end)};
        if (const std::optional<QString> length = runningTime(*next, texts))
            header.append(*length);
        labels.insert(QStringLiteral("nextHeader"), header.join(QStringLiteral(" · ")));
        labels.insert(QStringLiteral("nextDescription"), next->description.trimmed());
    }
    return labels;
}
