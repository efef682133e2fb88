/*
 * Reads from the local SQLite database what the sports matchers need: channels by id or saved
 * choice, guide programmes, and channels whose names may fit an event or a broadcaster. Methods
 * build their SQL and its values first and then run them inside a database read. Values are bound
 * by position, so their order has to follow the question marks in the text. Long lists are cut
 * into chunks, and guide programmes are read through one representative channel per guide, so a
 * guide shared by many channels is read once.
 */
#include "features/sports/data/sports_channel_source.h"

#include "core/database/app_database.h"
#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "features/epg/data/store/epg_offsets_source.h"
#include "features/sports/data/sports_channel_sql.h"

#include <algorithm>
#include <cstdlib>

using namespace SportsChannelSql;

namespace {

const QString kCategory = QStringLiteral("SportHub");
constexpr qint64 kMinuteMs = 60 * 1000;
// A guide channel airs about forty programmes in the day's search window.
constexpr qsizetype kProgrammesPerChannelGuess = 40;

// Keeps NULL apart from an empty text, which toText() alone would not show to the caller.
std::optional<QString> optionalText(const SqlValue &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toText();
}

// Reads columns by name, so the statements that feed it may list them in any order.
SportsChannelRow channelRowOf(const SqlRow &row)
{
    return SportsChannelRow{row.value(u"id").integer(),
                            row.value(u"name").toText(),
                            row.value(u"group").toText(),
                            row.value(u"playlist_id").integer(),
                            optionalText(row.value(u"logo")),
                            optionalText(row.value(u"source_item_id")),
                            optionalText(row.value(u"original_name"))};
}

// Cuts a list into runs of at most size values, in order: five values with size 2 give 2, 2 and 1.
// An empty list gives no chunk, so loops over the result do nothing. size must be above zero, or
// the loop would not advance.
template<typename Value>
QList<QList<Value>> chunksOf(const QList<Value> &values, qsizetype size)
{
    QList<QList<Value>> chunks;
    for (qsizetype start = 0; start < values.size(); start += size)
        chunks.append(values.mid(start, size));
    return chunks;
}

// The profile's first live channel that meets `condition`.
std::optional<SportsChannelRow> firstLiveRow(DbSession &s, const QString &condition, SqlParams params)
{
    // The condition becomes part of the statement, so it must be fixed text with question marks.
    // The profile id comes first in params because its mark stands before those of the condition.
    // Ordering by id makes the pick repeatable when several rows fit.
    const QString sql = QStringLiteral("SELECT ") + kRowColumns + QStringLiteral(" FROM channels c WHERE c.profile_id = ? AND c.duration = -1 AND ")
        + condition + QStringLiteral(" ORDER BY c.id LIMIT 1");
    for (const SqlRow &row : s.query(sql, params))
        return channelRowOf(row);
    return std::nullopt;
}

// Finds the channel a saved choice means, from the most exact key to the loosest: a legacy choice
// by its row id alone, a newer one within its playlist by item id, then by group and name. Without
// a playlist a newer choice cannot be resolved.
std::optional<SportsChannelRow> resolveChoice(DbSession &s, const SportsChannelChoice &choice, qint64 profileId)
{
    if (choice.isLegacy())
        return firstLiveRow(s, QStringLiteral("c.id = ?"), {profileId, *choice.legacyChannelId});
    if (!choice.playlist)
        return std::nullopt;
    if (choice.item) {
        // A miss does not end the search: a channel whose item id is no longer there can still be
        // found by group and name below.
        if (std::optional<SportsChannelRow> row =
                firstLiveRow(s, QStringLiteral("c.playlist_id = ? AND c.source_item_id = ?"), {profileId, *choice.playlist, *choice.item}))
            return row;
    }
    // Both parts are needed. The saved name is compared with the row's original_name, and with
    // name only where original_name is NULL.
    if (choice.group && choice.name)
        return firstLiveRow(s, QStringLiteral("c.playlist_id = ? AND c.\"group\" = ? AND coalesce(c.original_name, c.name) = ?"),
                            {profileId, *choice.playlist, *choice.group, *choice.name});
    return std::nullopt;
}

// One side of a full-text term: its first aliases as phrases, alone or joined by OR.
std::optional<QString> ftsSide(const QStringList &aliases)
{
    QStringList phrases;
    for (const QString &alias : aliases.mid(0, SportsChannelSource::kAliasesPerSide)) {
        // A quote inside an alias would end the phrase early and break the full-text syntax, so it
        // becomes a space.
        const QString phrase = QString(alias).replace(QLatin1Char('"'), QLatin1Char(' ')).trimmed();
        // Phrases of fewer than two characters are left out; if none remains, the side has no
        // value and its event gets no term.
        if (phrase.size() >= 2)
            phrases.append(QLatin1Char('"') + phrase + QLatin1Char('"'));
    }
    if (phrases.isEmpty())
        return std::nullopt;
    if (phrases.size() == 1)
        return phrases.front();
    // The brackets keep the OR together once the caller joins this side to the other with AND.
    return QLatin1Char('(') + phrases.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

SportsChannelSource::SportsChannelSource(AppDatabase &database, EpgOffsetsSource &offsets)
    : m_database(database)
    , m_offsets(offsets)
{
}

// Sorts in three ranks: priority names first, then ordinary ones, then event channels. A name that
// fits both pattern lists takes the first rank, as CASE stops at its first hit. The limit applies
// after sorting, so event channels are the first to be cut.
QCoro::Task<QList<SportsChannelRow>> SportsChannelSource::readSportChannels(QSet<QString> hiddenGroups, qint64 profileId)
{
    SqlParams params{profileId};
    QString sql = QStringLiteral("SELECT ") + kRowColumns + QStringLiteral(" FROM channels c WHERE c.profile_id = ? AND c.duration = -1 AND ")
        + sportFilter(hiddenGroups, params) + QStringLiteral(" ORDER BY CASE WHEN ") + nameLikeAny(priorityNamePatterns(), params)
        + QStringLiteral(" THEN 0 WHEN ") + nameLikeAny(eventChannelNamePatterns(), params)
        + QStringLiteral(" THEN 2 ELSE 1 END, c.name COLLATE NOCASE, c.id LIMIT ") + QString::number(kSportChannelsLimit);
    co_return co_await m_database.read([sql, params](DbSession &s) {
        QList<SportsChannelRow> rows;
        for (const SqlRow &row : s.query(sql, params))
            rows.append(channelRowOf(row));
        return rows;
    });
}

// Resolves the choices within one database read. A choice whose channel is not found has no entry
// in the result, so callers must expect missing keys.
QCoro::Task<QHash<QString, SportsChannelRow>> SportsChannelSource::resolveChoices(SportsChannelChoices choices, qint64 profileId)
{
    if (choices.isEmpty())
        co_return {};
    co_return co_await m_database.read([choices, profileId](DbSession &s) {
        QHash<QString, SportsChannelRow> rows;
        for (const auto &[eventKey, choice] : choices) {
            if (std::optional<SportsChannelRow> row = resolveChoice(s, choice, profileId))
                rows.insert(eventKey, std::move(*row));
        }
        return rows;
    });
}

// Ids without a row are absent from the result. The statement tests neither the profile nor
// whether a channel is live, so the ids must come from a query that did.
QCoro::Task<QHash<qint64, SportsChannelRow>> SportsChannelSource::readChannels(QSet<qint64> ids)
{
    if (ids.isEmpty())
        co_return {};
    QList<qint64> sorted = ids.values();
    // The order of a set varies, so sorting gives the same ids the same chunks each time.
    std::sort(sorted.begin(), sorted.end());
    // SQLite limits the bound values in one statement, so each chunk gets a statement of its own.
    co_return co_await m_database.read([chunks = chunksOf(sorted, kIdsPerChunk)](DbSession &s) {
        QHash<qint64, SportsChannelRow> rows;
        for (const QList<qint64> &chunk : chunks) {
            const SqlParams params(chunk.begin(), chunk.end());
            const QString sql = QStringLiteral("SELECT ") + kRowColumns + QStringLiteral(" FROM channels c WHERE c.id IN (")
                + placeholders(chunk.size()) + QLatin1Char(')');
            for (const SqlRow &row : s.query(sql, params)) {
                const SportsChannelRow channel = channelRowOf(row);
                rows.insert(channel.id, channel);
            }
        }
        return rows;
    });
}

// Builds one full-text query over the channel names, in which both sides of an event must occur.
// Home aliases Reds and Red Team against Blues give name : ((("Reds" OR "Red Team") AND "Blues")).
// No usable event gives no value, so the caller can skip the search.
std::optional<QString> SportsChannelSource::eventChannelFtsQuery(const QList<SportsMatchEvent> &events)
{
    QStringList terms;
    for (const SportsMatchEvent &event : events) {
        // Counts terms and not events, so events without usable aliases do not use up the limit.
        if (terms.size() >= kFtsTermsLimit)
            break;
        const std::optional<QString> home = ftsSide(event.homeAliases);
        const std::optional<QString> away = ftsSide(event.awayAliases);
        if (home && away)
            terms.append(QLatin1Char('(') + *home + QStringLiteral(" AND ") + *away + QLatin1Char(')'));
    }
    if (terms.isEmpty())
        return std::nullopt;
    return QStringLiteral("name : (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Searches chunk by chunk and gathers the channels in the order they are found. The result names
// candidates only; which event a channel belongs to is not recorded here.
QCoro::Task<QList<SportsNamedChannel>> SportsChannelSource::readEventChannels(QList<SportsMatchEvent> events, QSet<QString> hiddenGroups,
                                                                              qint64 profileId)
{
    // Removed before chunking, so these events take no places in a chunk. The list is this
    // coroutine's own copy, and the caller's stays whole.
    events.removeIf([](const SportsMatchEvent &event) { return event.sport == SportKind::tennis; });
    QList<SportsNamedChannel> channels;
    // Kept across the chunks, because one channel name can fit events in two of them.
    QSet<qint64> seen;
    for (const QList<SportsMatchEvent> &chunk : chunksOf(events, kEventsPerChunk)) {
        const std::optional<QString> query = eventChannelFtsQuery(chunk);
        if (!query)
            continue;
        SqlParams params{*query, profileId};
        // The full-text query leads the join, so it runs once and each channel it finds is one row
        // lookup; led by the profile's index, the join would read every channel of the profile.
        const QString sql = QStringLiteral("SELECT c.id AS id, c.name AS name FROM channels_fts f CROSS JOIN channels c ON c.id = f.rowid "
                                           "WHERE channels_fts MATCH ? AND c.profile_id = ? AND c.duration = -1")
            + hiddenGroupClause(hiddenGroups, params) + QStringLiteral(" LIMIT ") + QString::number(kEventChannelsPerChunk);
        // Each chunk has its own try, so a failing search costs only that chunk's channels and the
        // others are still read.
        try {
            const QList<SportsNamedChannel> found = co_await m_database.read([sql, params](DbSession &s) {
                QList<SportsNamedChannel> rows;
                for (const SqlRow &row : s.query(sql, params))
                    rows.append(SportsNamedChannel{row.value(u"id").integer(), row.value(u"name").toText()});
                return rows;
            });
            for (const SportsNamedChannel &channel : found) {
                if (!seen.contains(channel.id)) {
                    seen.insert(channel.id);
                    channels.append(channel);
                }
            }
        } catch (const std::exception &error) {
            diagnostics().debug(kCategory, QStringLiteral("[SPORT-HUB] event channels skipped: ") + errorTypeName(error));
        }
    }
    co_return channels;
}

// Picks one channel per guide among the live sport channels: the one with the lowest id. A guide
// ranks first as soon as one of its channels has a priority name, because MIN over the ranks takes
// the 0. Equal ranks go by guide key, which settles what the limit cuts.
QCoro::Task<QList<SportsChannelSource::Representative>> SportsChannelSource::readRepresentatives(QSet<QString> hiddenGroups, qint64 profileId)
{
    SqlParams params{profileId, profileId, profileId};
    // Few channels have a guide: testing that first spares the many name patterns on all the others. A
    // plain AND would not do, as the planner tests the term with a subquery last. The guide ids are in
    // the rows alone, and reading the table in order is cheaper than one seek per channel of an index.
    const QString sql = kGuidedChannels + QStringLiteral("SELECT MIN(c.id) AS id, ") + kGuideKeyOverGuided
        + QStringLiteral(" AS guide FROM channels c NOT INDEXED WHERE c.profile_id = ? AND c.duration = -1 AND CASE WHEN ")
        + kGuideKeyOverGuided + QStringLiteral(" IS NULL THEN 0 ELSE ") + sportFilter(hiddenGroups, params)
        + QStringLiteral(" END GROUP BY guide ORDER BY MIN(CASE WHEN ") + nameLikeAny(priorityNamePatterns(), params)
        + QStringLiteral(" THEN 0 ELSE 1 END), guide LIMIT ") + QString::number(kRepresentativesLimit);
    co_return co_await m_database.read([sql, params](DbSession &s) {
        QList<Representative> representatives;
        for (const SqlRow &row : s.query(sql, params))
            representatives.append(Representative{row.value(u"guide").toText(), row.value(u"id").integer()});
        return representatives;
    });
}

QCoro::Task<QList<SportsChannelSource::Representative>> SportsChannelSource::visibleRepresentatives(
    QList<Representative> representatives, VisibilityTest visible, QSet<QString> hiddenGroups, qint64 profileId)
{
    co_return co_await m_database.read([representatives, visible, hiddenGroups, profileId](DbSession &s) {
        // The first query returns no guide key, so this leads from a channel id back to its guide.
        QHash<qint64, QString> guideOfId;
        for (const Representative &representative : representatives)
            guideOfId.insert(representative.id, representative.guide);
        QSet<QString> hiddenKeys;
        for (const QList<Representative> &chunk : chunksOf(representatives, kRepresentativesPerChunk)) {
            SqlParams params;
            for (const Representative &representative : chunk)
                params.emplace_back(representative.id);
            const QString sql = QStringLiteral("SELECT c.id AS id, c.name AS name, c.\"group\" AS \"group\", c.playlist_id AS playlist_id "
                                               "FROM channels c WHERE c.id IN (")
                + placeholders(chunk.size()) + QLatin1Char(')');
            for (const SqlRow &row : s.query(sql, params)) {
                if (!visible(channelRowOf(row)))
                    hiddenKeys.insert(guideOfId.value(row.value(u"id").integer()));
            }
        }
        // With nothing hidden the list stands as it is and the second query is spared.
        if (hiddenKeys.isEmpty())
            return representatives;

        QList<QString> keys = hiddenKeys.values();
        std::sort(keys.begin(), keys.end());
        QHash<QString, qint64> replacements;
        for (const QList<QString> &chunk : chunksOf(keys, kRepresentativesPerChunk)) {
            SqlParams params{profileId};
            for (const QString &key : chunk)
                params.emplace_back(key);
            const QString sql = QStringLiteral("SELECT c.id AS id, c.name AS name, c.\"group\" AS \"group\", c.playlist_id AS playlist_id, ")
                + kGuideKey + QStringLiteral(" AS guide FROM channels c WHERE c.profile_id = ? AND c.duration = -1 AND ") + kGuideKey
                + QStringLiteral(" IN (") + placeholders(chunk.size()) + QLatin1Char(')') + hiddenGroupClause(hiddenGroups, params)
                + QStringLiteral(" ORDER BY c.id LIMIT ") + QString::number(kReplacementsPerChunk);
            for (const SqlRow &row : s.query(sql, params)) {
                const QString guide = row.value(u"guide").toText();
                // Rows come by ascending id within a chunk, so the first visible one wins and
                // later ones are passed over.
                if (!replacements.contains(guide) && visible(channelRowOf(row)))
                    replacements.insert(guide, row.value(u"id").integer());
            }
        }
        QList<Representative> result;
        for (const Representative &representative : representatives) {
            if (!hiddenKeys.contains(representative.guide))
                result.append(representative);
            else if (replacements.contains(representative.guide))
                result.append(Representative{representative.guide, replacements.value(representative.guide)});
        }
        return result;
    });
}

// Reads the programmes that overlap the window, with each channel's time offset already applied.
// Representatives are chosen first, then checked for visibility if a test is given, and only then
// are offsets and programmes read for those that remain.
QCoro::Task<QList<SportsGuideProgramme>> SportsChannelSource::readGuideProgrammes(std::optional<VisibilityTest> visible,
                                                                                  QSet<QString> hiddenGroups, QDateTime from,
                                                                                  qint64 profileId, QDateTime to)
{
    QList<Representative> representatives = co_await readRepresentatives(hiddenGroups, profileId);
    if (visible)
        representatives = co_await visibleRepresentatives(representatives, *visible, hiddenGroups, profileId);
    if (representatives.isEmpty())
        co_return {};

    QSet<qint64> ids;
    for (const Representative &representative : representatives)
        ids.insert(representative.id);
    const QHash<qint64, int> offsets = co_await m_offsets.getEffectiveOffsetsForChannels(ids, profileId);
    // The largest offset in either direction, in minutes. It widens the window for all channels
    // alike, so one statement can serve channels with different offsets.
    int widest = 0;
    for (int minutes : offsets)
        widest = std::max(widest, std::abs(minutes));

    co_return co_await m_database.read([representatives, offsets, widest, from, to, profileId](DbSession &s) {
        QList<SportsGuideProgramme> programmes;
        // Reserves room by a guess, 20,000 entries for 500 channels; a wrong guess affects only
        // memory and copying, not the result.
        programmes.reserve(representatives.size() * kProgrammesPerChannelGuess);
        for (const QList<Representative> &chunk : chunksOf(representatives, kChannelsPerProgrammeChunk)) {
            QHash<qint64, QString> guideOfId;
            // The end comes before the start, as the statement tests start first. Stored times
            // lack the offset: with a window end of 04:00 and an offset of -120 minutes, a
            // programme stored at 05:00 really airs at 03:00, and the widened bound of 06:00 lets
            // it in. Rows are not cut back afterwards, so some may lie outside the window.
            SqlParams params{profileId, to.addSecs(qint64(widest) * 60), from.addSecs(-qint64(widest) * 60)};
            for (const Representative &representative : chunk) {
                guideOfId.insert(representative.id, representative.guide);
                params.emplace_back(representative.id);
            }
            // The order of these columns is fixed by the reads at places 0 to 5 below; change both
            // together. NULL descriptions and categories become empty texts, and descriptions are
            // shortened in SQL before they are copied.
            const QString sql = QStringLiteral("SELECT channel_id, start, \"end\", title, substr(coalesce(description, ''), 1, ")
                + QString::number(kDescriptionLength)
                + QStringLiteral(") AS description, coalesce(category, '') AS category FROM programs WHERE profile_id = ? AND start < ? "
                                 "AND \"end\" > ? AND channel_id IN (")
                + placeholders(chunk.size()) + QLatin1Char(')');
            // Tens of thousands of rows: the columns are read by their place in the statement above.
            for (const SqlRow &row : s.query(sql, params)) {
                const qint64 channelId = row.at(0).integer();
                // A channel without an entry in offsets gets 0 and keeps its stored times.
                const qint64 shift = qint64(offsets.value(channelId)) * kMinuteMs;
                // Stored times are in seconds and results in milliseconds: a start of 1,000 with
                // an offset of 30 minutes becomes 1,000,000 + 1,800,000 = 2,800,000.
                programmes.append(SportsGuideProgramme{{channelId},
                                                       guideOfId.value(channelId),
                                                       row.at(1).integer() * 1000 + shift,
                                                       row.at(2).integer() * 1000 + shift,
                                                       row.at(3).toText(),
                                                       row.at(4).toText(),
                                                       row.at(5).toText()});
            }
        }
        return programmes;
    });
}

// Takes the longest run of the letters a to z and digits from a channel name, in lower case, as a
// word for a LIKE search. Sport 1 HD has the runs sport, 1 and hd and gives sport. Such a run
// cannot contain the LIKE wildcards % and _.
std::optional<QString> SportsChannelSource::likeWord(const QString &channelName)
{
    const QString lower = channelName.toLower();
    QString longest;
    QString run;
    // Runs one step past the end, where the null character closes a run that reaches the last
    // letter. Stopping earlier would lose that run.
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        const QChar c = i < lower.size() ? lower[i] : QChar();
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            run.append(c);
            continue;
        }
        // Strictly longer, so the first of several equally long runs is kept.
        if (run.size() > longest.size())
            longest = run;
        run.clear();
    }
    // A single character would fit nearly every name, so such a channel name yields no word.
    if (longest.size() < 2)
        return std::nullopt;
    return longest;
}

// Gathers a wide set of candidates: a channel qualifies if its name contains one word of one
// broadcaster channel name. Sport 1 searches for %sport%, which also finds Sport 2, so the matcher
// has to decide which channels really fit.
QCoro::Task<QList<SportsBroadcastChannel>> SportsChannelSource::readBroadcastChannels(QList<SportsBroadcaster> broadcasters,
                                                                                      QSet<QString> hiddenGroups, qint64 profileId)
{
    QStringList words;
    for (const SportsBroadcaster &broadcaster : broadcasters) {
        for (const QString &name : broadcaster.channels) {
            const std::optional<QString> word = likeWord(name);
            // Many channel names of one broadcaster share their longest word, and each word needs
            // only one pattern.
            if (word && !words.contains(*word))
                words.append(*word);
        }
    }
    // Without a word there is nothing to search for, and the name condition below would have no
    // patterns.
    if (words.isEmpty())
        co_return {};
    SqlParams params{profileId};
    QStringList patterns;
    for (const QString &word : words)
        patterns.append(QLatin1Char('%') + word + QLatin1Char('%'));
    // The lowest ids are kept when more channels fit than the limit allows, so a repeated read of
    // unchanged rows gives the same list.
    const QString sql = QStringLiteral("SELECT c.id AS id, c.name AS name, ") + kGuideKey
        + QStringLiteral(" AS guide FROM channels c WHERE c.profile_id = ? AND c.duration = -1 AND (") + nameLikeAny(patterns, params)
        + QLatin1Char(')') + hiddenGroupClause(hiddenGroups, params) + QStringLiteral(" ORDER BY c.id LIMIT ")
        + QString::number(kBroadcastChannelsLimit);
    co_return co_await m_database.read([sql, params](DbSession &s) {
        QList<SportsBroadcastChannel> channels;
        // A channel without a guide stays in the list with no guide value; the finder then
        // collects no programmes for it.
        for (const SqlRow &row : s.query(sql, params))
            channels.append(SportsBroadcastChannel{row.value(u"id").integer(), row.value(u"name").toText(), optionalText(row.value(u"guide"))});
        return channels;
    });
}
