#include "core/database/schema/history_id_upgrade.h"

#include "core/utils/credential_free_address.h"
#include "core/utils/history_stable_id.h"
#include "core/utils/integer_text.h"
#include "core/utils/source_logins.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using Context = const MigrationContext &;

// The address rule of older versions, which also took the first two segments of any three-segment
// path ending in a number for a login: the form older saves stored an address under.
QString olderFormOf(const QString &address)
{
    const QString clean = CredentialFreeAddress::of(address.trimmed());
    QUrl url(clean, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return clean;
    const QString path = url.path(QUrl::FullyEncoded);
    const QStringList segments = path.mid(1).split(u'/');
    static const QRegularExpression streamFile(QStringLiteral("^[0-9]+(?:\\.[A-Za-z0-9]{1,8})?$"));
    if (!path.startsWith(u'/') || segments.size() != 3 || SourceLogins::isStreamKind(segments[0]) || segments[0].isEmpty()
        || segments[1].isEmpty() || !streamFile.match(segments[2]).hasMatch())
        return clean;
    url.setPath(u'/' + segments[2], QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QString> tmdbText(const SqlValue &value)
{
    const std::optional<qint64> number = value.isNull() ? std::nullopt : readIntegerText(value.toText().trimmed());
    return number && *number > 0 ? std::optional<QString>(QString::number(*number)) : std::nullopt;
}

std::optional<qint64> numberOf(const SqlValue &value)
{
    return value.isInteger() ? std::optional<qint64>(value.integer()) : std::nullopt;
}

// Stable ids of one profile's catalogue rows, read as the history asks for them.
class ProfileCatalogue {
public:
    ProfileCatalogue(SqliteConnection &db, qint64 profileId)
        : m_db(db)
        , m_profileId(profileId)
    {
    }

    QString byRowId(const QString &type, qint64 id)
    {
        const std::optional<SqlRow> row = m_db.queryOne(rowSql(type) + QStringLiteral(" AND e.id = ?"), {m_profileId, id});
        return row ? stableIdOf(type, *row) : QString();
    }

    // The one item that the address names under any of its forms; empty when none or several do.
    QString byAddress(const QString &type, const QString &address) { return single(addressIndex(type).stableIds, address); }
    // The address without its login of the one row that the address names under any of its forms.
    QString addressFor(const QString &type, const QString &address) { return single(addressIndex(type).addresses, address); }

    // The one item of the type that the column's value names; empty when none or several do.
    QString itemWhere(const QString &type, const QString &column, const QString &value)
    {
        QSet<QString> items;
        for (const SqlRow &row : m_db.query(rowSql(type) + QStringLiteral(" AND TRIM(e.%1) = ? LIMIT 8").arg(column), {m_profileId, value}))
            items.insert(stableIdOf(type, row));
        return items.size() == 1 ? *items.begin() : QString();
    }

    // Whether the episode of that row id is the one a history entry of that name stands for: its
    // season and episode numbers, and its series' name, are in the name.
    bool episodeNamed(qint64 id, const QString &itemName)
    {
        const std::optional<SqlRow> row = m_db.queryOne(
            QStringLiteral("SELECT ser.name, s.season_number, e.episode_number FROM episodes e LEFT JOIN seasons s ON s.id = e.season_id "
                           "LEFT JOIN series ser ON ser.id = e.series_id WHERE e.profile_id = ? AND e.id = ?"),
            {m_profileId, id});
        if (!row || !row->at(1).isInteger() || !row->at(2).isInteger())
            return false;
        const QRegularExpression numbers(QStringLiteral("(^|[^A-Za-z0-9])S0*%1\\s*E0*%2($|[^0-9])").arg(row->at(1).integer()).arg(row->at(2).integer()),
                                         QRegularExpression::CaseInsensitiveOption);
        const QString series = row->at(0).toText().trimmed();
        return !series.isEmpty() && itemName.contains(series, Qt::CaseInsensitive) && numbers.match(itemName).hasMatch();
    }

private:
    static QString rowSql(const QString &type)
    {
        if (type == u"MOVIE")
            return QStringLiteral("SELECT e.stream_url, e.tmdb_id, e.source_item_id, e.name FROM movies e WHERE e.profile_id = ?");
        if (type == u"CHANNEL")
            return QStringLiteral("SELECT e.stream_url, e.tvg_id, e.source_item_id, e.name FROM channels e WHERE e.profile_id = ?");
        if (type == u"SERIES")
            return QStringLiteral("SELECT NULL AS stream_url, e.tmdb_id, e.xtream_id, e.name FROM series e WHERE e.profile_id = ?");
        return QStringLiteral("SELECT e.stream_url, ser.tmdb_id, s.season_number, e.episode_number FROM episodes e "
                              "LEFT JOIN seasons s ON s.id = e.season_id LEFT JOIN series ser ON ser.id = e.series_id WHERE e.profile_id = ?");
    }

    static QString stableIdOf(const QString &type, const SqlRow &row)
    {
        if (type == u"MOVIE")
            return HistoryStableId::ofMovie({.streamUrl = row.at(0).toText(),
                                             .tmdbId = tmdbText(row.at(1)),
                                             .sourceItemId = row.at(2).toText(),
                                             .name = row.at(3).toText()});
        if (type == u"CHANNEL")
            return HistoryStableId::ofChannel(
                {.guideId = row.at(1).toText(), .streamUrl = row.at(0).toText(), .sourceItemId = row.at(2).toText(), .name = row.at(3).toText()});
        if (type == u"SERIES")
            return HistoryStableId::ofSeries({.tmdbId = tmdbText(row.at(1)), .xtreamId = row.at(2).toText(), .name = row.at(3).toText()});
        return HistoryStableId::ofEpisode({.seriesTmdbId = tmdbText(row.at(1)),
                                           .seasonNumber = numberOf(row.at(2)),
                                           .episodeNumber = numberOf(row.at(3)),
                                           .streamUrl = row.at(0).toText()});
    }

    // By each form of the rows' addresses: the stable ids and the addresses without login they stand for.
    struct AddressIndex {
        QHash<QString, QSet<QString>> stableIds;
        QHash<QString, QSet<QString>> addresses;
    };

    const AddressIndex &addressIndex(const QString &type)
    {
        auto index = m_addresses.find(type);
        if (index == m_addresses.end()) {
            AddressIndex forms;
            for (const SqlRow &row : m_db.query(rowSql(type), {m_profileId})) {
                const QString raw = row.value(u"stream_url").toText().trimmed();
                const QString clean = CredentialFreeAddress::of(raw);
                const QString stable = stableIdOf(type, row);
                for (const QString &form : {raw, clean, olderFormOf(raw)}) {
                    forms.stableIds[form].insert(stable);
                    forms.addresses[form].insert(clean);
                }
            }
            index = m_addresses.emplace(type, std::move(forms)).first;
        }
        return index->second;
    }

    static QString single(const QHash<QString, QSet<QString>> &index, const QString &address)
    {
        const QSet<QString> items = index.value(address.trimmed());
        return items.size() == 1 ? *items.begin() : QString();
    }

    SqliteConnection &m_db;
    const qint64 m_profileId;
    std::map<QString, AddressIndex> m_addresses;
};

struct HistoryRow {
    qint64 id = 0;
    qint64 profileId = 0;
    QString itemType;
    QString itemId;
    QString itemName;
    qint64 position = 0;
    SqlValue duration;
    qint64 lastPlayedAt = 0;
    SqlValue imageUrl;
    SqlValue playlistId;
    bool isWatched = false;
    qint64 syncVersion = 1;
    SqlValue updatedAt;
};

// An old form that holds a login never goes to the backend, not even to be withdrawn, and is kept
// nowhere: it would carry the password once more.
bool holdsLogin(const QString &itemId)
{
    return CredentialFreeAddress::ofItemId(itemId) != itemId;
}

// What an id of the history now reads as: the same id or the one its item now has.
struct Reading {
    QString itemId;
};

// The form of an address that earlier versions stored ids under.
using EarlierForm = QString (*)(const QString &address);

class Upgrade {
public:
    Upgrade(Context context, EarlierForm earlier)
        : m_context(context)
        , m_earlier(earlier)
    {
    }

    void run()
    {
        std::map<std::tuple<qint64, QString, QString>, std::vector<HistoryRow>> byNewId;
        for (const SqlRow &row : m_context.db.query(
                 QStringLiteral("SELECT id, profile_id, item_type, item_id, item_name, position, duration, last_played_at, image_url, "
                                "playlist_id, is_watched, sync_version, updated_at FROM playback_progress ORDER BY id"))) {
            HistoryRow history{row.at(0).integer(), row.at(1).integer(), row.at(2).toText().trimmed().toUpper(), row.at(3).toText(),
                               row.at(4).toText(), row.at(5).integer(), row.at(6), row.at(7).isInteger() ? row.at(7).integer() : 0,
                               row.at(8), row.at(9), row.at(10).integer() != 0, row.at(11).isInteger() ? row.at(11).integer() : 1,
                               row.at(12)};
            byNewId[{history.profileId, row.at(2).toText(), read(history).itemId}].push_back(history);
        }
        qsizetype moved = 0;
        for (const auto &[key, rows] : byNewId)
            moved += join(std::get<2>(key), rows);
        const qsizetype keys = retireEpisodeKeys();
        if (moved > 0 || keys > 0)
            m_context.log(QStringLiteral("[OK] History ids moved to ids shared by every device: %1 rows moved, %2 episode keys to send again")
                              .arg(moved)
                              .arg(keys));
    }

private:
    ProfileCatalogue &catalogueOf(qint64 profileId)
    {
        auto found = m_catalogues.find(profileId);
        if (found == m_catalogues.end())
            found = m_catalogues.emplace(profileId, std::make_unique<ProfileCatalogue>(m_context.db, profileId)).first;
        return *found->second;
    }

    Reading read(const HistoryRow &row)
    {
        const QString id = row.itemId.trimmed();
        const QString type = row.itemType;
        ProfileCatalogue &catalogue = catalogueOf(row.profileId);
        const auto orSame = [&](const QString &found) { return Reading{found.isEmpty() ? row.itemId : found}; };
        if (const std::optional<qint64> number = readIntegerText(id)) {
            // An episode's row id came from this device when the episode has progress here too or is the
            // one the entry's name says; another device's id names another episode here, or none, and
            // stays as it is.
            if (type == u"EPISODE"
                && !m_context.db.queryOne(QStringLiteral("SELECT 1 FROM episode_watch_progress WHERE profile_id = ? AND episode_id = ?"),
                                          {row.profileId, *number})
                && !catalogue.episodeNamed(*number, row.itemName))
                return {row.itemId};
            return orSame(catalogue.byRowId(type, *number));
        }
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
        if (type != u"SERIES" && (id.startsWith(u"url:") || scheme.match(id).hasMatch())) {
            const QString address = id.startsWith(u"url:") ? id.mid(4).trimmed() : id;
            if (const QString found = catalogue.byAddress(type, address); !found.isEmpty())
                return {found};
            return {HistoryStableId::ofAddress(address)};
        }
        // Every other form one catalogue item carries alone: a TMDB id, a source's own id, a guide id, a title.
        const bool film = type == u"MOVIE";
        const bool series = type == u"SERIES";
        const bool channel = type == u"CHANNEL";
        if ((film || series) && id.startsWith(u"tmdb:"))
            if (const std::optional<QString> tmdb = tmdbText(SqlValue(id.mid(5))))
                return orSame(catalogue.itemWhere(type, QStringLiteral("tmdb_id"), *tmdb));
        const QString value = id.mid(id.indexOf(u':') + 1).trimmed();
        if (value.isEmpty())
            return {row.itemId};
        if ((film || channel) && id.startsWith(u"src:"))
            return orSame(catalogue.itemWhere(type, QStringLiteral("source_item_id"), value));
        if (series && id.startsWith(u"src:"))
            return orSame(catalogue.itemWhere(type, QStringLiteral("xtream_id"), value));
        if (channel && id.startsWith(u"tvg:"))
            return orSame(catalogue.itemWhere(type, QStringLiteral("tvg_id"), value));
        if ((film || channel || series) && id.startsWith(u"name:"))
            return orSame(catalogue.itemWhere(type, QStringLiteral("name"), value));
        return {row.itemId};
    }

    // The rows now under one id become one; the number of rows that moved.
    qsizetype join(const QString &itemId, const std::vector<HistoryRow> &rows)
    {
        const auto stays = std::find_if(rows.begin(), rows.end(), [&](const HistoryRow &row) { return row.itemId == itemId; });
        if (rows.size() == 1 && stays != rows.end())
            return 0;
        const HistoryRow &latest =
            *std::max_element(rows.begin(), rows.end(), [](const HistoryRow &a, const HistoryRow &b) { return a.lastPlayedAt < b.lastPlayedAt; });
        const HistoryRow &keeper = stays != rows.end() ? *stays : latest;
        qint64 position = 0;
        qint64 updatedAt = 0;
        bool watched = false;
        bool updated = false;
        SqlValue duration = latest.duration;
        for (const HistoryRow &row : rows) {
            position = std::max(position, row.position);
            watched = watched || row.isWatched;
            if (duration.isNull())
                duration = row.duration;
            if (row.updatedAt.isInteger()) {
                updatedAt = std::max(updatedAt, row.updatedAt.integer());
                updated = true;
            }
            if (row.id != keeper.id)
                m_context.db.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {row.id});
            if (row.itemId != itemId && !holdsLogin(row.itemId))
                m_context.db.execute(QStringLiteral("INSERT OR IGNORE INTO retired_sync_ids (profile_id, store, item_type, item_id) "
                                                    "VALUES (?, 'history', ?, ?)"),
                                     {row.profileId, row.itemType, row.itemId});
        }
        m_context.db.execute(QStringLiteral("UPDATE playback_progress SET item_id = ?, item_name = ?, position = ?, duration = ?, "
                                            "last_played_at = ?, image_url = ?, playlist_id = ?, is_watched = ?, updated_at = ? WHERE id = ?"),
                             {itemId, latest.itemName, position, duration, latest.lastPlayedAt, latest.imageUrl, latest.playlistId,
                              watched ? 1 : 0, updated ? SqlValue(updatedAt) : SqlValue(), keeper.id});
        return qsizetype(rows.size()) - (stays != rows.end() ? 1 : 0);
    }

    // Episode progress travels under "url:" and the address when its series has no other id; where the
    // address rule now gives another form than the earlier one, the row goes up again under its new key.
    qsizetype retireEpisodeKeys()
    {
        qsizetype retired = 0;
        const auto blank = [](const SqlValue &value) { return value.isNull() || value.toText().trimmed().isEmpty(); };
        for (const SqlRow &row : m_context.db.query(QStringLiteral(
                 "SELECT ewp.profile_id, ewp.episode_id, e.stream_url, e.stream_id, ser.tmdb_id, ser.xtream_id FROM episode_watch_progress ewp "
                 "INNER JOIN episodes e ON e.id = ewp.episode_id INNER JOIN seasons s ON s.id = e.season_id "
                 "INNER JOIN series ser ON ser.id = e.series_id"))) {
            if (!blank(row.at(4)) || !blank(row.at(5)) || !blank(row.at(3)) || blank(row.at(2)))
                continue;
            const QString older = QStringLiteral("url:") + m_earlier(row.at(2).toText());
            if (older == QStringLiteral("url:") + CredentialFreeAddress::of(row.at(2).toText()) || holdsLogin(older))
                continue;
            retired += m_context.db.execute(QStringLiteral("INSERT OR IGNORE INTO retired_sync_ids (profile_id, store, item_type, item_id, "
                                                           "episode_id) VALUES (?, 'episode_progress', 'EPISODE', ?, ?)"),
                                            {row.at(0), older, row.at(1)});
        }
        return retired;
    }

    Context m_context;
    const EarlierForm m_earlier;
    std::map<qint64, std::unique_ptr<ProfileCatalogue>> m_catalogues;
};

QString withoutSourceLogins(const QString &address)
{
    return CredentialFreeAddress::of(address, SourceLoginSet());
}

// Favourites of films and channels kept under an earlier form of their address follow their row to the
// form the address rule now gives (an address no row names loses its login all the same); where two
// meet under one id, the one already there stays.
void moveFavouriteAddresses(Context context)
{
    std::map<qint64, std::unique_ptr<ProfileCatalogue>> catalogues;
    qsizetype moved = 0;
    for (const SqlRow &row : context.db.query(
             QStringLiteral("SELECT id, profile_id, item_type, item_id FROM favorites WHERE item_id LIKE 'url:%' ORDER BY id"))) {
        const QString type = row.at(2).toText().trimmed().toUpper();
        if (type != u"MOVIE" && type != u"CHANNEL")
            continue;
        const qint64 profileId = row.at(1).toText().toLongLong();
        auto catalogue = catalogues.find(profileId);
        if (catalogue == catalogues.end())
            catalogue = catalogues.emplace(profileId, std::make_unique<ProfileCatalogue>(context.db, profileId)).first;
        const QString itemId = row.at(3).toText();
        QString address = catalogue->second->addressFor(type, itemId.mid(4));
        if (address.isEmpty())
            address = CredentialFreeAddress::of(itemId.mid(4));
        if (QStringLiteral("url:") + address == itemId)
            continue;
        const bool taken = context.db
                               .queryOne(QStringLiteral("SELECT 1 FROM favorites WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                                         {row.at(1), row.at(2), QStringLiteral("url:") + address})
                               .has_value();
        if (taken)
            context.db.execute(QStringLiteral("DELETE FROM favorites WHERE id = ?"), {row.at(0)});
        else
            context.db.execute(QStringLiteral("UPDATE favorites SET item_id = ? WHERE id = ?"), {QStringLiteral("url:") + address, row.at(0)});
        ++moved;
    }
    if (moved > 0)
        context.log(QStringLiteral("[OK] Favourites moved to the addresses of their rows: %1 rows").arg(moved));
}

} // namespace

namespace HistoryIdUpgrade {

void fromOlderAddressRule(Context context)
{
    Upgrade(context, olderFormOf).run();
    moveFavouriteAddresses(context);
}

void fromAddressesWithSourceLogins(Context context)
{
    Upgrade(context, withoutSourceLogins).run();
    moveFavouriteAddresses(context);
}

void toIdsOfEveryForm(Context context)
{
    Upgrade(context, withoutSourceLogins).run();
}

} // namespace HistoryIdUpgrade
