#pragma once

// The value rules of the summary and race-weekend answers, stricter than the schedule's: a text is a
// trimmed non-blank text (numbers are not texts), an integer is a number rounded half away from zero,
// a date is ISO-8601 (local when it has no zone) taken to UTC, a list drops the elements it cannot read.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace SportsStrictValues {

std::optional<QString> text(const QJsonValue &value);
std::optional<int> integer(const QJsonValue &value);
std::optional<QDateTime> date(const QJsonValue &value);

template<typename Element, typename Reader>
QList<Element> list(const QJsonValue &value, Reader read)
{
    QList<Element> elements;
    for (const QJsonValue &item : value.toArray()) {
        if (std::optional<Element> element = read(item))
            elements.append(std::move(*element));
    }
    return elements;
}

} // namespace SportsStrictValues
