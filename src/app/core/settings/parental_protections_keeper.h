#pragma once

// A profile's locks, its dedicated parental PIN and its counts of wrong PIN tries are this device's:
// a sign-out keeps them, filed under the account and the profile's backend id, and the next sign-in of
// that account gives them back to the profile of that backend id, whatever local id it gets then.
// Another account signing in here never finds them; only deleting the account removes them.
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

class PreferencesStore;
class SecureStore;

class ParentalProtectionsKeeper {
public:
    struct LinkedProfile {
        qint64 localId = 0;
        QString backendId;
    };

    ParentalProtectionsKeeper(PreferencesStore &preferences, SecureStore &secureStore);

    // Moves the protections of `profiles` out of their local keys, to be given back by `restore`.
    QCoro::Task<> keep(QString accountId, QList<LinkedProfile> profiles);
    // Gives each of `profiles` what was kept for its backend id; true when any was. A lock on here
    // stays on, and a PIN or a count of tries set here since stays as it is.
    QCoro::Task<bool> restore(QString accountId, QList<LinkedProfile> profiles);
    QCoro::Task<> forget(QString accountId);

private:
    PreferencesStore &m_preferences;
    SecureStore &m_secureStore;
};
