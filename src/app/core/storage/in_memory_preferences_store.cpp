/*
 * Stores each preference as a JSON object holding a type tag and a value. Setters go through one
 * write path that replaces the entry and then reports the change; typed getters go through one
 * lookup that checks the tag, and then check the JSON value themselves. A mismatch at either step
 * reads as absent, without altering the entry.
 */
#include "core/storage/in_memory_preferences_store.h"

#include <QJsonArray>

namespace {
// These words are part of the stored entries: with a changed tag, entries written earlier would
// read as absent.
constexpr QLatin1StringView kTypeField("type");
constexpr QLatin1StringView kValueField("value");
constexpr QLatin1StringView kBool("bool");
constexpr QLatin1StringView kInt("int");
constexpr QLatin1StringView kDouble("double");
constexpr QLatin1StringView kString("string");
constexpr QLatin1StringView kStringList("stringList");
} // namespace

std::optional<QJsonValue> InMemoryPreferencesStore::valueOfType(const QString &key, QLatin1StringView type) const
{
    // A missing key or an entry that is no object becomes an empty object here, which then fails
    // the tag check.
    const QJsonObject entry = m_entries.value(key).toObject();
    if (entry.value(kTypeField).toString() != type || !entry.contains(kValueField))
        return std::nullopt;
    return entry.value(kValueField);
}

void InMemoryPreferencesStore::put(const QString &key, QLatin1StringView type, const QJsonValue &value)
{
    // Replaces the entry whatever its type was: after setInt and then setString on one key, getInt
    // finds nothing.
    m_entries.insert(key, QJsonObject{{kTypeField, type}, {kValueField, value}});
    // Runs after the insert, so an override sees the new entry; it also runs when the value is the
    // same as before.
    changed();
}

std::optional<QString> InMemoryPreferencesStore::getString(const QString &key) const
{
    const auto value = valueOfType(key, kString);
    if (!value || !value->isString())
        return std::nullopt;
    return value->toString();
}

std::optional<bool> InMemoryPreferencesStore::getBool(const QString &key) const
{
    const auto value = valueOfType(key, kBool);
    if (!value || !value->isBool())
        return std::nullopt;
    return value->toBool();
}

std::optional<qint64> InMemoryPreferencesStore::getInt(const QString &key) const
{
    const auto value = valueOfType(key, kInt);
    // A whole number keeps its integer form through JSON; anything else under "int" was edited by hand.
    if (!value || value->toVariant().typeId() != QMetaType::LongLong)
        return std::nullopt;
    return value->toInteger();
}

std::optional<double> InMemoryPreferencesStore::getDouble(const QString &key) const
{
    const auto value = valueOfType(key, kDouble);
    // Whole numbers pass isDouble too, so a 2.0 that comes back from JSON text as 2 is still read.
    if (!value || !value->isDouble())
        return std::nullopt;
    return value->toDouble();
}

std::optional<QStringList> InMemoryPreferencesStore::getStringList(const QString &key) const
{
    const auto value = valueOfType(key, kStringList);
    if (!value || !value->isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : value->toArray()) {
        // One item that is not a string rejects the whole list, so callers never get a shortened
        // one.
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

void InMemoryPreferencesStore::setString(const QString &key, const QString &value)
{
    put(key, kString, value);
}

void InMemoryPreferencesStore::setBool(const QString &key, bool value)
{
    put(key, kBool, value);
}

void InMemoryPreferencesStore::setInt(const QString &key, qint64 value)
{
    put(key, kInt, value);
}

void InMemoryPreferencesStore::setDouble(const QString &key, double value)
{
    put(key, kDouble, value);
}

void InMemoryPreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    put(key, kStringList, QJsonArray::fromStringList(value));
}

bool InMemoryPreferencesStore::containsKey(const QString &key) const
{
    // Looks at the key alone, so it can be true where every typed getter returns nothing.
    return m_entries.contains(key);
}

void InMemoryPreferencesStore::remove(const QString &key)
{
    // Removing an absent key must not report a change.
    if (!m_entries.contains(key))
        return;
    m_entries.remove(key);
    changed();
}

QStringList InMemoryPreferencesStore::keys() const
{
    return m_entries.keys();
}
