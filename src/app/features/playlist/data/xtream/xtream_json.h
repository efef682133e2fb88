#pragma once

// Lenient readers of the loosely typed JSON that Xtream portals send: the same field arrives as a number
// in one place and as text in another, so every value goes through these. A value of the wrong kind
// reads as absent.
#include <QString>

#include <simdjson.h>

#include <optional>

namespace XtreamJson {

using Value = simdjson::dom::element;
using Object = simdjson::dom::object;

// A JSON object as the readers see it: a missing or mistyped object reads as an empty one.
class JsonMap {
public:
    JsonMap() = default;
    explicit JsonMap(Object object) : m_object(object) {}
    // The map of a value that is an object, else an empty map.
    static JsonMap of(const std::optional<Value> &value);

    // The member `key`, none when it is missing or null.
    std::optional<Value> field(std::string_view key) const;
    // The first of `keys` that is present; only a missing or null member moves on.
    std::optional<Value> firstPresent(std::initializer_list<std::string_view> keys) const;
    // The first of `keys` that `parseString` reads.
    std::optional<QString> firstString(std::initializer_list<std::string_view> keys) const;
    JsonMap child(std::string_view key) const { return of(field(key)); }
    bool isEmpty() const { return !m_object || m_object->begin() == m_object->end(); }
    const std::optional<Object> &object() const { return m_object; }

private:
    std::optional<Object> m_object;
};

// The value as text: a string as is, a number in decimal, a boolean as true/false, a list or an object
// as compact JSON.
QString textForm(const Value &value);
// Trimmed, repaired text; none when absent or empty.
std::optional<QString> parseString(const std::optional<Value> &value);
// An integer, or a text holding a decimal integer; reals are not integers.
std::optional<qint64> parseInt(const std::optional<Value> &value);
// A real, an integer, or a text holding a number (with a decimal comma accepted).
std::optional<double> parseDouble(const std::optional<Value> &value);

} // namespace XtreamJson
