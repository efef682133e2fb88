/*
 * Writes guide programs into two tables: `epg_source_programs`, keyed by source, profile and
 * channel, and `programs`, keyed by profile and channel. buildProgramsByChannel turns a parsed
 * guide into one list of inputs per channel, which is the shape both replace methods take; loadEpg
 * runs that whole path for one address and ends in `programs`. Each replace method prepares its
 * rows first and then hands a single closure to `m_db.write`, so its deletes and inserts belong
 * together. The source methods return the ids of the channels whose rows they removed or wrote.
 */
#include "features/epg/data/store/epg_repository.h"

#include "core/services/diagnostics_logger.h"
#include "core/services/sensitive_data_redactor.h"
#include "domain/guide/epg_errors.h"
#include "features/epg/data/import/epg_channel_index.h"
#include "features/epg/data/multi_row_insert.h"
#include "features/epg/data/store/epg_program_publisher.h"

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("EPG");
const QString kSourceChannelsSql =
    QStringLiteral("SELECT DISTINCT channel_id FROM epg_source_programs WHERE epg_source_id = ? AND profile_id = ?");
// Must equal the number of columns in kInsertSourceRowsHead and of values bound per row in
// replaceSourcePrograms, or placeholders and parameters get out of step.
constexpr int kSourceRowColumns = 9;
// A later input with the channel and start of an earlier one replaces it.
const QString kInsertSourceRowsHead = QStringLiteral(
    "INSERT OR REPLACE INTO epg_source_programs (epg_source_id, profile_id, channel_id, title, description, start, "
    "\"end\", category, icon) VALUES ");
const QString kDeleteSourceRowsSql =
    QStringLiteral("DELETE FROM epg_source_programs WHERE epg_source_id = ? AND profile_id = ?");
// Ends at IN because multiRowInsertSql appends the bracketed placeholders. Source and profile are
// bound first, then the channel ids.
const QString kDeleteSourceChannelRowsHead =
    QStringLiteral("DELETE FROM epg_source_programs WHERE epg_source_id = ? AND profile_id = ? AND channel_id IN ");

void log(const QString &message)
{
    DiagnosticsLogger::developerLog(kTag, message);
}

// The sort is stable, so inputs with equal starts keep the order they were given in. The insert
// depends on this: of two inputs that both start at 1000, the one given later must also be
// inserted later to be the one that stays.
void sortByStart(std::vector<EpgProgramInput> &inputs)
{
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const EpgProgramInput &a, const EpgProgramInput &b) { return a.start < b.start; });
}

// Keeps the order of `ids` and adds what is new from `more`, dropping repeats: {4, 7} with {7, 9,
// 9} gives {4, 7, 9}.
QList<qint64> withAppended(QList<qint64> ids, const QList<qint64> &more)
{
    QSet<qint64> seen(ids.begin(), ids.end());
    for (const qint64 id : more) {
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

} // namespace

// Gives each channel once, however many programs it has. The query sets no order, so callers must
// not rely on one.
QCoro::Task<QList<qint64>> EpgRepository::sourceChannelIds(qint64 sourceId, qint64 profileId)
{
    const SqlParams params{sourceId, profileId};
    const SqlRows rows = co_await m_db.query(kSourceChannelsSql, params);
    QList<qint64> ids;
    for (const SqlRow &row : rows)
        ids.append(row.at(0).integer());
    co_return ids;
}

// Replaces the source's rows except those of `keptChannelIds`. Channels that have rows but are
// neither kept nor in `programs` lose them, so empty `programs` with nothing kept clears the
// source.
QCoro::Task<QList<qint64>> EpgRepository::replaceSourcePrograms(qint64 sourceId, qint64 profileId,
                                                                ProgramsByChannel programs, QSet<qint64> keptChannelIds)
{
    if (sourceId <= 0 || profileId <= 0)
        co_return {};
    co_await purgeSourceProgramsOutsideRetentionWindow(profileId);
    QList<qint64> previous = co_await sourceChannelIds(sourceId, profileId);
    // New programs win over a request to keep the channel. With stored channels {5, 8, 9},
    // programs for 5 and kept {5, 8}, kept shrinks to {8} and `previous` to {5, 9}: 8 stays as it
    // is, 5 is rewritten and 9 is emptied.
    for (const auto &[channelId, inputs] : programs)
        keptChannelIds.remove(channelId);
    previous.removeIf([&keptChannelIds](qint64 channelId) { return keptChannelIds.contains(channelId); });
    // Taken once, so that all programs of this call are measured against the same window.
    const EpgRetentionWindow window = windowNow();
    QList<qint64> written;
    std::vector<std::pair<qint64, EpgProgramInput>> rows;
    for (auto &[channelId, inputs] : programs) {
        std::vector<EpgProgramInput> retained;
        for (EpgProgramInput &input : inputs) {
            if (window.contains(input.start, input.end))
                retained.push_back(std::move(input));
        }
        // A channel with nothing left to store is not counted as written, but it was already taken
        // out of the kept set, so its old rows still go.
        if (retained.empty())
            continue;
        sortByStart(retained);
        written.append(channelId);
        for (EpgProgramInput &input : retained)
            rows.emplace_back(channelId, std::move(input));
    }
    // Covers channels that only lost rows as well as those that gained some; a channel in both
    // lists appears once.
    const QList<qint64> touched = withAppended(previous, written);
    // Delete and insert in one transaction: the source's rows are either the old ones or the new ones.
    auto replace = [rows = std::move(rows), sourceId, profileId, kept = !keptChannelIds.isEmpty(), previous](DbSession &session) {
        // `kept` was computed after the kept set was reduced. When nothing remains to be kept, one
        // statement clears the source without listing channels.
        if (!kept)
            session.execute(kDeleteSourceRowsSql, {sourceId, profileId});
        // Runs only when some channels are kept, and then deletes by id in chunks, which bounds
        // the parameters per statement. Channels new to this source are not in `previous` and had
        // no rows when it was read.
        for (qsizetype first = 0; kept && first < previous.size(); first += EpgProgramPublisher::kIdsPerDelete) {
            const qsizetype count = std::min<qsizetype>(EpgProgramPublisher::kIdsPerDelete, previous.size() - first);
            SqlParams params{sourceId, profileId};
            for (qsizetype i = first; i < first + count; ++i)
                params.push_back(previous[i]);
            // One row of `count` columns yields a single bracketed group, which serves here as the
            // IN list.
            session.execute(multiRowInsertSql(kDeleteSourceChannelRowsHead, int(count), 1), params);
        }
        // The last batch may be shorter. If a batch held 100 rows, 250 rows would go in as 100,
        // 100 and 50, with 900, 900 and 450 parameters.
        for (qsizetype first = 0; first < qsizetype(rows.size()); first += EpgProgramPublisher::kRowsPerBatch) {
            const qsizetype count = std::min<qsizetype>(EpgProgramPublisher::kRowsPerBatch, qsizetype(rows.size()) - first);
            SqlParams params;
            params.reserve(size_t(count * kSourceRowColumns));
            for (qsizetype i = first; i < first + count; ++i) {
                const auto &[channelId, input] = rows[size_t(i)];
                // The values must follow the column order of kInsertSourceRowsHead, since they are
                // bound by position.
                params.insert(params.end(), {sourceId, profileId, channelId, input.title, input.description,
                                             input.start, input.end, input.category, input.icon});
            }
            session.execute(multiRowInsertSql(kInsertSourceRowsHead, kSourceRowColumns, count), params);
        }
    };
    co_await m_db.write(std::move(replace));
    co_return touched;
}

QCoro::Task<QList<qint64>> EpgRepository::clearSourcePrograms(qint64 sourceId, qint64 profileId)
{
    if (sourceId <= 0 || profileId <= 0)
        co_return {};
    // Must be read before the delete, because afterwards the table no longer tells which channels
    // were affected.
    const QList<qint64> previous = co_await sourceChannelIds(sourceId, profileId);
    const SqlParams params{sourceId, profileId};
    co_await m_db.execute(kDeleteSourceRowsSql, params);
    co_return previous;
}

// Assigns each parsed program to every channel its guide id resolves to, and leaves out programs
// that match no channel or fall outside the window. `result` is held by reference across the
// await, so the caller must keep it alive until the task ends.
QCoro::Task<ProgramsByChannel> EpgRepository::buildProgramsByChannel(const EpgParseResult &result, qint64 profileId,
                                                                     bool matchRowsByName)
{
    EpgChannelIndex index = co_await buildChannelIndex(matchRowsByName, profileId);
    // The guide's channels are declared before names are resolved, and both steps come before the
    // loop, which looks programs up in `byEpgId`.
    index.byName->declare(result.channels);
    index.byName->resolveInto(index.byEpgId);
    const EpgRetentionWindow window = windowNow();
    ProgramsByChannel byChannel;
    // Maps a channel id to its position in `byChannel`. A position stays valid when the vector
    // grows, where a pointer to an element would not.
    QHash<qint64, qsizetype> slotOf;
    qint64 mapped = 0;
    qint64 skipped = 0;
    for (const EpgProgram &program : result.programs) {
        const std::optional<QString> key = normalizeEpgId(program.channelId);
        const auto channels = key ? index.byEpgId.constFind(*key) : index.byEpgId.constEnd();
        // The end check must come first, as it guards the dereference after it; a program without
        // a usable key takes the same path.
        if (channels == index.byEpgId.constEnd() || channels->isEmpty() || !window.contains(program.start, program.end)) {
            ++skipped;
            continue;
        }
        for (const qint64 channelId : *channels) {
            auto slot = slotOf.constFind(channelId);
            if (slot == slotOf.constEnd()) {
                slot = slotOf.insert(channelId, qsizetype(byChannel.size()));
                byChannel.emplace_back(channelId, std::vector<EpgProgramInput>{});
            }
            byChannel[size_t(*slot)].second.push_back(
                {program.title, program.description, program.start, program.end, program.category, program.icon});
            // Counts assignments, not programs: one program shared by three channels adds 3 here,
            // while a skipped program adds 1 to `skipped`.
            ++mapped;
        }
    }
    for (auto &[channelId, inputs] : byChannel)
        sortByStart(inputs);
    log(QStringLiteral("Programs mapped: %1, skipped: %2, rows by name: %3")
            .arg(mapped)
            .arg(skipped)
            .arg(index.byName->rowsByName()));
    co_return byChannel;
}

// Any exception from the download, parsing or database steps leaves as an EpgException carrying
// its text. It is stored in the handler and rethrown after it.
QCoro::Task<> EpgRepository::loadEpg(QString url, qint64 profileId, std::optional<QString> userAgent)
{
    std::exception_ptr failure;
    try {
        log(QStringLiteral("Downloading EPG from: %1 (profileId: %2)").arg(SensitiveDataRedactor::redactUrl(url)).arg(profileId));
        const EpgParseResult result = co_await m_epgParser->parse(url, std::move(userAgent), std::nullopt, std::nullopt);
        // Returns before the purge and the replace, so an unchanged guide leaves the table
        // untouched.
        if (result.notModified) {
            log(QStringLiteral("EPG not modified, keeping existing programs"));
            co_return;
        }
        log(QStringLiteral("EPG parsed: %1 channels, %2 programs").arg(result.channels.size()).arg(result.programs.size()));
        co_await purgeProgramsOutsideRetentionWindow(profileId);
        ProgramsByChannel byChannel = co_await buildProgramsByChannel(result, profileId, false);
        co_await replaceProgramsForChannels(profileId, std::move(byChannel));
        log(QStringLiteral("EPG loaded successfully"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw EpgException(QStringLiteral("EPG load error: ") + epgErrorText(failure));
}

// Replaces the programs of the listed channels and leaves other channels alone. An empty map
// changes nothing, but a channel listed with an empty list loses its programs.
QCoro::Task<> EpgRepository::replaceProgramsForChannels(qint64 profileId, ProgramsByChannel programs)
{
    if (profileId <= 0 || programs.empty())
        co_return;
    QList<qint64> channels;
    std::vector<EpgMergedProgram> values;
    for (const auto &[channelId, inputs] : programs) {
        channels.append(channelId);
        for (const EpgProgramInput &input : inputs) {
            // Programs with no positive duration are dropped: start 1000 with end 1000 is not
            // stored.
            if (input.end <= input.start)
                continue;
            EpgMergedProgram program;
            static_cast<EpgProgramInput &>(program) = input;
            program.channelId = channelId;
            values.push_back(std::move(program));
        }
    }
    co_await purgeProgramsOutsideRetentionWindow(profileId);
    auto replace = [channels, values = std::move(values), profileId](DbSession &session) {
        // The delete filters by profile and channel only, so it removes a listed channel's
        // programs whichever source they came from.
        for (const QList<qint64> &chunk : EpgProgramPublisher::chunked(channels, EpgProgramPublisher::kIdsPerDelete)) {
            SqlParams params{profileId};
            for (const qint64 id : chunk)
                params.emplace_back(id);
            session.execute(QStringLiteral("DELETE FROM programs WHERE profile_id = ? AND channel_id IN (%1)")
                                .arg(EpgProgramPublisher::placeholders(chunk.size())),
                            params);
        }
        EpgProgramPublisher::insertInChunks(session, profileId, values);
    };
    co_await m_db.write(std::move(replace));
    // Reached only if the write did not throw, so listeners are told once the new rows are in
    // place.
    notifyDataRefresh();
}
