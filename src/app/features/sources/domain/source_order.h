#pragma once

// The order of the other sources on the source manager while it is on screen: the user's arrangement
// wins over the order the sources arrive in, and a move is stored as the full order with the active
// source first.
#include <QList>

#include <optional>

namespace SourceOrder {

// Keeps the ids of `local` that are still incoming, in local order, then appends the new incoming ids.
QList<qint64> syncLocalOrder(const std::optional<QList<qint64>> &local, const QList<qint64> &incoming);
// The ids after moving the one at `from` to `to` (both indexes of the result); none when the move is
// out of range or changes nothing.
std::optional<QList<qint64>> move(const QList<qint64> &ids, int from, int to);
// Where a dragged item lands: the list reports the drop index counting the dragged item still in its
// old place.
int dropTarget(int from, int reportedTo);
// The active source first, then `others`, each id once.
QList<qint64> fullOrder(std::optional<qint64> activeId, const QList<qint64> &others);

} // namespace SourceOrder
