/*
 * Derives a quality label from a channel name, and clock text, minutes left and progress from
 * programme times. Minutes and progress are measured against the clock passed in.
 */
#include "features/tv/domain/live_epg_format.h"

#include <algorithm>
#include <array>

namespace {

// The order sets the priority, not the position in the name: "Sport HD 4K" gives "4K".
constexpr std::array<QLatin1StringView, 7> kQualityTokens = {QLatin1StringView("8K"),   QLatin1StringView("4K"),
                                                             QLatin1StringView("UHD"),  QLatin1StringView("FHD"),
                                                             QLatin1StringView("HEVC"), QLatin1StringView("HD"),
                                                             QLatin1StringView("SD")};

// Plain capitals and digits are enough because the name is upper-cased before the search.
bool isTokenCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The search goes on after a hit inside a word: in "NOVAHD HD" the one at 4 follows an A and is
// passed over, the one at 7 counts.
bool containsSeparateToken(const QString &text, QLatin1StringView token)
{
    for (qsizetype at = text.indexOf(token); at >= 0; at = text.indexOf(token, at + 1)) {
        const qsizetype end = at + token.size();
        if ((at == 0 || !isTokenCharacter(text[at - 1])) && (end == text.size() || !isTokenCharacter(text[end])))
            return true;
    }
    return false;
}

} // namespace

QString LiveEpgFormat::qualityLabel(const QString &channelName)
{
    const QString upper = channelName.toUpper();
    for (const QLatin1StringView token : kQualityTokens) {
        if (containsSeparateToken(upper, token))
            return token.toString();
    }
    return QString();
}

QString LiveEpgFormat::clockTime(const QDateTime &at)
{
    return at.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString LiveEpgFormat::timeRange(const QDateTime &start, const QDateTime &end)
{
    return clockTime(start) + QStringLiteral(" - ") + clockTime(end);
}

int LiveEpgFormat::minutesRemaining(const QDateTime &end, const Clock &clock)
{
    const qint64 seconds = clock.now().secsTo(end);
    // Seconds are cut down to whole minutes: 119 gives 1, 59 gives 0.
    return seconds > 0 ? static_cast<int>(seconds / 60) : 0;
}

double LiveEpgFormat::progressFraction(const QDateTime &start, const QDateTime &end, const Clock &clock)
{
    const qint64 total = start.secsTo(end);
    // Also keeps a zero length out of the division and catches an end before the start.
    if (total < 1)
        return 0;
    const qint64 elapsed = start.secsTo(clock.now());
    // 900 of 3600 seconds give 0.25; the clamp covers times before the start and after the end.
    return std::clamp(static_cast<double>(elapsed) / static_cast<double>(total), 0.0, 1.0);
}
