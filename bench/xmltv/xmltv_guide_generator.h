#pragma once

// Writes an XMLTV guide shaped like the large guides of real providers: channel declarations with icons,
// then per channel a day after day of programmes with titles, descriptions, categories, icons and
// episode numbers, French text with accents. Written as it goes, so a guide of any size costs no memory.
#include <QDateTime>
#include <QString>
#include <QStringList>

struct GeneratedGuide {
    qint64 programmes = 0;
    qint64 bytes = 0;
    // The guide's channel ids, in order.
    QStringList channelIds;
};

// The odd parts a guide may carry, each of the given length in bytes (none at 0).
struct GuideOddities {
    qint64 commentBeforeRoot = 0;
    qint64 rootAttribute = 0;
    // The description of the first programme.
    qint64 description = 0;
};

// `programmes` programmes spread over `channels` channels, half an hour each from `start`.
GeneratedGuide writeGeneratedXmltv(const QString &path, int channels, qint64 programmes, const QDateTime &start,
                                   const GuideOddities &oddities = {});
