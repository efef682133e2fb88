#pragma once

// How the backend's optional source endpoints read their JSON values: a boolean is true only for the
// JSON true; an integer accepts a number (truncated) or decimal text and defaults to 0.
#include <QJsonValue>
#include <QString>

#include <optional>

namespace BackendJson {

QString textOf(const QJsonValue &value);
// None when missing or not a number.
std::optional<qint64> optionalInteger(const QJsonValue &value);
qint64 integer(const QJsonValue &value);
bool flag(const QJsonValue &value);
// The text form trimmed; none when empty.
std::optional<QString> trimmedText(const QJsonValue &value);

} // namespace BackendJson
