/*
 * Keeps, per local profile id, the names of edited fields that still have to reach the backend. An
 * edit is turned into names by fieldsOf and added by remember; when sending, fields reads them
 * back and bodyOf takes the current values from the row, so repeated edits send only the latest
 * value.
 */
#include "features/profile/data/profile_unsent_edits.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"
#include "features/profile/data/profile_edit.h"

namespace {

const QString kName = QStringLiteral("name");
const QString kAvatar = QStringLiteral("avatar");
const QString kPin = QStringLiteral("pin");

QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

ProfileUnsentEdits::ProfileUnsentEdits(PreferencesStore &preferences)
    : m_preferences(preferences)
{
}

QString ProfileUnsentEdits::key(qint64 profileId)
{
    return StorageKeys::profileUnsentEdit(profileId);
}

QStringList ProfileUnsentEdits::fieldsOf(const ProfileEdit &edit)
{
    QStringList fields;
    if (edit.name)
        fields << kName;
    if (edit.avatar)
        fields << kAvatar;
    // Setting and clearing the PIN both become "pin"; which one it was shows in the row, where a
    // cleared PIN is sent as null.
    if (edit.clearPin || edit.pin)
        fields << kPin;
    return fields;
}

QJsonObject ProfileUnsentEdits::bodyOf(const Profile &row, const QStringList &fields)
{
    QJsonObject body;
    if (fields.contains(kName))
        body.insert(kName, row.name);
    if (fields.contains(kAvatar))
        body.insert(kAvatar, orNull(row.avatar));
    if (fields.contains(kPin))
        body.insert(kPin, orNull(row.pin));
    return body;
}

QStringList ProfileUnsentEdits::fields(qint64 profileId) const
{
    QStringList held;
    // Unknown and repeated names in the stored list are dropped, so callers get at most the three
    // known fields.
    for (const QString &field : m_preferences.getStringList(key(profileId)).value_or(QStringList())) {
        if ((field == kName || field == kAvatar || field == kPin) && !held.contains(field))
            held << field;
    }
    return held;
}

void ProfileUnsentEdits::remember(qint64 profileId, const QStringList &fields)
{
    // Merges without repeats: "name" held plus "pin" and "name" gives "name", "pin".
    QStringList held = this->fields(profileId);
    for (const QString &field : fields) {
        if (!held.contains(field))
            held << field;
    }
    if (!held.isEmpty())
        m_preferences.setStringList(key(profileId), held);
}

void ProfileUnsentEdits::forget(qint64 profileId)
{
    m_preferences.remove(key(profileId));
}
