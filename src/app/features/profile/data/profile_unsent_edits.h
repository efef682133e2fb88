#pragma once

// Local profiles whose last edits the backend has not received, under "profiles_unsent_edit_<local id>":
// the names of the edited fields ("name", "avatar", "pin"), never their values, which stay in the row.
// No key at all once everything is sent.
#include "core/database/tables/profiles_table.h"

#include <QJsonObject>
#include <QStringList>

class PreferencesStore;
struct ProfileEdit;

class ProfileUnsentEdits {
public:
    explicit ProfileUnsentEdits(PreferencesStore &preferences);

    static QString key(qint64 profileId);
    static QStringList fieldsOf(const ProfileEdit &edit);
    // The fields' values as the row holds them, in the form the backend's update takes.
    static QJsonObject bodyOf(const Profile &row, const QStringList &fields);

    QStringList fields(qint64 profileId) const;
    // Adds to the fields already held.
    void remember(qint64 profileId, const QStringList &fields);
    void forget(qint64 profileId);

private:
    PreferencesStore &m_preferences;
};
