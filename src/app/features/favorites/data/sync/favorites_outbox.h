#pragma once

// The favourite writes of a backend profile that the backend has not taken yet, kept in the preferences
// as two ordered sets of "<TYPE>::<item id>": the adds and the removals. Queuing an add cancels a pending
// removal of the same entry and the other way round, so the last change of an item is what goes out.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class PreferencesStore;

class FavoritesOutbox {
public:
    struct Writes {
        QStringList adds;
        QStringList removals;
    };
    struct Change {
        QStringList adds;
        QStringList removals;
        QStringList sentAdds;
        QStringList sentRemovals;
    };

    explicit FavoritesOutbox(PreferencesStore &preferences);

    // Applies the change and answers the writes now pending; a list that is left empty loses its key.
    Writes update(const QString &backendProfileId, const Change &change = {});

    static QString entryOf(const QString &itemType, const QString &itemId);
    // The type and item id of an entry; none when "::" does not follow at least one character.
    static std::optional<std::pair<QString, QString>> split(const QString &entry);

private:
    PreferencesStore &m_preferences;
};
