#pragma once

// The ids under which one item of the watch history may be stored, read against the catalogue rows of
// the profile: its canonical id (the one form a save writes) and every alias that a save folds into it.
// Runs inside a database job.
#include <QString>
#include <QStringList>

#include <optional>

class DbSession;

namespace HistoryItemAliases {

// Empty for a blank id.
QString canonicalItemId(DbSession &session, const QString &itemId, const QString &itemName, const QString &itemType,
                        qint64 profileId);
// Distinct, non-blank, in the order found; the catalogue is searched for movie and episode aliases.
QStringList candidateItemIds(DbSession &session, const QString &itemId, const QString &itemType, qint64 profileId,
                             const std::optional<QString> &itemName = std::nullopt);

} // namespace HistoryItemAliases
