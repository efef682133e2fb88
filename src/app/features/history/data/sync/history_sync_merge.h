#pragma once

// How the entries that the backend sent join the profile's history rows, inside one transaction: each
// entry is found under its key or any of its candidate ids, inserted when new and written over the row
// when the backend's state is newer; a full snapshot also drops the rows that the backend deleted; then
// the deletions apply. An entry whose fields cannot be read is left out on its own, so that one broken
// entry never holds back the rest of the history.
#include "core/database/tables/playback_progress_table.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

class DbSession;

namespace HistorySyncMerge {

// A received entry's identity: trimmed upper-case type, the id as sent, its stable form and name.
struct RemoteKey {
    QString itemType;
    QString itemId;
    QString canonicalId;
    QString itemName;
    QString key() const;
    // The ids under which a local row of the same item may stand, without blanks or repeats.
    QStringList candidateIds() const;
};

// None for an entry without a type or id.
std::optional<RemoteKey> remoteKeyOf(const QJsonObject &entry);
// "<TYPE>::<item id>" of a local row.
QString keyOf(const PlaybackProgressData &row);

struct Input {
    qint64 profileId = 0;
    std::vector<QJsonObject> items;
    std::vector<QJsonObject> deleted;
    bool isFullSnapshot = false;
    // Removal keys still waiting for the backend: their items must not come back.
    QSet<QString> pendingRemovals;
    // Keys of local rows that the backend knows besides the received ones (the rows just pushed).
    QSet<QString> alsoKnown;
    QDateTime now;
};

// A local row that holds an edit the backend lacks though it has the row's version: its push failed.
struct UnsentEdit {
    QString itemType;
    QString itemId;
    qint64 backendVersion = 1;
};

struct Result {
    bool changed = false;
    qint64 removed = 0;
    int skipped = 0;
    std::vector<UnsentEdit> unsent;
};

// The rows of the profile that a full snapshot lacks and that no deletion names: what only this
// device has.
std::vector<PlaybackProgressData> localOnlyRows(const std::vector<PlaybackProgressData> &rows, const std::vector<QJsonObject> &items,
                                                const std::vector<QJsonObject> &deleted);

Result merge(DbSession &session, const Input &input);

} // namespace HistorySyncMerge
