/*
 * Translates between the ids an item can go by: row id, prefixed stable id, bare address and bare
 * title. A row id is read through catalogRow and turned into a stable id by stableIdOfRow, while
 * other text goes to stableIdFromLocalText without touching the database. removalCandidateIds and
 * duplicateIds gather the alternatives in an OrderedIds, and both ask titleNamesOneItem about the
 * favourite's own title before adding it. Nothing is kept between calls; the data comes from the
 * session passed in.
 */
#include "features/favorites/data/favorite_item_ids.h"

#include "core/database/db_session.h"
#include "core/utils/credential_free_address.h"
#include "core/utils/favorite_stable_id.h"
#include "core/utils/integer_text.h"
#include "shared/utils/image_address_rules.h"
#include "shared/utils/prefixed_ids.h"

#include <QSet>

#include <array>

namespace FavoriteItemIds {

namespace {

// Other leads, such as "stream:" or "movie:", are not in this list, so hasKnownPrefix is false for
// them and stripPrefix is not meant for them.
constexpr std::array<QStringView, 4> kKnownPrefixes{u"tvg:", u"url:", u"tmdb:", u"name:"};

// The table a type's favourites name, with the columns its stable id is read from.
std::optional<QString> tableOf(const QString &itemType)
{
    // Each statement must contain exactly "WHERE id = ?", because stableIdsOfName swaps that text
    // for its own condition. If the wording differs, the swap finds nothing and the query is left
    // with one placeholder for two values.
    if (itemType == u"CHANNEL")
        return QStringLiteral("SELECT id, tvg_id, stream_url, name, logo FROM channels WHERE id = ?");
    if (itemType == u"MOVIE")
        return QStringLiteral("SELECT id, tmdb_id, stream_url, name, poster_path, logo, backdrop_path FROM movies WHERE id = ?");
    if (itemType == u"SERIES")
        return QStringLiteral("SELECT id, tmdb_id, name, poster_path, logo, backdrop_path FROM series WHERE id = ?");
    return std::nullopt;
}

std::optional<SqlRow> catalogRow(DbSession &session, const QString &itemId, const QString &itemType)
{
    const std::optional<qint64> number = readIntegerText(itemId);
    const std::optional<QString> sql = tableOf(itemType);
    // None is returned for an id that is no number, for an unknown type and for a missing row
    // alike, so callers cannot tell these cases apart from the result.
    if (!number || !sql)
        return std::nullopt;
    return session.queryOne(*sql, {*number});
}

QString text(const SqlRow &row, QStringView column)
{
    return row.value(column).toText();
}

// Keeps SQL NULL apart from a stored text, which the plain text helper does not report.
std::optional<QString> optionalText(const SqlRow &row, QStringView column)
{
    const SqlValue value = row.value(column);
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toText());
}

QString stableIdOfRow(const SqlRow &row, const QString &itemType)
{
    // Reads only columns that the type's statement selects: channels have no tmdb_id there, and
    // series have neither tvg_id nor stream_url. Those parts are passed empty.
    const bool channel = itemType == u"CHANNEL";
    return FavoriteStableId::ofRow(itemType, {.guideId = channel ? text(row, u"tvg_id") : QString(),
                                              .tmdbId = channel ? QString() : text(row, u"tmdb_id"),
                                              .streamUrl = itemType == u"SERIES" ? QString() : text(row, u"stream_url"),
                                              .name = text(row, u"name")});
}

// The stable id of an id that is no row id: a ready id kept (without credentials), a bare address or
// text made stable by type.
QString stableIdFromLocalText(const QString &itemId, const QString &itemType)
{
    // This test has to come first; otherwise "tmdb:55" would fall through to the last cases and
    // become "name:tmdb:55" for a movie.
    if (PrefixedIds::hasPrefix(itemId, kKnownPrefixes))
        return CredentialFreeAddress::ofItemId(itemId);
    if (itemId.startsWith(u"http://") || itemId.startsWith(u"https://"))
        return FavoriteStableId::ofAddress(itemId);
    // Bare text counts as a guide id for a channel and as a title for a movie or series: "abc"
    // gives "tvg:abc" or "name:abc".
    if (itemType == u"CHANNEL")
        return QStringLiteral("tvg:") + itemId;
    if (itemType == u"MOVIE" || itemType == u"SERIES")
        return QStringLiteral("name:") + itemId;
    return itemId;
}

// The stable ids of the profile's rows of the type named `itemName` (trimmed), at most 50 rows read.
QSet<QString> stableIdsOfName(DbSession &session, const QString &itemType, const QString &itemName, qint64 profileId)
{
    const QString name = itemName.trimmed();
    const std::optional<QString> sql = tableOf(itemType);
    // A set, because rows with the same stable id are one item: two movie rows named "Dune" that
    // both give "tmdb:55" count once, while "tmdb:55" and "tmdb:66" count as two.
    QSet<QString> ids;
    if (name.isEmpty() || !sql)
        return ids;
    QString byName = *sql;
    byName.replace(QStringLiteral("WHERE id = ?"), QStringLiteral("WHERE name = ? AND profile_id = ? LIMIT 50"));
    for (const SqlRow &row : session.query(byName, {name, profileId}))
        ids.insert(stableIdOfRow(row, itemType));
    return ids;
}

// A title names one item unless rows of the profile that carry it are different items; only then may
// its title forms stand for the item, or one change would reach every favourite of that title.
bool titleNamesOneItem(DbSession &session, const QString &itemType, const QString &title, qint64 profileId)
{
    // A title without a row also passes, unlike in stableIdFromName, so the title of a favourite
    // that has no local row can still be used.
    return stableIdsOfName(session, itemType, title, profileId).size() <= 1;
}

// Collects ids in the order in which they were first added. Repeats are found by exact,
// case-sensitive comparison, and an id is kept untrimmed; only blank ones are dropped.
class OrderedIds {
public:
    void add(const QString &id)
    {
        if (!id.trimmed().isEmpty() && !m_ids.contains(id))
            m_ids.append(id);
    }
    void addUnprefixed(const QString &id)
    {
        if (hasKnownPrefix(id))
            add(stripPrefix(id));
    }
    // Moves the list out, so this has to be the last call on the object.
    QStringList take() { return std::move(m_ids); }

private:
    QStringList m_ids;
};

} // namespace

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
    return text.startsWith(u"http://") || text.startsWith(u"https://");
}

std::optional<QString> stableIdFromLocal(DbSession &session, const QString &itemId, const QString &itemType)
{
    if (!readIntegerText(itemId))
        return stableIdFromLocalText(itemId, itemType);
    const std::optional<SqlRow> row = catalogRow(session, itemId, itemType);
    if (!row)
        return std::nullopt;
    return stableIdOfRow(*row, itemType);
}

std::optional<QString> stableIdFromName(DbSession &session, const QString &itemType, const QString &itemName, qint64 profileId)
{
    const QSet<QString> ids = stableIdsOfName(session, itemType, itemName, profileId);
    return ids.size() == 1 ? std::optional<QString>(*ids.cbegin()) : std::nullopt;
}

QString normalizeRemoteItemId(const QString &itemType, const QString &itemId)
{
    const QString id = itemId.trimmed();
    // A row id cannot be translated without a session. Without this test "42" would be taken for
    // text and become "tvg:42" or "name:42".
    if (id.isEmpty() || readIntegerText(id))
        return id;
    return stableIdFromLocalText(id, itemType);
}

QStringList removalCandidateIds(DbSession &session, const QString &itemId, const QString &itemType, qint64 profileId)
{
    OrderedIds ids;
    // Every candidate may be sent to the account: none carries a portal's login.
    const QString given = CredentialFreeAddress::ofItemId(itemId);
    ids.add(given);
    // A row id whose row is missing has no stable id; the given form then stands in, and
    // OrderedIds drops the repeat.
    const QString derived = stableIdFromLocal(session, itemId, itemType).value_or(given);
    ids.add(derived);
    // The bare values are candidates too: "tmdb:55" also adds "55".
    ids.addUnprefixed(given);
    ids.addUnprefixed(derived);
    QString placeholderId;
    const std::optional<qint64> number = readIntegerText(itemId);
    // A negative number stands for a favourite without a local row: the placeholders made in
    // favorite_vod_resolution.cpp carry the negated favourite id. So "-12" reads favourite 12 and
    // adds the id it is stored under.
    if (number && *number < 0) {
        if (const auto row = session.queryOne(
                QStringLiteral("SELECT item_id FROM favorites WHERE id = ? AND profile_id = ? AND item_type = ?"),
                {-*number, profileId, itemType})) {
            placeholderId = row->at(0).toText();
            ids.add(placeholderId);
            ids.addUnprefixed(placeholderId);
        }
    }
    QString storedName;
    // Searches under the id as passed, the derived id and the placeholder's id, so the saved title
    // is found under whichever of the three the favourite is stored.
    if (const auto row = session.queryOne(
            QStringLiteral("SELECT item_name FROM favorites WHERE profile_id = ? AND item_type = ? AND item_id IN (?, ?, ?) LIMIT 1"),
            {profileId, itemType, itemId, derived, placeholderId}))
        storedName = row->at(0).toText();
    // For a row id, each identifying column gives a candidate, not just the one stableIdOfRow
    // settles on: a movie with both a tmdb_id and a stream_url yields a "tmdb:" form and one made
    // from its address.
    if (const std::optional<SqlRow> row = catalogRow(session, itemId, itemType)) {
        ids.add(text(*row, u"id"));
        if (itemType == u"CHANNEL" && !text(*row, u"tvg_id").trimmed().isEmpty())
            ids.add(QStringLiteral("tvg:") + text(*row, u"tvg_id").trimmed());
        if (itemType != u"CHANNEL" && !text(*row, u"tmdb_id").trimmed().isEmpty())
            ids.add(QStringLiteral("tmdb:") + text(*row, u"tmdb_id").trimmed());
        if (itemType != u"SERIES" && !text(*row, u"stream_url").isEmpty())
            ids.add(FavoriteStableId::ofAddress(text(*row, u"stream_url")));
        if (titleNamesOneItem(session, itemType, text(*row, u"name"), profileId)) {
            ids.add(QStringLiteral("name:") + text(*row, u"name"));
            ids.add(text(*row, u"name"));
        }
        // The title saved with the favourite has priority; the row's name serves only when none
        // was found.
        if (storedName.isEmpty())
            storedName = text(*row, u"name");
    }
    // Tested apart from the row's name, since the saved title can differ from it and may name
    // several items when the row's name does not.
    if (!storedName.trimmed().isEmpty() && titleNamesOneItem(session, itemType, storedName, profileId)) {
        ids.add(QStringLiteral("name:") + storedName);
        ids.add(storedName);
    }
    return ids.take();
}

std::optional<QString> imageUrlFromLocal(DbSession &session, const QString &itemId, const QString &itemType)
{
    const std::optional<SqlRow> row = catalogRow(session, itemId, itemType);
    if (!row)
        return std::nullopt;
    if (itemType == u"CHANNEL")
        return optionalText(*row, u"logo");
    return resolvePosterImage(optionalText(*row, u"poster_path"), optionalText(*row, u"logo"),
                              optionalText(*row, u"backdrop_path"));
}

QStringList duplicateIds(DbSession &session, const QString &itemId, const QString &itemName, const QString &itemType,
                         const QString &stableId, qint64 profileId)
{
    OrderedIds ids;
    if (itemId != stableId)
        ids.add(itemId);
    if (const std::optional<qint64> number = readIntegerText(itemId))
        ids.add(QString::number(*number));
    const QString name = itemName.trimmed();
    if (!name.isEmpty() && titleNamesOneItem(session, itemType, name, profileId)) {
        // Case variants are separate entries: "Dune" gives "name:Dune", "name:dune", "name:DUNE",
        // "Dune" and "dune".
        for (const QString &form : {QStringLiteral("name:") + name, QStringLiteral("name:") + name.toLower(),
                                    QStringLiteral("name:") + name.toUpper(), name, name.toLower()})
            ids.add(form);
    }
    // Only a row id brings more here, from the columns of its row; for other ids catalogRow gives
    // none.
    if (itemType == u"MOVIE" || itemType == u"SERIES") {
        if (const std::optional<SqlRow> row = catalogRow(session, itemId, itemType)) {
            ids.add(text(*row, u"id"));
            ids.add(QStringLiteral("name:") + text(*row, u"name"));
            ids.add(QStringLiteral("name:") + text(*row, u"name").toLower());
            if (!row->value(u"tmdb_id").isNull())
                ids.add(QStringLiteral("tmdb:") + text(*row, u"tmdb_id"));
            if (itemType == u"MOVIE" && !text(*row, u"stream_url").isEmpty())
                ids.add(FavoriteStableId::ofAddress(text(*row, u"stream_url")));
        }
    }
    QStringList result = ids.take();
    // The forms above can coincide with the id to keep: if stableId is "name:Dune", the title has
    // just added it. Taking it out at the end covers each way it can get in.
    result.removeAll(stableId);
    return result;
}

} // namespace FavoriteItemIds
