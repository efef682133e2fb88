#pragma once

// The favourite writes that the backend has not taken yet, kept in the preferences as two ordered sets
// of "<TYPE>::<item id>": the adds and the removals. Queuing an add cancels a pending removal of the
// same entry and the other way round, so the last change of an item is what goes out. A profile not
// linked to the account yet keeps its writes apart until the link is made; adds the backend refused
// are counted, so that one is not sent again for ever.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class PreferencesStore;

class FavoritesOutbox {
public:
    // Refusals after which an add is no longer sent; it stays queued, so its row is not taken for one
    // the account dropped.
    static constexpr int kMaxAddRefusals = 3;

    struct Writes {
        QStringList adds;
        QStringList removals;
        // One entry per refusal of an add still queued.
        QStringList refusedAdds;

        int refusalsOf(const QString &entry) const { return int(refusedAdds.count(entry)); }
    };
    struct Change {
        QStringList adds;
        QStringList removals;
        QStringList sentAdds;
        QStringList sentRemovals;
        // Adds the backend refused once more.
        QStringList refusedAdds;
    };

    explicit FavoritesOutbox(PreferencesStore &preferences);

    // Applies the change and answers the writes now pending; a list that is left empty loses its key.
    // A change of an entry (added again, removed, sent) forgets its refusals.
    Writes update(const QString &backendProfileId, const Change &change = {});
    // The same for a local profile without a backend profile.
    Writes updateUnlinked(qint64 localProfileId, const Change &change = {});
    // The link is made: the writes kept for the local profile join those of its backend profile.
    void link(qint64 localProfileId, const QString &backendProfileId);

    static QString entryOf(const QString &itemType, const QString &itemId);
    // The type and item id of an entry; none when "::" does not follow at least one character.
    static std::optional<std::pair<QString, QString>> split(const QString &entry);

private:
    struct Keys {
        QString adds;
        QString removals;
        // Empty where refusals are not counted.
        QString refusals;
    };
    Writes apply(const Keys &keys, const Change &change);

    PreferencesStore &m_preferences;
};
