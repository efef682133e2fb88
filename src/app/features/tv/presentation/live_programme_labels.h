#pragma once

// What the channel rows and the guide banner show of a channel's programme now and next, as maps the
// views bind to. Progress and minutes left are taken at the moment of the call.
#include "core/utils/clock.h"
#include "features/epg/domain/epg_guide_queries_types.h"

#include <QVariantMap>

#include <optional>

class AppLocalizations;

class LiveProgrammeLabels {
public:
    LiveProgrammeLabels() = delete;

    // hasNow, nowTitle, nowRange, nowProgress, nowMinutesLeft, hasNext, nextTitle, nextRange.
    static QVariantMap row(const std::optional<NowNextPair> &pair, const AppLocalizations &texts, const Clock &clock);
    // The row's keys and nowMeta ("category  ·  range  ·  running time", parts without text left out),
    // nowDescription, nowStart, nowEnd; nextHeader ("range · running time"), nextDescription.
    static QVariantMap banner(const std::optional<NowNextPair> &pair, const AppLocalizations &texts, const Clock &clock);
};
