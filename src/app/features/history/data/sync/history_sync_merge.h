#pragma once

// How the entries that the backend sent join the profile's history rows, inside one transaction. Each
// entry is read as the item it names in this device's catalogue, by its id or any of its aliases,
// whatever form of the item the sending device knew it by, so one item stays one row: the entry and
// every local row of the item fold into one row under the item's canonical id, with the latest play's
// position, and the backend is then told to forget the other forms, after the kept entry went up. Of the
// ids known for the item, the one that goes first (EntryIdRule: a TMDB match made elsewhere, or the
// other of two TMDB ids that two matchers gave it) is its id on the account: the row remembers it. An
// entry of the canonical form itself replaces the row when the backend changed it since the row's
// version, else the row stands (and goes up when it holds an edit the backend lacks): only the
// backend's own versions are compared, never a device's clock with the server's. A full snapshot also
// drops the rows that the backend deleted; then the deletions apply. An entry whose fields cannot be
// read is left out on its own, so that one broken entry never holds back the rest of the history.
#include "core/database/tables/playback_progress_table.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

class DbSession;

namespace HistorySyncMerge {

// A received entry's identity as sent: trimmed upper-case type, the id as sent, its normalised form,
// name, and the other forms the sending device knows the item by.
struct RemoteKey {
    QString itemType;
    QString itemId;
    QString normalizedId;
    QString itemName;
    QStringList aliases;
    QString key() const;
    // The forms under which the backend may hold the entry, without blanks or repeats.
    QStringList sentForms() const;
};

// None for an entry without a type or id.
std::optional<RemoteKey> remoteKeyOf(const QJsonObject &entry);
// "<TYPE>::<item id>" of a local row.
QString keyOf(const PlaybackProgressData &row);
// The id the account knows a row by: the one another device gave it, else its own without a login.
QString accountIdOf(const PlaybackProgressData &row);

struct Input {
    qint64 profileId = 0;
    std::vector<QJsonObject> items;
    std::vector<QJsonObject> deleted;
    bool isFullSnapshot = false;
    // Removal keys still waiting for the backend: their items must not come back.
    QSet<QString> pendingRemovals;
    // Keys of local rows that the backend knows besides the received ones (the rows just pushed).
    QSet<QString> alsoKnown;
    // Keys ("<TYPE>::<id>") of items saved or removed here since the pull was asked for: newer than the
    // list, they stay as they are.
    QSet<QString> writtenSince;
    QDateTime now;
};

// A local row whose state the backend lacks: an edit whose push failed, or a row that took the place
// of other forms of its item.
struct UnsentEdit {
    QString itemType;
    QString itemId;
    std::optional<qint64> backendVersion;
};

struct Result {
    bool changed = false;
    qint64 removed = 0;
    int skipped = 0;
    std::vector<UnsentEdit> unsent;
    // Removal keys of forms the backend holds for items now kept under another id.
    QStringList retired;
};

// The rows of the profile that a full snapshot lacks and that no deletion names: what only this
// device has, of the rows that may go to the backend.
std::vector<PlaybackProgressData> localOnlyRows(const std::vector<PlaybackProgressData> &rows, const std::vector<QJsonObject> &items,
                                                const std::vector<QJsonObject> &deleted);

Result merge(DbSession &session, const Input &input);

// Moves the profile's rows whose ids still hold a login (one this device learnt after it saved them) to
// the ids without it; where two rows meet under one id, the one played last stays. Gives how many moved.
qsizetype moveOffLogins(DbSession &session, qint64 profileId);

} // namespace HistorySyncMerge
