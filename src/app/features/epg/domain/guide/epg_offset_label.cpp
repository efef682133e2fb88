/*
 * Formats a guide offset in minutes as short signed text and lists the offsets that can be chosen.
 */
#include "features/epg/domain/guide/epg_offset_label.h"

#include <algorithm>
#include <cstdlib>

QString formatEpgOffsetValue(int minutes)
{
    if (minutes == 0)
        return QStringLiteral("0 min");
    const QString sign = minutes < 0 ? QStringLiteral("-") : QStringLiteral("+");
    // The sign is taken off first so that hours and rest are both positive: -90 splits into 1 and
    // 30 and reads "-1h30".
    const int magnitude = std::abs(minutes);
    const int hours = magnitude / 60;
    const int rest = magnitude % 60;
    if (hours == 0)
        return sign + QString::number(magnitude) + QStringLiteral(" min");
    if (rest == 0)
        return sign + QString::number(hours) + QStringLiteral("h");
    // The rest is padded to two digits, so 65 reads "+1h05" and not "+1h5".
    return sign + QString::number(hours) + QStringLiteral("h") + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

QString epgOffsetChipLabel(const AppLocalizations &texts, int minutes)
{
    return minutes == 0 ? texts.guideOffsetChipAuto() : texts.guideOffsetChip(formatEpgOffsetValue(minutes));
}

QList<int> EpgOffsetChoices::around(int current)
{
    QList<int> choices;
    for (int value = -kLimit; value <= kLimit; value += kStep)
        choices.append(value);
    // A current value of 50 is sorted in between 45 and 60; one already on the grid is not added
    // twice.
    if (!choices.contains(current)) {
        choices.append(current);
        std::sort(choices.begin(), choices.end());
    }
    return choices;
}
