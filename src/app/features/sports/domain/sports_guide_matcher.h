#pragma once

// Which of the user's live channels show each event, from guide programmes that name the event at
// the right time and from channels whose own name carries the event. A pure function of its message,
// run off the UI thread.
#include "features/sports/domain/sports_channel_records.h"

#include <QDate>
#include <QString>

#include <optional>

inline constexpr int kGuideMatchesPerEvent = 32;

// Kinds `guide` and `eventChannel` only; events without a match are left out.
SportsMatchesByEvent matchSportsChannels(const SportsMatchInput &input);

// The calendar day written in a channel name ("2025-09-21", "21.09.2025", "21/09 21:00"). A day
// written without a year is read in the year that puts it nearest `eventDay`.
std::optional<QDate> sportsDayInChannelName(const QString &name, const QDate &eventDay);
