/*
 * Translates between local episode ids and the text keys used in syncing. identityOf() joins an
 * episode with its season and series and builds each key their columns allow, strongest first.
 * episodeOf() goes the other way: the prefix of a key chooses the lookup, which is limited to one
 * profile. The prefixes and their order are shared by identityOf(), strength() and episodeOf(), so
 * a new kind of key has to be added to all three.
 */
#include "features/history/data/sync/episode_progress_keys.h"

#include "core/database/db_session.h"
#include "core/database/tables/episodes_table.h"
#include "core/utils/credential_free_address.h"
#include "features/history/domain/entry_id_rule.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"

#include <QRegularExpression>

namespace {

bool isBlank(const SqlValue &value)
{
    return value.isNull() || value.toText().trimmed().isEmpty();
}

// Adds its own LIMIT, so the SQL passed in must not end with one.
std::optional<qint64> firstId(DbSession &session, const QString &sql, const SqlParams &params)
{
    const std::optional<SqlRow> row = session.queryOne(sql + QStringLiteral(" LIMIT 1"), params);
    return row ? std::optional<qint64>(row->at(0).integer()) : std::nullopt;
}

// Finds an episode by a series column and its two numbers. A column name cannot be bound as a
// parameter, so it is put into the text and must be a fixed name from this code; the values from
// the key are bound.
std::optional<qint64> bySeriesColumn(DbSession &session, const char *column, const QRegularExpressionMatch &match, qint64 profileId)
{
    return firstId(session,
                   QStringLiteral("SELECT e.id FROM episodes e INNER JOIN seasons s ON s.id = e.season_id INNER JOIN series ser "
                                  "ON ser.id = e.series_id WHERE e.profile_id = ? AND ser.%1 = ? AND s.season_number = ? "
                                  "AND e.episode_number = ?")
                       .arg(QLatin1String(column)),
                   {profileId, match.captured(1), match.captured(2).toLongLong(), match.captured(3).toLongLong()});
}

// Episodes whose address holds the source's login are found under the address without it as well.
std::optional<qint64> byStreamUrl(DbSession &session, const QString &url, qint64 profileId)
{
    const std::optional<EpisodesData> episode = CatalogAddressLookup::rowByAddress<EpisodesTable>(session, profileId, url);
    return episode ? std::optional<qint64>(episode->id) : std::nullopt;
}

} // namespace

namespace EpisodeProgressKeys {

std::optional<Identity> identityOf(DbSession &session, qint64 episodeId)
{
    const std::optional<SqlRow> row = session.queryOne(
        QStringLiteral("SELECT e.stream_id, e.stream_url, e.episode_number, s.season_number, ser.tmdb_id, ser.xtream_id, ser.name "
                       "FROM episodes e INNER JOIN seasons s ON s.id = e.season_id INNER JOIN series ser ON ser.id = e.series_id "
                       "WHERE e.id = ? LIMIT 1"),
        {episodeId});
    if (!row)
        return std::nullopt;
    // A season or episode number that is not stored as an integer counts as 0, and then stands as
    // 0 in the keys too.
    Identity identity{row->at(6).toText(), row->at(3).isInteger() ? row->at(3).integer() : 0,
                      row->at(2).isInteger() ? row->at(2).integer() : 0, {}, {}};
    // Season 2, episode 5 gives ":S2E5", so a series with TMDB id 50 yields "tmdb:50:S2E5". Stream
    // ids and addresses name the episode by themselves and go without the numbers.
    const QString numbers = QStringLiteral(":S%1E%2").arg(identity.seasonNumber).arg(identity.episodeNumber);
    if (!isBlank(row->at(4)))
        identity.forms << QStringLiteral("tmdb:") + row->at(4).toText() + numbers;
    if (!isBlank(row->at(5)))
        identity.forms << QStringLiteral("xc:") + row->at(5).toText() + numbers;
    if (!isBlank(row->at(0)))
        identity.forms << QStringLiteral("xcsid:") + row->at(0).toText();
    if (!isBlank(row->at(1)))
        identity.forms << QStringLiteral("url:") + CredentialFreeAddress::of(row->at(1).toText());
    if (identity.forms.isEmpty())
        return std::nullopt;
    // The forms were added in falling strength, so the first is the strongest. Reordering the
    // blocks above would change the key.
    identity.key = identity.forms.first();
    return identity;
}

// Ranks a key by its prefix alone; -1 stands for a text of no known kind.
int strength(const QString &key)
{
    if (key.startsWith(u"tmdb:"))
        return 3;
    if (key.startsWith(u"xc:"))
        return 2;
    if (key.startsWith(u"xcsid:"))
        return 1;
    return key.startsWith(u"url:") ? 0 : -1;
}

bool goesBefore(const QString &key, const QString &other)
{
    return EntryIdRule::goesBefore(key, strength(key), other, strength(other));
}

std::optional<qint64> episodeOf(DbSession &session, const QString &key, qint64 profileId)
{
    // The pattern is tied to the end of the text, so the last ":S…E…" is read as the numbers, even
    // if the series id holds a colon itself.
    static const QRegularExpression tmdb(QStringLiteral("^tmdb:(.+):S(\\d+)E(\\d+)$"));
    static const QRegularExpression xtream(QStringLiteral("^xc:(.+):S(\\d+)E(\\d+)$"));
    static const QRegularExpression streamId(QStringLiteral("^xcsid:(.+)$"));
    static const QRegularExpression streamUrl(QStringLiteral("^url:(.+)$"));
    // The first pattern that fits decides. A "tmdb:" key without a matching episode gives none
    // here; trying the entry's other keys is up to the caller.
    if (const QRegularExpressionMatch match = tmdb.match(key); match.hasMatch())
        return bySeriesColumn(session, "tmdb_id", match, profileId);
    if (const QRegularExpressionMatch match = xtream.match(key); match.hasMatch())
        return bySeriesColumn(session, "xtream_id", match, profileId);
    if (const QRegularExpressionMatch match = streamId.match(key); match.hasMatch() && !match.captured(1).trimmed().isEmpty())
        return firstId(session, QStringLiteral("SELECT id FROM episodes WHERE profile_id = ? AND stream_id = ?"), {profileId, match.captured(1)});
    if (const QRegularExpressionMatch match = streamUrl.match(key); match.hasMatch() && !match.captured(1).trimmed().isEmpty())
        return byStreamUrl(session, match.captured(1), profileId);
    return std::nullopt;
}

} // namespace EpisodeProgressKeys
