#pragma once

// The stable ids under which a favourite is stored ("tvg:", "url:", "tmdb:" or "name:" and a value,
// derived from the catalogue row), and the set of ids under which the same item may have been stored
// before, which removals and membership tests look for. Runs inside a database job.
#include <QString>
#include <QStringList>

#include <optional>

class DbSession;

namespace FavoriteItemIds {

bool hasKnownPrefix(const QString &itemId);
QString stripPrefix(const QString &itemId);
// Begins with "http://" or "https://".
bool looksLikeUrl(const QString &text);

// A ready id kept, a bare URL or text made stable by type, a row id read from the type's table; none
// for a row id whose row is missing or an unknown type.
std::optional<QString> stableIdFromLocal(DbSession &session, const QString &itemId, const QString &itemType);
// The one stable id that the profile's rows of the type named `itemName` (trimmed) give; none when
// there is no such row or the rows disagree.
std::optional<QString> stableIdFromName(DbSession &session, const QString &itemType, const QString &itemName, qint64 profileId);
// An id received from the backend in the form it is stored under: trimmed, prefixed by type, a bare
// address made "url:" without credentials; a row id stays as it is.
QString normalizeRemoteItemId(const QString &itemType, const QString &itemId);
// Every id the item may be stored under, none with a portal login; title forms only while the title
// names one item of the profile.
QStringList removalCandidateIds(DbSession &session, const QString &itemId, const QString &itemType, qint64 profileId);
// The logo of a channel, the first poster, logo or backdrop of a movie or series; only for a row id.
std::optional<QString> imageUrlFromLocal(DbSession &session, const QString &itemId, const QString &itemType);
// Ids that an older save of the same item may carry, without `stableId`. Title forms count only while
// the title names one item of the profile.
QStringList duplicateIds(DbSession &session, const QString &itemId, const QString &itemName, const QString &itemType,
                         const QString &stableId, qint64 profileId);

} // namespace FavoriteItemIds
