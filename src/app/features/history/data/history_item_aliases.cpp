/*
 * Translates any id under which a movie, channel, series or episode may be saved into one
 * canonical id and a list of the other forms. HistoryCatalog::identify hands the id to named(),
 * which looks for the catalogue row by type, builds the canonical id from that row and collects
 * its forms; without a row the canonical id comes from the id and name alone. Database access here
 * only reads, through the session held in HistoryCatalog::Rows. That object may also keep an
 * address index, so it should not live on across changes to the catalogue.
 */
#include "features/history/data/history_item_aliases.h"

#include "core/database/db_session.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "core/utils/credential_free_address.h"
#include "core/utils/history_stable_id.h"
#include "core/utils/integer_text.h"
#include "core/utils/source_login_address.h"
#include "features/history/domain/history_item_ids.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"

#include <QRegularExpression>
#include <QSet>

using namespace HistoryItemIds;

namespace {

// Rows read to tell whether a value names one item of the profile or several.
constexpr int kAmbiguityProbe = 8;

// A list of ids in the order they were added, trimmed, without empty or repeated entries. The
// search for repeats is linear, which suits the few dozen forms an item can have.
class OrderedIds {
public:
    void add(const QString &id)
    {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty() && !m_ids.contains(trimmed))
            m_ids.append(trimmed);
    }
    // Every form an address took in older saves: bare or after "url:", with or without its login.
    void addAddress(const QString &address)
    {
        const QString raw = address.trimmed();
        if (raw.isEmpty())
            return;
        // When the address holds no login, the clean and the raw text are the same and add()
        // reduces the four forms to two.
        const QString clean = CredentialFreeAddress::of(raw);
        for (const QString &form : {QStringLiteral("url:") + clean, QStringLiteral("url:") + raw, clean, raw})
            add(form);
    }
    const QStringList &ids() const { return m_ids; }

private:
    QStringList m_ids;
};

// What an id names: its canonical id and the other forms under which rows of the same item stand.
struct Named {
    // Stays empty until a catalogue row or the fallback at the end of named() supplies it.
    QString canonical;
    OrderedIds forms;
    // The id named a row of the profile's catalogue.
    bool catalogued = false;
};

// Versions of one film that the profile's sources list under one TMDB id, read for their forms.
constexpr int kVersionsRead = 8;

// The address inside an id, or an empty string when the id is none. A bare "url:" gives an empty
// string too, so callers treat it as no address.
QString addressOf(const QString &id)
{
    if (id.startsWith(u"url:"))
        return id.mid(4).trimmed();
    return looksLikeUrl(id) ? id : QString();
}

// The single row whose stable id all rows matching the clause share; none when they are items apart.
template <typename Table, typename StableOf>
std::optional<typename Table::RowType> singleItemWhere(DbSession &session, const QString &clause, const SqlParams &params,
                                                       StableOf stableOf)
{
    // The clause becomes part of the SQL text, so it may hold only fixed text and placeholders;
    // values go through params. At most kAmbiguityProbe rows are compared.
    const std::vector<typename Table::RowType> rows =
        session.select<Table>(QStringLiteral("WHERE ") + clause + QStringLiteral(" LIMIT %1").arg(kAmbiguityProbe), params);
    if (rows.empty())
        return std::nullopt;
    // Several rows are fine as long as they are one item to the history: three versions of a film
    // with the same stable id give a row, two films that merely share a title give none.
    for (const auto &row : rows)
        if (stableOf(row) != stableOf(rows.front()))
            return std::nullopt;
    // Without an ORDER BY it is open which of the matching rows comes first. They agree in their
    // stable id, but not necessarily in address or row id.
    return rows.front();
}

template <typename Table, typename StableOf>
bool namesOneItem(DbSession &session, const QString &column, const QString &value, qint64 profileId, StableOf stableOf)
{
    // The column name is put into the SQL text, as names cannot be bound. It must come from the
    // code; the callers here pass literals.
    return singleItemWhere<Table>(session, QStringLiteral("profile_id = ? AND %1 = ?").arg(column), {profileId, value}, stableOf)
        .has_value();
}

// Serves both as the canonical id and as the measure by which singleItemWhere tells movies apart,
// so the two cannot disagree. The same holds for the channel and series functions below.
QString movieIdOf(const Movie &movie)
{
    return HistoryStableId::ofMovie({.streamUrl = movie.streamUrl,
                                     .tmdbId = normalizeTmdbId(movie.tmdbId),
                                     .sourceItemId = movie.sourceItemId.value_or(QString()),
                                     .name = movie.name});
}

QString channelIdOf(const ChannelRecord &channel)
{
    return HistoryStableId::ofChannel({.guideId = channel.tvgId.value_or(QString()),
                                       .streamUrl = channel.streamUrl,
                                       .sourceItemId = channel.sourceItemId.value_or(QString()),
                                       .name = channel.name});
}

QString seriesIdOf(const SeriesData &series)
{
    return HistoryStableId::ofSeries({.tmdbId = normalizeTmdbId(series.tmdbId), .xtreamId = series.xtreamId.value_or(QString()), .name = series.name});
}

// A row's forms of older saves that only name it: a source item id or a title under which the history
// holds a row and that no other catalogue row of the profile carries. The history is asked first, by its
// unique key, so that a save rarely reads the catalogue for them.
template <typename Table, typename StableOf>
void addUniqueForms(DbSession &session, OrderedIds &forms, qint64 profileId, const QString &itemType, StableOf stableOf,
                    std::initializer_list<std::pair<QString, std::pair<QString, QString>>> columns)
{
    // Each entry pairs a catalogue column with a prefix and the row's value in that column.
    for (const auto &[column, form] : columns) {
        const auto &[prefix, value] = form;
        const QString id = prefix + value.trimmed();
        // For the source item id 77 the history is asked for "src:77" under this profile and type.
        // Only if it has such a row is the catalogue asked whether the rows with 77 in that column
        // are one item. An empty value ends the check before any query.
        if (value.trimmed().isEmpty()
            || !session.queryOne(QStringLiteral("SELECT 1 FROM playback_progress WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                                 {profileId, itemType, id}))
            continue;
        // An ambiguous form is left out, because it would tie the history row of another item to
        // this one.
        if (namesOneItem<Table>(session, column, value.trimmed(), profileId, stableOf))
            forms.add(id);
    }
}

} // namespace

// The catalogue rows an id may name, read through one session. With many lookups to make, addresses
// that hold a login in the catalogue are found through one index of the profile's addresses built on
// first need, instead of a search of the table for each.
class HistoryCatalog::Rows {
public:
    // The session is kept by reference and has to outlive this object.
    Rows(DbSession &session, qint64 profileId, bool manyLookups)
        : session(session)
        , profileId(profileId)
        , m_manyLookups(manyLookups)
    {
    }

    // Finds the row of a stream address, whether or not the address carries a login. The two ways
    // differ in cost: one search per call, or one index per table that later calls share.
    template <typename Table> std::optional<typename Table::RowType> byAddress(const QString &address)
    {
        if (!m_manyLookups)
            return CatalogAddressLookup::rowByAddress<Table>(session, profileId, address);
        const QString table = QLatin1String(Table::description().sqlName);
        // The direct match is tried first, so the index is not built as long as addresses are
        // found as they are stored.
        if (auto exact = session.selectOne<Table>(QStringLiteral("WHERE profile_id = ? AND stream_url = ? LIMIT 1"),
                                                  {profileId, SourceLoginAddress::withoutLogins(address)}))
            return exact;
        // Built once per table and then reused as it is: catalogue rows added afterwards are not
        // in it.
        auto index = m_addresses.find(table);
        if (index == m_addresses.end())
            index = m_addresses.insert(table, CatalogAddressLookup::idsByCredentialFreeAddress<Table>(session, profileId));
        // The key has to go through the same function that made the keys of the index, or an
        // address with a login would miss its entry.
        const auto found = index->constFind(CredentialFreeAddress::of(address));
        if (found == index->constEnd())
            return std::nullopt;
        // The index holds row ids only, so the row itself is read here.
        return session.selectOne<Table>(QStringLiteral("WHERE id = ?"), {*found});
    }

    DbSession &session;
    const qint64 profileId;

private:
    const bool m_manyLookups;
    // Table name to login-free address to row id. The table name keeps movies, channels and
    // episodes apart.
    QHash<QString, QHash<QString, qint64>> m_addresses;
};

namespace {

using Rows = HistoryCatalog::Rows;

// The form of the id decides the one lookup that is made. A plain number is a local row id and an
// address is looked up as such; either search ends there, even without a hit.
std::optional<Movie> movieNamedBy(Rows &rows, const QString &id)
{
    DbSession &session = rows.session;
    const qint64 profileId = rows.profileId;
    if (const std::optional<qint64> number = readIntegerText(id))
        return session.selectOne<MoviesTable>(QStringLiteral("WHERE profile_id = ? AND id = ?"), {profileId, *number});
    if (const QString address = addressOf(id); !address.isEmpty())
        return rows.byAddress<MoviesTable>(address);
    // Several versions of a film may share the TMDB id, so the rows are accepted when their stable
    // ids agree.
    if (id.startsWith(u"tmdb:"))
        if (const std::optional<QString> tmdb = normalizeTmdbId(stripPrefix(id)))
            return singleItemWhere<MoviesTable>(session, QStringLiteral("profile_id = ? AND tmdb_id = ?"), {profileId, *tmdb}, movieIdOf);
    // The text after the prefix must not be blank, or the query would look for rows with an empty
    // source item id.
    if (id.startsWith(u"src:") && !stripPrefix(id).trimmed().isEmpty())
        return singleItemWhere<MoviesTable>(session, QStringLiteral("profile_id = ? AND source_item_id = ?"),
                                            {profileId, stripPrefix(id).trimmed()}, movieIdOf);
    return std::nullopt;
}

// Same order as for movies, with the guide id in place of the TMDB id, which channels do not have.
std::optional<ChannelRecord> channelNamedBy(Rows &rows, const QString &id)
{
    DbSession &session = rows.session;
    const qint64 profileId = rows.profileId;
    if (const std::optional<qint64> number = readIntegerText(id))
        return session.selectOne<ChannelsTable>(QStringLiteral("WHERE profile_id = ? AND id = ?"), {profileId, *number});
    if (const QString address = addressOf(id); !address.isEmpty())
        return rows.byAddress<ChannelsTable>(address);
    if (id.startsWith(u"src:") && !stripPrefix(id).trimmed().isEmpty())
        return singleItemWhere<ChannelsTable>(session, QStringLiteral("profile_id = ? AND source_item_id = ?"),
                                              {profileId, stripPrefix(id).trimmed()}, channelIdOf);
    // Every channel of one guide id is one item of the history: its address goes up beside the guide
    // id, so that a home whose source gives the channel another guide id finds it.
    if (id.startsWith(u"tvg:") && !stripPrefix(id).trimmed().isEmpty())
        return singleItemWhere<ChannelsTable>(session, QStringLiteral("profile_id = ? AND tvg_id = ?"),
                                              {profileId, stripPrefix(id).trimmed()}, channelIdOf);
    return std::nullopt;
}

// Series have no address lookup here: an id with an address finds no row. The "src:" form is
// compared with xtream_id, the column that holds the source's id of a series.
std::optional<SeriesData> seriesNamedBy(Rows &rows, const QString &id)
{
    DbSession &session = rows.session;
    const qint64 profileId = rows.profileId;
    if (const std::optional<qint64> number = readIntegerText(id))
        return session.selectOne<SeriesTable>(QStringLiteral("WHERE profile_id = ? AND id = ?"), {profileId, *number});
    if (id.startsWith(u"tmdb:"))
        if (const std::optional<QString> tmdb = normalizeTmdbId(stripPrefix(id)))
            return singleItemWhere<SeriesTable>(session, QStringLiteral("profile_id = ? AND tmdb_id = ?"), {profileId, *tmdb}, seriesIdOf);
    if (id.startsWith(u"src:") && !stripPrefix(id).trimmed().isEmpty())
        return singleItemWhere<SeriesTable>(session, QStringLiteral("profile_id = ? AND xtream_id = ?"),
                                            {profileId, stripPrefix(id).trimmed()}, seriesIdOf);
    return std::nullopt;
}

// An episode with the facts its stable id is made of.
struct EpisodeRow {
    qint64 id = 0;
    QString streamUrl;
    HistoryStableId::EpisodeFields fields;
};

// The clause refers to the aliases e, s and ser of this query. The left joins keep an episode
// whose season or series row is missing; the fields from there are then empty.
std::optional<EpisodeRow> episodeWhere(DbSession &session, const QString &clause, const SqlParams &params)
{
    const std::optional<SqlRow> row = session.queryOne(
        QStringLiteral("SELECT e.id, e.stream_url, ser.tmdb_id, s.season_number, e.episode_number FROM episodes e "
                       "LEFT JOIN seasons s ON s.id = e.season_id LEFT JOIN series ser ON ser.id = e.series_id WHERE ")
            + clause + QStringLiteral(" LIMIT 1"),
        params);
    if (!row)
        return std::nullopt;
    // Anything but an integer becomes no number, so that a missing season or episode is not taken
    // for number 0.
    const auto number = [](const SqlValue &value) { return value.isInteger() ? std::optional<qint64>(value.integer()) : std::nullopt; };
    EpisodeRow episode{row->at(0).integer(), row->at(1).toText(), {}};
    // The stream address is handed on with the numbers, so the stable id has it at hand when the
    // series facts are incomplete.
    episode.fields = {.seriesTmdbId = normalizeTmdbId(row->at(2).isNull() ? std::nullopt : std::optional<QString>(row->at(2).toText())),
                      .seasonNumber = number(row->at(3)),
                      .episodeNumber = number(row->at(4)),
                      .streamUrl = episode.streamUrl};
    return episode;
}

std::optional<EpisodeRow> episodeNamedBy(Rows &rows, const QString &id)
{
    DbSession &session = rows.session;
    const qint64 profileId = rows.profileId;
    if (const std::optional<qint64> number = readIntegerText(id))
        return episodeWhere(session, QStringLiteral("e.profile_id = ? AND e.id = ?"), {profileId, *number});
    if (const QString address = addressOf(id); !address.isEmpty()) {
        // The address lookup gives the plain episode row. It is read again by its id to get the
        // season and series facts that the stable id needs.
        if (const auto found = rows.byAddress<EpisodesTable>(address))
            return episodeWhere(session, QStringLiteral("e.id = ?"), {found->id});
        return std::nullopt;
    }
    // From the series by its TMDB id, which is indexed, down to the episode.
    static const QRegularExpression tmdbEpisode(QStringLiteral("^tmdb:(.+):S(\\d+)E(\\d+)$"));
    // The inner query has aliases of its own, ending in 2, to stay apart from the joins of
    // episodeWhere around it. An id of another form, such as "src:", finds no episode.
    if (const QRegularExpressionMatch match = tmdbEpisode.match(id); match.hasMatch())
        return episodeWhere(session,
                            QStringLiteral("e.id = (SELECT e2.id FROM series ser2 JOIN seasons s2 ON s2.series_id = ser2.id JOIN episodes e2 "
                                           "ON e2.season_id = s2.id WHERE ser2.profile_id = ? AND ser2.tmdb_id = ? AND s2.season_number = ? "
                                           "AND e2.episode_number = ? LIMIT 1)"),
                            {profileId, match.captured(1).trimmed(), match.captured(2).toLongLong(), match.captured(3).toLongLong()});
    return std::nullopt;
}

// The id that a local caller's id of an item without a catalogue row stands for.
QString uncataloguedId(const QString &id, const QString &name, const QString &type)
{
    // A prefixed id already says what it is; it only passes through the function that takes logins
    // out of ids.
    if (hasKnownPrefix(id))
        return CredentialFreeAddress::ofItemId(id);
    if (looksLikeUrl(id))
        return HistoryStableId::ofAddress(id);
    // A local row id of a row that is gone means nothing elsewhere: it stays on this device.
    if (readIntegerText(id))
        return (type == u"EPISODE" || name.isEmpty()) ? id : QStringLiteral("name:") + name;
    if (type == u"MOVIE" || type == u"SERIES") {
        if (const std::optional<QString> tmdb = normalizeTmdbId(id))
            return QStringLiteral("tmdb:") + *tmdb;
        // Without a name the id itself takes its place, so the result is never a bare "name:" for
        // a filled id.
        return QStringLiteral("name:") + (name.isEmpty() ? id : name);
    }
    // A channel id that is neither prefixed, an address nor a number is taken for a guide id.
    if (type == u"CHANNEL")
        return QStringLiteral("tvg:") + id;
    return id;
}

// Gathers the forms from three sources: the id as given, the catalogue row if one is found, and
// the canonical id. The given name is used only when the canonical id must be made without a row;
// otherwise the catalogue's own title counts.
Named named(Rows &rows, const QString &itemId, const QString &itemName, const QString &itemType)
{
    DbSession &session = rows.session;
    const qint64 profileId = rows.profileId;
    const QString id = itemId.trimmed();
    const QString type = normalizeItemType(itemType);
    const QString name = itemName.trimmed();
    Named result;
    // The caller's own id goes in first and stays first in the list, even if no row is found.
    result.forms.add(id);
    if (const QString address = addressOf(id); !address.isEmpty())
        result.forms.addAddress(address);
    if (type == u"MOVIE") {
        if (const std::optional<Movie> movie = movieNamedBy(rows, id)) {
            result.catalogued = true;
            result.canonical = movieIdOf(*movie);
            // Older rows may stand under the local row id, so it is a form as well, here and for
            // the other types.
            result.forms.add(QString::number(movie->id));
            result.forms.addAddress(movie->streamUrl);
            if (const std::optional<QString> tmdb = normalizeTmdbId(movie->tmdbId)) {
                result.forms.add(QStringLiteral("tmdb:") + *tmdb);
                // The film's other versions: what was saved under their addresses before the match is it too.
                for (const Movie &version : session.select<MoviesTable>(
                         QStringLiteral("WHERE profile_id = ? AND tmdb_id = ? AND id <> ? LIMIT %1").arg(kVersionsRead),
                         {profileId, *tmdb, movie->id})) {
                    // A version contributes its row id and its addresses, but not its source item
                    // id or title. The id <> ? condition leaves out the movie handled above.
                    result.forms.add(QString::number(version.id));
                    result.forms.addAddress(version.streamUrl);
                }
            }
            // The source item id and the title are weaker names than an address, so they pass
            // through the check for a single item.
            addUniqueForms<MoviesTable>(session, result.forms, profileId, type, movieIdOf,
                                        {{QStringLiteral("source_item_id"), {QStringLiteral("src:"), movie->sourceItemId.value_or(QString())}},
                                         {QStringLiteral("name"), {QStringLiteral("name:"), movie->name}}});
        }
    } else if (type == u"CHANNEL") {
        if (const std::optional<ChannelRecord> channel = channelNamedBy(rows, id)) {
            result.catalogued = true;
            result.canonical = channelIdOf(*channel);
            result.forms.add(QString::number(channel->id));
            result.forms.addAddress(channel->streamUrl);
            // The guide id is added without that check, because channels with the same guide id
            // are one item to the history.
            if (const QString guide = channel->tvgId.value_or(QString()).trimmed(); !guide.isEmpty())
                result.forms.add(QStringLiteral("tvg:") + guide);
            addUniqueForms<ChannelsTable>(session, result.forms, profileId, type, channelIdOf,
                                          {{QStringLiteral("source_item_id"), {QStringLiteral("src:"), channel->sourceItemId.value_or(QString())}},
                                           {QStringLiteral("name"), {QStringLiteral("name:"), channel->name}}});
        }
    } else if (type == u"SERIES") {
        if (const std::optional<SeriesData> series = seriesNamedBy(rows, id)) {
            result.catalogued = true;
            result.canonical = seriesIdOf(*series);
            // A series adds no address forms, only its row id, its TMDB id and the checked names
            // below.
            result.forms.add(QString::number(series->id));
            if (const std::optional<QString> tmdb = normalizeTmdbId(series->tmdbId))
                result.forms.add(QStringLiteral("tmdb:") + *tmdb);
            addUniqueForms<SeriesTable>(session, result.forms, profileId, type, seriesIdOf,
                                        {{QStringLiteral("xtream_id"), {QStringLiteral("src:"), series->xtreamId.value_or(QString())}},
                                         {QStringLiteral("name"), {QStringLiteral("name:"), series->name}}});
        }
    } else if (type == u"EPISODE") {
        // Episodes get no forms from a source item id or title: the row id, the addresses and the
        // canonical id are all they add.
        if (const std::optional<EpisodeRow> episode = episodeNamedBy(rows, id)) {
            result.catalogued = true;
            result.canonical = HistoryStableId::ofEpisode(episode->fields);
            result.forms.add(QString::number(episode->id));
            result.forms.addAddress(episode->streamUrl);
        }
    }
    // Reached without a catalogue row, but also when the row gave an empty stable id. The
    // catalogued flag can therefore be true with an id made here.
    if (result.canonical.isEmpty())
        result.canonical = uncataloguedId(id, name, type);
    // Added last so that a search by the forms also finds rows saved under the canonical id. If it
    // is in the list already, it keeps its earlier place.
    result.forms.add(result.canonical);
    return result;
}

} // namespace

HistoryCatalog::HistoryCatalog(DbSession &session, qint64 profileId, bool manyLookups)
    : m_rows(std::make_unique<Rows>(session, profileId, manyLookups))
{
}

// Defined here and not in the class, because unique_ptr needs the complete type Rows to destroy
// it.
HistoryCatalog::~HistoryCatalog() = default;

// The central entry point that the other methods go through. A blank id gives an empty identity
// without a query, and callers have to expect the empty canonical id.
HistoryCatalog::Identity HistoryCatalog::identify(const QString &itemId, const QString &itemType, const std::optional<QString> &itemName)
{
    if (itemId.trimmed().isEmpty())
        return {};
    const Named item = named(*m_rows, itemId, itemName.value_or(QString()), itemType);
    // The order of the values follows the fields of Identity: canonical id, candidates,
    // catalogued.
    return {item.canonical, item.forms.ids(), item.catalogued};
}

// Name and type stand in the opposite order to identify(). All are strings, so a mix-up would
// compile and look in no table at all.
QString HistoryCatalog::canonicalItemId(const QString &itemId, const QString &itemName, const QString &itemType)
{
    return identify(itemId, itemType, itemName).canonicalId;
}

QStringList HistoryCatalog::candidateItemIds(const QString &itemId, const QString &itemType, const std::optional<QString> &itemName)
{
    return identify(itemId, itemType, itemName).candidateIds;
}

// For ids that come from the account. No value means that the id cannot be used on this device, as
// opposed to an id without a catalogue row, which still gets a canonical one.
std::optional<QString> HistoryCatalog::canonicalRemoteItemId(const QString &itemType, const QString &itemId, const QString &itemName)
{
    const std::optional<Identity> item = remoteIdentity(itemType, itemId, itemName);
    return item ? std::optional<QString>(item->canonicalId) : std::nullopt;
}

std::optional<HistoryCatalog::Identity> HistoryCatalog::remoteIdentity(const QString &itemType, const QString &itemId, const QString &itemName)
{
    const QString normalized = normalizeRemoteItemId(itemType, itemId);
    // Checked before identify(), so an id that is empty or does not travel costs no query and is
    // not matched with a local row.
    if (normalized.isEmpty() || !travels(normalized))
        return std::nullopt;
    return identify(normalized, itemType, itemName);
}

namespace HistoryItemAliases {

QString canonicalItemId(DbSession &session, const QString &itemId, const QString &itemName, const QString &itemType,
                        qint64 profileId)
{
    // Builds a catalogue for this one call, so nothing is reused between calls. For a long list of
    // ids, one HistoryCatalog made for many lookups saves repeated address searches.
    return HistoryCatalog(session, profileId).canonicalItemId(itemId, itemName, itemType);
}

QStringList candidateItemIds(DbSession &session, const QString &itemId, const QString &itemType, qint64 profileId,
                             const std::optional<QString> &itemName)
{
    return HistoryCatalog(session, profileId).candidateItemIds(itemId, itemType, itemName);
}

} // namespace HistoryItemAliases
