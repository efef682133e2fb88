#pragma once

// The ids under which one item of the watch history may be stored, read against the catalogue rows of
// the profile: its canonical id (the one form a save writes and the backend knows it by) and every
// other form under which older saves, older devices or the backend stored it; a film's forms hold
// those of its other versions (one TMDB id in several sources). A bare number is only
// ever a local row id, never a TMDB id, and a title stands for an item only where no other row of the
// profile carries it, so the forms of one item never name another. Runs inside a database job.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class DbSession;

// The same read through one session for many ids, as a sync's merge makes them.
class HistoryCatalog {
public:
    // With `manyLookups`, addresses are found through an index of the profile's addresses built once.
    HistoryCatalog(DbSession &session, qint64 profileId, bool manyLookups = false);
    ~HistoryCatalog();

    struct Identity {
        QString canonicalId;
        QStringList candidateIds;
        // The id named an item of the profile's catalogue.
        bool catalogued = false;
    };
    Identity identify(const QString &itemId, const QString &itemType, const std::optional<QString> &itemName = std::nullopt);
    // Empty for a blank id.
    QString canonicalItemId(const QString &itemId, const QString &itemName, const QString &itemType);
    // The id itself, its canonical id and the item's other forms: distinct, non-blank, in the order found.
    QStringList candidateItemIds(const QString &itemId, const QString &itemType, const std::optional<QString> &itemName = std::nullopt);
    // The canonical id of an id that the backend sent; none for a bare number, which can only be some
    // device's local row id.
    std::optional<QString> canonicalRemoteItemId(const QString &itemType, const QString &itemId, const QString &itemName);
    // What an id that the backend sent names here; none for a bare number.
    std::optional<Identity> remoteIdentity(const QString &itemType, const QString &itemId, const QString &itemName);

    class Rows;

private:
    std::unique_ptr<Rows> m_rows;
};

namespace HistoryItemAliases {

// One id of a save, a read or a removal: what HistoryCatalog gives.
QString canonicalItemId(DbSession &session, const QString &itemId, const QString &itemName, const QString &itemType,
                        qint64 profileId);
QStringList candidateItemIds(DbSession &session, const QString &itemId, const QString &itemType, qint64 profileId,
                             const std::optional<QString> &itemName = std::nullopt);

} // namespace HistoryItemAliases
