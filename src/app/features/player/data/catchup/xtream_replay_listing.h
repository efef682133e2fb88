#pragma once

// Readers of an Xtream portal's catch-up answers: which live streams it archives (and for how long),
// its catch-up programme listing of one channel, and its time zone. Pure, apart from reading the clock.
#include "core/models/channel.h"
#include "core/models/program.h"
#include "core/utils/clock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>

#include <optional>

struct XtreamStreamCapability {
    // True or false when the portal says whether it archives the stream; none when it does not say.
    std::optional<bool> advertised;
    // The archive length, 1 to CatchupUtils::kMaxArchiveDays, or none.
    std::optional<qint64> days;
    // The stream's own catch-up address template, or none.
    std::optional<QString> catchupTemplate;

    bool operator==(const XtreamStreamCapability &) const = default;
};

using XtreamStreamCapabilities = QHash<qint64, XtreamStreamCapability>;

namespace XtreamReplayListing {

// A JSON boolean reads as 1 or 0; a missing or null value as none; anything else as the whole decimal
// number its text holds, so a number written with a decimal point reads as none.
std::optional<qint64> readInteger(const QJsonValue &value);

// From the live-streams answer; throws FormatException "Invalid archive announcements" when it is not a
// list. A later entry of the same stream replaces an earlier one.
XtreamStreamCapabilities parseCapabilities(const QJsonValue &answer);

// `server_info.timezone` of the account answer as text (trimmed, and none when empty, if `trim`).
std::optional<QString> timeZoneOf(const QJsonValue &accountAnswer, bool trim);

// The replayable programmes of a listing, newest start first, moved by the channel's guide offset.
QList<Program> parsePrograms(const QJsonArray &entries, const Channel &channel, int offsetMinutes,
                             const std::optional<QString> &zone, const Clock &clock = Clock::system());

} // namespace XtreamReplayListing
