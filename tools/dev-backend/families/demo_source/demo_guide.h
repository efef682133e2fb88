#pragma once

// The programme guide of the demo source: an XMLTV document for its live channels, made when the
// backend starts and covering the local day of the start and the day after, so the player's guide shows
// real programmes (at "/demo/guide.xml", named in the playlist's header).
#include "families/demo_source/demo_catalogue.h"

#include <QDateTime>
#include <QString>

namespace DemoGuide {

// The guide channel id of a live item, as the playlist's "tvg-id" gives it ("demo1.orvik").
QString channelId(int itemNumber);
// The guide for the day of `generatedAt` (local time) and the next day.
QString xmltv(const QDateTime &generatedAt);

} // namespace DemoGuide
