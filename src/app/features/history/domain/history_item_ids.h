#pragma once

// The id forms under which the watch history stores an item: "tmdb:", "url:", "src:", "tvg:" and
// "name:" followed by a value, or a bare row id, URL or other text; and the removal key ("<TYPE>::<id>")
// under which a deleted row waits for the backend to forget it.
#include <QString>
#include <QStringList>

#include <optional>

namespace HistoryItemIds {

// Trimmed and upper-cased: "MOVIE", "EPISODE", "SERIES" or "CHANNEL".
QString normalizeItemType(const QString &itemType);
bool hasKnownPrefix(const QString &itemId);
// The value after a known prefix; any other text unchanged.
QString stripPrefix(const QString &itemId);
// A scheme ("letter, then letters, digits, '+', '.' or '-'") followed by "://".
bool looksLikeUrl(const QString &text);
// The id form a backend row or an older save uses for the item, made stable where its type allows.
QString normalizeRemoteItemId(const QString &itemType, const QString &itemId);
// A TMDB id in decimal, or none for blanks, placeholders, IMDb ids and text that holds none.
std::optional<QString> normalizeTmdbId(const std::optional<QString> &text);
QString removalOf(const QString &itemType, const QString &itemId);
// Whether the id may go to the backend: a bare number is a row id of this device and means another
// item, or nothing, elsewhere.
bool travels(const QString &itemId);
// How surely the form names one item on every device: a TMDB or guide id, then an address, a source's
// id, a title; a bare form least.
int strength(const QString &itemId);
// Of two forms of one item, whether the account keeps `itemId` rather than `other` (EntryIdRule).
bool goesBefore(const QString &itemId, const QString &other);
// The forms of an item that travel beside the id the account knows it by, so that a device that knows it
// by another finds it: prefixed, without a login, never a row id; at most kMaxAliases.
constexpr qsizetype kMaxAliases = 16;
QStringList aliasesOf(const QStringList &forms, const QString &accountId);

} // namespace HistoryItemIds
