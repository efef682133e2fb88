/*
 * Answers the guide queries from the published table. Stored times are unshifted, so the range
 * queries widen their SQL bounds by the largest offset that matters, shift each row by its
 * channel's own offset and then test the shifted times against the range or moment asked for.
 * Queries with a channel list fetch their offsets first; those over a whole profile widen by the
 * profile's maximum and look up offsets only for the channels found. Without a valid profile no
 * offsets apply and the rows of all profiles are searched.
 */
#include "features/epg/data/store/epg_repository.h"

#include "features/epg/data/store/epg_offsets_source.h"
#include "features/epg/data/store/epg_program_publisher.h"

#include <algorithm>

namespace {

constexpr qint64 kSecondsPerMinute = 60;
// Now/next reads programmes that end later than 12 hours before the moment and start earlier than
// 36 hours after it, both limits widened by the offsets; a next programme further ahead isn't
// found.
constexpr qint64 kNowNextPastHours = 12;
constexpr qint64 kNowNextFutureHours = 36;
constexpr qint64 kSecondsPerHour = 3600;

// programFromRow reads these columns by name, so a column dropped here has to go there as well.
const QString kProgramColumns =
    QStringLiteral("id, channel_id, title, description, start, \"end\", category, icon, created_at");

// Ids below 1 count as no profile: the callers then add no profile condition and skip the offsets.
std::optional<qint64> resolvedProfileId(const std::optional<qint64> &profileId)
{
    if (!profileId || *profileId < 1)
        return std::nullopt;
    return profileId;
}

QDateTime timeOf(const SqlValue &value)
{
    return QDateTime::fromSecsSinceEpoch(value.integer(), Qt::UTC);
}

Program programFromRow(const SqlRow &row)
{
    Program program;
    program.id = row.value(u"id").integer();
    program.channelId = row.value(u"channel_id").integer();
    program.title = row.value(u"title").toText();
    program.description = row.value(u"description").toText();
    program.start = timeOf(row.value(u"start"));
    program.end = timeOf(row.value(u"end"));
    program.category = row.value(u"category").toText();
    program.icon = row.value(u"icon").toText();
    const SqlValue created = row.value(u"created_at");
    if (!created.isNull())
        program.createdAt = timeOf(created);
    return program;
}

// A programme moved by the channel's offset; an offset of 0 gives it back unchanged.
template <typename Item> Item shifted(Item item, int offsetMinutes)
{
    if (offsetMinutes == 0)
        return item;
    // The qint64 factor makes the product 64-bit; 90 minutes become 5400 seconds, and a negative
    // offset moves the programme earlier.
    item.start = item.start.addSecs(offsetMinutes * kSecondsPerMinute);
    item.end = item.end.addSecs(offsetMinutes * kSecondsPerMinute);
    return item;
}

// Offsets can point either way, so -120 and 30 give 120; without entries the result is 0.
int maxAbsoluteOffset(const QHash<qint64, int> &offsets)
{
    int largest = 0;
    for (const int offset : offsets)
        largest = std::max(largest, std::abs(offset));
    return largest;
}

// Both comparisons are strict: a programme that ends just as the range starts doesn't overlap it.
bool overlaps(const QDateTime &start, const QDateTime &end, const QDateTime &rangeStart, const QDateTime &rangeEnd)
{
    return start < rangeEnd && end > rangeStart;
}

QList<qint64> sortedIds(const QSet<qint64> &ids)
{
    QList<qint64> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

template <typename Item> void sortByStart(QHash<qint64, QList<Item>> &byChannel)
{
    for (auto it = byChannel.begin(); it != byChannel.end(); ++it)
        std::stable_sort(it->begin(), it->end(), [](const Item &a, const Item &b) { return a.start < b.start; });
}

// The offsets of the channels the rows name; none without a profile.
QCoro::Task<QHash<qint64, int>> offsetsOfRows(EpgOffsetsSource *offsets, const SqlRows &rows,
                                              std::optional<qint64> profile)
{
    if (!profile || !offsets || rows.empty())
        co_return QHash<qint64, int>();
    QSet<qint64> channels;
    for (const SqlRow &row : rows)
        channels.insert(row.value(u"channel_id").integer());
    co_return co_await offsets->getEffectiveOffsetsForChannels(channels, *profile);
}

// The largest offset of the whole profile, in seconds: how far the SQL bounds are widened.
QCoro::Task<qint64> widestOffsetSeconds(EpgOffsetsSource *offsets, std::optional<qint64> profile)
{
    if (!profile || !offsets)
        co_return 0;
    co_return qint64(co_await offsets->getMaxAbsoluteOffsetMinutes(*profile)) * kSecondsPerMinute;
}

} // namespace

// Channels with no programme in the window have no entry in the result, not an empty list.
QCoro::Task<QHash<qint64, QList<EpgProgramSlice>>>
EpgRepository::getProgramSlicesForWindow(QSet<qint64> channelIds, std::optional<qint64> profileId, QDateTime windowStart,
                                         QDateTime windowEnd)
{
    QHash<qint64, QList<EpgProgramSlice>> result;
    if (channelIds.isEmpty())
        co_return result;
    const std::optional<qint64> profile = resolvedProfileId(profileId);
    QHash<qint64, int> offsets;
    if (profile && m_offsets)
        offsets = co_await m_offsets->getEffectiveOffsetsForChannels(channelIds, *profile);
    // Example with an offset of 60 minutes and a window from 20:00 to 22:00: a programme stored as
    // 18:30 to 19:30 is shown from 19:30 to 20:30. The bound for the end moves from 20:00 to
    // 19:00, so the query still finds it.
    const qint64 widen = maxAbsoluteOffset(offsets) * kSecondsPerMinute;
    const QList<qint64> ids = sortedIds(channelIds);
    QString sql = QStringLiteral("SELECT id, channel_id, title, start, \"end\"\nFROM programs\nWHERE start < ? AND \"end\" > ?");
    // Values are appended in the order of the question marks: the two times, the profile if there
    // is one, then the channel ids.
    SqlParams params{windowEnd.addSecs(widen), windowStart.addSecs(-widen)};
    if (profile) {
        sql += QStringLiteral(" AND profile_id = ?");
        params.emplace_back(*profile);
    }
    sql += QStringLiteral(" AND channel_id IN (%1) ORDER BY channel_id ASC, start ASC")
               .arg(EpgProgramPublisher::placeholders(ids.size()));
    for (const qint64 id : ids)
        params.emplace_back(id);
    const SqlRows rows = co_await m_db.query(sql, params);
    for (const SqlRow &row : rows) {
        EpgProgramSlice slice{row.at(0).integer(), row.at(1).integer(), row.at(2).toText(), timeOf(row.at(3)),
                              timeOf(row.at(4))};
        // A channel without an entry in offsets gets 0 and isn't moved.
        slice = shifted(std::move(slice), offsets.value(slice.channelId));
        // The widened bounds let in rows that don't touch the window once shifted, above all for
        // channels with a smaller offset than the largest; this exact test drops them.
        if (slice.start < windowEnd && slice.end > windowStart)
            result[slice.channelId].append(std::move(slice));
    }
    sortByStart(result);
    co_return result;
}

QCoro::Task<QHash<qint64, NowNextPair>> EpgRepository::getNowNextForChannels(QSet<qint64> channelIds,
                                                                             std::optional<qint64> profileId,
                                                                             std::optional<QDateTime> at)
{
    QHash<qint64, NowNextPair> result;
    if (channelIds.isEmpty())
        co_return result;
    const QDateTime moment = at.value_or(m_clock.now());
    const std::optional<qint64> profile = resolvedProfileId(profileId);
    QHash<qint64, int> offsets;
    if (profile && m_offsets)
        offsets = co_await m_offsets->getEffectiveOffsetsForChannels(channelIds, *profile);
    const qint64 widen = maxAbsoluteOffset(offsets) * kSecondsPerMinute;
    // With a largest offset of 120 minutes and a moment of 12:00 on the 10th, the bounds are 22:00
    // on the 9th and 02:00 on the 12th.
    const QDateTime lower = moment.addSecs(-(widen + kNowNextPastHours * kSecondsPerHour));
    const QDateTime upper = moment.addSecs(widen + kNowNextFutureHours * kSecondsPerHour);
    const QList<qint64> ids = sortedIds(channelIds);
    QString sql = QStringLiteral("SELECT ") + kProgramColumns + QStringLiteral(" FROM programs WHERE channel_id IN (%1) ")
                                                                   .arg(EpgProgramPublisher::placeholders(ids.size()))
        + QStringLiteral("AND start < ? AND \"end\" > ?");
    SqlParams params;
    // Here the ids come first, because the IN list stands before the time conditions in this
    // query.
    for (const qint64 id : ids)
        params.emplace_back(id);
    params.emplace_back(upper);
    params.emplace_back(lower);
    if (profile) {
        sql += QStringLiteral(" AND profile_id = ?");
        params.emplace_back(*profile);
    }
    sql += QStringLiteral(" ORDER BY channel_id ASC, start ASC");
    const SqlRows rows = co_await m_db.query(sql, params);
    QHash<qint64, QList<Program>> byChannel;
    for (const SqlRow &row : rows) {
        Program program = programFromRow(row);
        // Copied first, as the programme is moved away in the next statement.
        const qint64 channel = program.channelId;
        byChannel[channel].append(shifted(std::move(program), offsets.value(channel)));
    }
    // Runs over the requested channels rather than the rows, so a channel without rows still gets
    // its empty pair.
    for (const qint64 channel : channelIds) {
        NowNextPair pair;
        for (const Program &program : byChannel.value(channel)) {
            // A programme is current from its start up to, but not including, its end. If several
            // overlap the moment, the one that started last wins; equal starts keep the first
            // seen.
            if (program.start <= moment && program.end > moment) {
                if (!pair.now || program.start > pair.now->start)
                    pair.now = program;
            } else if (program.start > moment) {
                if (!pair.next || program.start < pair.next->start)
                    pair.next = program;
            }
        }
        result.insert(channel, std::move(pair));
    }
    co_return result;
}

QCoro::Task<QList<Program>> EpgRepository::getProgramsForChannel(qint64 channelId, QDateTime start, QDateTime end,
                                                                 std::optional<qint64> profileId)
{
    const std::optional<qint64> profile = resolvedProfileId(profileId);
    int offset = 0;
    if (profile && m_offsets)
        offset = co_await m_offsets->getEffectiveOffsetForChannel(channelId, *profile);
    // One channel means one offset, so the query widens by just that; the absolute value serves
    // offsets in both directions.
    const qint64 widen = std::abs(offset) * kSecondsPerMinute;
    QString sql = QStringLiteral("SELECT ") + kProgramColumns
        + QStringLiteral(" FROM programs WHERE channel_id = ? AND start < ? AND \"end\" > ?");
    SqlParams params{channelId, end.addSecs(widen), start.addSecs(-widen)};
    if (profile) {
        sql += QStringLiteral(" AND profile_id = ?");
        params.emplace_back(*profile);
    }
    sql += QStringLiteral(" ORDER BY start ASC");
    const SqlRows rows = co_await m_db.query(sql, params);
    QList<Program> programs;
    for (const SqlRow &row : rows) {
        Program program = shifted(programFromRow(row), offset);
        if (overlaps(program.start, program.end, start, end))
            programs.append(std::move(program));
    }
    std::stable_sort(programs.begin(), programs.end(), [](const Program &a, const Program &b) { return a.start < b.start; });
    co_return programs;
}

QCoro::Task<QHash<qint64, QList<Program>>> EpgRepository::getProgramsForDateRange(QDateTime start, QDateTime end,
                                                                                  std::optional<qint64> profileId)
{
    QHash<qint64, QList<Program>> result;
    const std::optional<qint64> profile = resolvedProfileId(profileId);
    // The channels aren't known before the rows are read, so the widening uses the profile's
    // maximum; offsetsOfRows then fetches the exact offset per channel.
    const qint64 widen = co_await widestOffsetSeconds(m_offsets, profile);
    QString sql = QStringLiteral("SELECT ") + kProgramColumns + QStringLiteral(" FROM programs WHERE start < ? AND \"end\" > ?");
    SqlParams params{end.addSecs(widen), start.addSecs(-widen)};
    if (profile) {
        sql += QStringLiteral(" AND profile_id = ?");
        params.emplace_back(*profile);
    }
    sql += QStringLiteral(" ORDER BY start ASC");
    const SqlRows rows = co_await m_db.query(sql, params);
    if (rows.empty())
        co_return result;
    const QHash<qint64, int> offsets = co_await offsetsOfRows(m_offsets, rows, profile);
    for (const SqlRow &row : rows) {
        Program program = programFromRow(row);
        program = shifted(std::move(program), offsets.value(program.channelId));
        if (program.start < end && program.end > start)
            result[program.channelId].append(std::move(program));
    }
    sortByStart(result);
    co_return result;
}

QCoro::Task<QHash<qint64, Program>> EpgRepository::getAllCurrentPrograms(std::optional<qint64> profileId)
{
    QHash<qint64, Program> result;
    const QDateTime now = m_clock.now();
    const std::optional<qint64> profile = resolvedProfileId(profileId);
    const qint64 widen = co_await widestOffsetSeconds(m_offsets, profile);
    // The start bound is inclusive, unlike in the range queries, so a programme that starts at
    // this very moment counts as current.
    QString sql = QStringLiteral("SELECT ") + kProgramColumns + QStringLiteral(" FROM programs WHERE start <= ? AND \"end\" > ?");
    SqlParams params{now.addSecs(widen), now.addSecs(-widen)};
    if (profile) {
        sql += QStringLiteral(" AND profile_id = ?");
        params.emplace_back(*profile);
    }
    const SqlRows rows = co_await m_db.query(sql, params);
    const QHash<qint64, int> offsets = co_await offsetsOfRows(m_offsets, rows, profile);
    for (const SqlRow &row : rows) {
        Program program = programFromRow(row);
        program = shifted(std::move(program), offsets.value(program.channelId));
        if (program.start > now || program.end <= now)
            continue;
        // Rows come in no set order, so the start decides: of two current programmes of a channel
        // the later start stays, and a tie keeps the row read first.
        const auto current = result.constFind(program.channelId);
        if (current == result.constEnd() || program.start > current->start)
            result.insert(program.channelId, std::move(program));
    }
    co_return result;
}

QCoro::Task<std::optional<Program>> EpgRepository::getProgramDetailsById(qint64 programId, std::optional<qint64> profileId)
{
    const std::optional<qint64> profile = resolvedProfileId(profileId);
    QString sql = QStringLiteral("SELECT ") + kProgramColumns + QStringLiteral(" FROM programs WHERE id = ?");
    SqlParams params{programId};
    // With a profile, an id that belongs to another profile gives no result.
    if (profile) {
        sql += QStringLiteral(" AND profile_id = ?");
        params.emplace_back(*profile);
    }
    sql += QStringLiteral(" LIMIT 1");
    const SqlRows rows = co_await m_db.query(sql, params);
    if (rows.empty())
        co_return std::nullopt;
    Program program = programFromRow(rows.front());
    if (!profile || !m_offsets)
        co_return program;
    // The offset can only be asked for now, since the channel comes from the row.
    const int offset = co_await m_offsets->getEffectiveOffsetForChannel(program.channelId, *profile);
    co_return shifted(std::move(program), offset);
}

// A profile id of 0 or less searches the whole table. The date returned is the stored end, without
// any offset.
QCoro::Task<std::optional<QDateTime>> EpgRepository::getLastProgramDate(qint64 profileId)
{
    QString sql = QStringLiteral("SELECT \"end\" FROM programs");
    SqlParams params;
    if (profileId > 0) {
        sql += QStringLiteral(" WHERE profile_id = ?");
        params.emplace_back(profileId);
    }
    // Sorting with a limit gives no row for an empty table, which becomes nullopt below, where MAX
    // would give one row holding null.
    sql += QStringLiteral(" ORDER BY \"end\" DESC LIMIT 1");
    const SqlRows rows = co_await m_db.query(sql, params);
    if (rows.empty())
        co_return std::nullopt;
    co_return timeOf(rows.front().at(0));
}
