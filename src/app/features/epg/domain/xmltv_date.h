#pragma once

// XMLTV date-times: fourteen digits (year to second) with an optional "+hhmm"/"-hhmm" offset, written
// after a blank or directly after the digits. Without a readable offset the wall time counts as UTC.
#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

// Milliseconds since the epoch, none for a text that is no valid XMLTV date-time.
std::optional<qint64> parseXmltvInstantMs(std::string_view text);
// The same without the shortcut for the common fixed form; both must agree on every text.
std::optional<qint64> parseXmltvInstantMsGenerally(std::string_view text);
// The same instant as a UTC date-time.
std::optional<QDateTime> parseXmltvDate(const QString &text);
