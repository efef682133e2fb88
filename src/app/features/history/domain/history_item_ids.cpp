/*
 * Gives each history item an id in one of five prefixed forms and ranks or filters those forms for
 * exchange with the backend. A raw id enters through normalizeRemoteItemId, which picks the prefix
 * from the text itself first and from the item type second. The helpers for removal keys, travel,
 * aliases and strength then work on the resulting text, and most of them compare prefixes exactly
 * as written, in lower case. Nothing here keeps state between calls except the compiled patterns.
 */
#include "features/history/domain/history_item_ids.h"

#include "core/utils/credential_free_address.h"
#include "core/utils/integer_text.h"
#include "domain/catalog/catalog_keys.h"
#include "features/history/domain/entry_id_rule.h"
#include "shared/utils/prefixed_ids.h"

#include <QRegularExpression>

#include <array>

namespace HistoryItemIds {

namespace {

constexpr std::array<QStringView, 5> kKnownPrefixes{u"tvg:", u"url:", u"tmdb:", u"name:", u"src:"};

bool isMovieOrSeries(const QString &type)
{
    return type == u"MOVIE" || type == u"SERIES";
}

} // namespace

QString normalizeItemType(const QString &itemType)
{
    return itemType.trimmed().toUpper();
}

bool hasKnownPrefix(const QString &itemId)
{
    return PrefixedIds::hasPrefix(itemId, kKnownPrefixes);
}

QString stripPrefix(const QString &itemId)
{
    return PrefixedIds::stripPrefix(itemId, kKnownPrefixes);
}

bool looksLikeUrl(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(text).hasMatch();
}

// The first matching rule wins. A CHANNEL id "news.one" fits the guide pattern and becomes
// "tvg:news.one", while "News One" has a space and becomes "name:News One". Blank input returns as
// empty text, without a prefix.
QString normalizeRemoteItemId(const QString &itemType, const QString &itemId)
{
    const QString type = normalizeItemType(itemType);
    const QString id = itemId.trimmed();
    if (id.isEmpty())
        return id;
    // Tested before the type rules, so an id that was already normalized does not gain a second
    // prefix such as "name:url:".
    if (hasKnownPrefix(id))
        return CredentialFreeAddress::ofItemId(id);
    if (looksLikeUrl(id))
        return QStringLiteral("url:") + CredentialFreeAddress::of(id);
    if (isMovieOrSeries(type)) {
        if (const std::optional<QString> tmdb = normalizeTmdbId(id))
            return QStringLiteral("tmdb:") + *tmdb;
        return QStringLiteral("name:") + id;
    }
    if (type == u"CHANNEL") {
        static const QRegularExpression guideId(QStringLiteral("^[A-Za-z0-9_.-]+$"));
        return (guideId.match(id).hasMatch() ? QStringLiteral("tvg:") : QStringLiteral("name:")) + id;
    }
    // Other types, EPISODE for example, keep their trimmed text bare.
    return id;
}

std::optional<QString> normalizeTmdbId(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // A hexadecimal whole number reads as one; the lenient reading of the catalogue handles the rest.
    const QString trimmed = text->trimmed();
    // Zero, a negative or an unreadable number falls through to the catalogue's reading below.
    if (trimmed.startsWith(u"0x") || trimmed.startsWith(u"+0x")) {
        const std::optional<qint64> number = readIntegerText(trimmed);
        if (number && *number > 0)
            return QString::number(*number);
    }
    return CatalogKeys::normalizeTmdbId(trimmed);
}

// The type is normalized but the id is taken as it is: " movie" with "tmdb:603" gives
// "MOVIE::tmdb:603".
QString removalOf(const QString &itemType, const QString &itemId)
{
    return normalizeItemType(itemType) + QStringLiteral("::") + itemId;
}

bool travels(const QString &itemId)
{
    return !itemId.trimmed().isEmpty() && !readIntegerText(itemId).has_value();
}

QStringList aliasesOf(const QStringList &forms, const QString &accountId)
{
    QStringList aliases;
    // A form that changes when its login is taken out is dropped, not rewritten. Past the limit
    // the earlier forms win, so the caller's order matters.
    for (const QString &form : forms)
        if (form != accountId && hasKnownPrefix(form) && travels(form) && CredentialFreeAddress::ofItemId(form) == form
            && !aliases.contains(form) && aliases.size() < kMaxAliases)
            aliases.append(form);
    return aliases;
}

int strength(const QString &itemId)
{
    if (itemId.startsWith(u"tmdb:") || itemId.startsWith(u"tvg:"))
        return 3;
    if (itemId.startsWith(u"url:"))
        return 2;
    if (itemId.startsWith(u"src:"))
        return 1;
    // A bare form gets -1 so that it ranks below even a title.
    return itemId.startsWith(u"name:") ? 0 : -1;
}

bool goesBefore(const QString &itemId, const QString &other)
{
    return EntryIdRule::goesBefore(itemId, strength(itemId), other, strength(other));
}

} // namespace HistoryItemIds
