#include "features/history/data/history_item_aliases.h"

#include "core/database/db_session.h"
#include "features/history/domain/history_item_ids.h"
#include "shared/utils/credential_free_address.h"
#include "shared/utils/integer_text.h"

using namespace HistoryItemIds;

namespace {

QString trimmedText(const SqlValue &value)
{
    return value.toText().trimmed();
}

std::optional<SqlRow> rowOf(DbSession &session, const QString &sql, const SqlParams &params)
{
    return session.queryOne(sql, params);
}

// The first non-empty of the row's id forms, in the order given; "name:" + its name otherwise.
QString firstFormOf(const SqlRow &row, const std::vector<std::pair<QStringView, QString>> &forms)
{
    for (const auto &[column, prefix] : forms) {
        const QString value = column == u"tmdb_id" ? normalizeTmdbId(row.value(column).toText()).value_or(QString())
                                                   : CredentialFreeAddress::of(trimmedText(row.value(column)));
        if (!value.isEmpty())
            return prefix + value;
    }
    return QStringLiteral("name:") + trimmedText(row.value(u"name"));
}

std::optional<QString> deriveStableItemId(DbSession &session, const QString &itemId, const QString &itemName,
                                          const QString &itemType, qint64 profileId)
{
    const QString id = itemId.trimmed();
    const QString type = normalizeItemType(itemType);
    const QString name = itemName.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    if (hasKnownPrefix(id))
        return CredentialFreeAddress::ofItemId(id);
    if (looksLikeUrl(id))
        return QStringLiteral("url:") + CredentialFreeAddress::of(id);
    const std::optional<qint64> number = readIntegerText(id);
    const auto byName = [&](const QString &otherwise) { return name.isEmpty() ? otherwise : QStringLiteral("name:") + name; };
    if (number && type == u"CHANNEL") {
        if (const auto row = rowOf(session, QStringLiteral("SELECT tvg_id, source_item_id, stream_url, name FROM channels "
                                                           "WHERE profile_id = ? AND id = ?"),
                                   {profileId, *number}))
            return firstFormOf(*row, {{u"tvg_id", QStringLiteral("tvg:")}, {u"source_item_id", QStringLiteral("src:")},
                                      {u"stream_url", QStringLiteral("url:")}});
        return byName(QStringLiteral("src:") + id);
    }
    if (number && type == u"MOVIE") {
        if (const auto row = rowOf(session, QStringLiteral("SELECT tmdb_id, source_item_id, stream_url, name FROM movies "
                                                           "WHERE profile_id = ? AND id = ?"),
                                   {profileId, *number}))
            return firstFormOf(*row, {{u"tmdb_id", QStringLiteral("tmdb:")}, {u"source_item_id", QStringLiteral("src:")},
                                      {u"stream_url", QStringLiteral("url:")}});
        return byName(QStringLiteral("tmdb:") + id);
    }
    if (number && type == u"SERIES") {
        if (const auto row = rowOf(session, QStringLiteral("SELECT tmdb_id, xtream_id, name FROM series "
                                                           "WHERE profile_id = ? AND id = ?"),
                                   {profileId, *number}))
            return firstFormOf(*row, {{u"tmdb_id", QStringLiteral("tmdb:")}, {u"xtream_id", QStringLiteral("src:")}});
        return byName(QStringLiteral("tmdb:") + id);
    }
    if (type == u"MOVIE" || type == u"SERIES") {
        if (const std::optional<QString> tmdb = normalizeTmdbId(id))
            return QStringLiteral("tmdb:") + *tmdb;
        return byName(QStringLiteral("name:") + id);
    }
    if (type == u"CHANNEL")
        return QStringLiteral("tvg:") + id;
    return id;
}

class OrderedIds {
public:
    void add(const QString &id)
    {
        if (!id.trimmed().isEmpty() && !m_ids.contains(id))
            m_ids.append(id);
    }
    void addPair(const QString &value, const QString &prefix)
    {
        if (value.isEmpty())
            return;
        add(value);
        add(prefix + value);
        add(prefix + CredentialFreeAddress::of(value));
    }
    const QStringList &ids() const { return m_ids; }

private:
    QStringList m_ids;
};

std::optional<SqlRow> movieWhere(DbSession &session, const QString &column, const SqlValue &value, qint64 profileId)
{
    if (value.isNull() || (value.isText() && value.text().trimmed().isEmpty()))
        return std::nullopt;
    return rowOf(session,
                 QStringLiteral("SELECT id, stream_url, tmdb_id, source_item_id, name FROM movies WHERE profile_id = ? "
                                "AND %1 = ? LIMIT 1")
                     .arg(column),
                 {profileId, value.isText() ? SqlValue(value.text().trimmed()) : value});
}

void addMovieAliases(DbSession &session, OrderedIds &ids, qint64 profileId, const QString &itemId)
{
    const QString id = itemId.trimmed();
    if (id.isEmpty())
        return;
    QStringList probes{id};
    const bool prefixed = hasKnownPrefix(id);
    if (prefixed && !stripPrefix(id).trimmed().isEmpty())
        probes.append(stripPrefix(id).trimmed());
    std::optional<SqlRow> movie;
    for (const QString &probe : probes) {
        const bool url = looksLikeUrl(probe);
        if (url)
            movie = movieWhere(session, QStringLiteral("stream_url"), probe, profileId);
        if (!movie)
            if (const std::optional<QString> tmdb = normalizeTmdbId(probe))
                movie = movieWhere(session, QStringLiteral("tmdb_id"), *tmdb, profileId);
        if (!movie)
            if (const std::optional<qint64> number = readIntegerText(probe))
                movie = movieWhere(session, QStringLiteral("id"), *number, profileId);
        if (!movie && !url && !prefixed)
            movie = movieWhere(session, QStringLiteral("name"), probe, profileId);
        if (movie)
            break;
    }
    if (!movie && prefixed) {
        const QString rest = stripPrefix(id);
        if (id.startsWith(u"url:"))
            movie = movieWhere(session, QStringLiteral("stream_url"), rest, profileId);
        else if (id.startsWith(u"tmdb:")) {
            if (const std::optional<QString> tmdb = normalizeTmdbId(rest))
                movie = movieWhere(session, QStringLiteral("tmdb_id"), *tmdb, profileId);
        } else if (id.startsWith(u"src:"))
            movie = movieWhere(session, QStringLiteral("source_item_id"), rest, profileId);
        else if (id.startsWith(u"name:"))
            movie = movieWhere(session, QStringLiteral("name"), rest, profileId);
    }
    if (!movie)
        return;
    ids.add(movie->value(u"id").toText());
    ids.addPair(trimmedText(movie->value(u"stream_url")), QStringLiteral("url:"));
    ids.addPair(normalizeTmdbId(movie->value(u"tmdb_id").toText()).value_or(QString()), QStringLiteral("tmdb:"));
    ids.addPair(trimmedText(movie->value(u"source_item_id")), QStringLiteral("src:"));
    ids.addPair(trimmedText(movie->value(u"name")), QStringLiteral("name:"));
}

void addEpisodeAliases(DbSession &session, OrderedIds &ids, qint64 profileId, const QString &itemId)
{
    const QString id = itemId.trimmed();
    if (const std::optional<qint64> number = readIntegerText(id)) {
        if (const auto row = rowOf(session, QStringLiteral("SELECT stream_url FROM episodes WHERE profile_id = ? AND id = ?"),
                                   {profileId, *number}))
            ids.addPair(trimmedText(row->at(0)), QStringLiteral("url:"));
        return;
    }
    const QString url = (id.startsWith(u"url:") ? id.mid(4) : id).trimmed();
    if (!looksLikeUrl(url))
        return;
    for (const SqlRow &row : session.query(QStringLiteral("SELECT id FROM episodes WHERE profile_id = ? AND stream_url = ? LIMIT 5"),
                                           {profileId, url}))
        ids.add(row.at(0).toText());
}

} // namespace

namespace HistoryItemAliases {

QString canonicalItemId(DbSession &session, const QString &itemId, const QString &itemName, const QString &itemType,
                        qint64 profileId)
{
    return deriveStableItemId(session, itemId, itemName, itemType, profileId).value_or(QString()).trimmed();
}

QStringList candidateItemIds(DbSession &session, const QString &itemId, const QString &itemType, qint64 profileId,
                             const std::optional<QString> &itemName)
{
    const QString id = itemId.trimmed();
    const QString type = normalizeItemType(itemType);
    const QString name = itemName.value_or(QString()).trimmed();
    if (id.isEmpty())
        return {};
    OrderedIds ids;
    ids.add(id);
    ids.add(canonicalItemId(session, id, name, type, profileId));
    ids.add(normalizeRemoteItemId(type, id));
    for (const QString &member : QStringList(ids.ids()))
        if (hasKnownPrefix(member))
            ids.add(stripPrefix(member).trimmed());
    if (looksLikeUrl(id))
        ids.add(QStringLiteral("url:") + id);
    if ((type == u"MOVIE" || type == u"SERIES") && !name.isEmpty())
        ids.add(QStringLiteral("name:") + name);
    if (type == u"MOVIE")
        addMovieAliases(session, ids, profileId, id);
    else if (type == u"EPISODE")
        addEpisodeAliases(session, ids, profileId, id);
    return ids.ids();
}

} // namespace HistoryItemAliases
