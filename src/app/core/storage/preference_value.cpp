/*
 * Bridges the typed getters and setters of a PreferencesStore and a single QVariant. Reading asks
 * each getter in turn and wraps the first answer; writing picks the setter from the variant's
 * type.
 */
#include "core/storage/preference_value.h"

// A stored false or 0 still counts as an answer, because the optional is tested and not the value
// in it.
std::optional<QVariant> readPreferenceValue(const PreferencesStore &store, const QString &key)
{
    if (const auto value = store.getBool(key))
        return QVariant(*value);
    if (const auto value = store.getInt(key))
        return QVariant::fromValue(*value);
    if (const auto value = store.getDouble(key))
        return QVariant(*value);
    if (const auto value = store.getString(key))
        return QVariant(*value);
    if (const auto value = store.getStringList(key))
        return QVariant(*value);
    return std::nullopt;
}

bool writePreferenceValue(PreferencesStore &store, const QString &key, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        store.setBool(key, value.toBool());
        return true;
    // Both widths go through the 64-bit setter, so an int 5 comes back from readPreferenceValue as
    // a qint64 5.
    case QMetaType::Int:
    case QMetaType::LongLong:
        store.setInt(key, value.toLongLong());
        return true;
    case QMetaType::Double:
        store.setDouble(key, value.toDouble());
        return true;
    case QMetaType::QString:
        store.setString(key, value.toString());
        return true;
    case QMetaType::QStringList:
        store.setStringList(key, value.toStringList());
        return true;
    // An invalid QVariant ends here too, and the store is left untouched.
    default:
        return false;
    }
}
