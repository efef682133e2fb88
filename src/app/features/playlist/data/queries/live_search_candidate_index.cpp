/*
 * Packs a profile's live channels into records sorted by id, with their texts in one UTF-8 buffer
 * and each group name stored once. The cache's loader selects the columns by the same list that
 * the row reader follows, so positions agree. A search passes its ascending ids, which are matched
 * in one forward pass, and only the records it keeps are turned back into candidates.
 */
#include "features/playlist/data/queries/live_search_candidate_index.h"

#include "core/database/tables/channels_table.h"
#include "core/database/tables/value_conversion.h"

#include <algorithm>
#include <numeric>

namespace {

// The columns a candidate reads, in the order `LiveSearchCandidate::of` takes them.
constexpr const char *kCandidateColumns[] = {"id", "name", "group", "epg_channel_id", "tvg_id", "created_at"};

const ColumnDescription &columnOf(int index)
{
    return *ChannelsTable::description().column(kCandidateColumns[index]);
}

QString textOrNull(const SqlRow &row, int index)
{
    const SqlValue &value = row.at(index);
    return value.isNull() ? QString() : ValueConversion::readText(value, columnOf(index));
}

// Gives the number of bytes added, not characters: "café" gives 5. A null adds nothing and gives
// -1, while an empty text gives 0, so the two stay distinct when read back.
int appended(QByteArray &text, const QString &value)
{
    if (value.isNull())
        return -1;
    const QByteArray utf8 = value.toUtf8();
    text += utf8;
    return int(utf8.size());
}

QString textAt(const QByteArray &text, qsizetype at, int bytes)
{
    return bytes < 0 ? QString() : QString::fromUtf8(text.constData() + at, bytes);
}

} // namespace

// Relies on the row having the order of `columns()`. Guide id, tvg id and creation time may be
// null; the other three are read as present.
LiveSearchCandidate LiveSearchCandidate::of(const SqlRow &row)
{
    return LiveSearchCandidate{.id = ValueConversion::readInteger(row.at(0), columnOf(0)),
                               .name = ValueConversion::readText(row.at(1), columnOf(1)),
                               .group = ValueConversion::readText(row.at(2), columnOf(2)),
                               .epgChannelId = textOrNull(row, 3),
                               .tvgId = textOrNull(row, 4),
                               .createdAt = row.at(5).isNull() ? QDateTime() : ValueConversion::readDateTime(row.at(5), columnOf(5))};
}

const QStringList &LiveSearchCandidate::columns()
{
    static const QStringList names(std::begin(kCandidateColumns), std::end(kCandidateColumns));
    return names;
}

// The list, when not empty, is the only rule looked at, else the single group if there is one.
// Hiding comes on top: with the list A, B and B hidden, only A is kept.
bool LiveSearchGroups::keeps(const QString &name) const
{
    if (!groupsIn.isEmpty() ? !groupsIn.contains(name) : !group.isEmpty() && name != group)
        return false;
    return !hidden.contains(name);
}

LiveSearchCandidateIndex::Channels::Channels(const SqlRows &rows)
{
    // Positions are sorted instead of the rows, which are const. `among` depends on the ascending
    // ids.
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&rows](size_t a, size_t b) { return rows[a].at(0).integer() < rows[b].at(0).integer(); });
    QHash<QString, int> groupIndex;
    m_rows.reserve(rows.size());
    for (const size_t i : order) {
        const LiveSearchCandidate candidate = LiveSearchCandidate::of(rows[i]);
        auto group = groupIndex.constFind(candidate.group);
        if (group == groupIndex.cend()) {
            // The size before the append is the position the new name will take in `m_groups`.
            group = groupIndex.insert(candidate.group, int(m_groups.size()));
            m_groups.append(candidate.group);
        }
        // `at` must be taken before the texts are appended, and they must go in the order that
        // `unpacked` reads them.
        Packed packed{.id = candidate.id, .createdAt = candidate.createdAt, .at = m_text.size(), .group = *group};
        packed.nameBytes = appended(m_text, candidate.name);
        packed.epgBytes = appended(m_text, candidate.epgChannelId);
        packed.tvgBytes = appended(m_text, candidate.tvgId);
        m_rows.push_back(packed);
    }
    // The buffer does not grow after this, so its spare capacity is given back.
    m_text.squeeze();
}

LiveSearchCandidate LiveSearchCandidateIndex::Channels::unpacked(const Packed &packed) const
{
    const qsizetype epgAt = packed.at + packed.nameBytes;
    // A missing guide id has length -1 but takes no room. With `at` 100, a name of 4 bytes and no
    // guide id, the tvg id starts at 104, not 103.
    const qsizetype tvgAt = epgAt + std::max(packed.epgBytes, 0);
    return LiveSearchCandidate{.id = packed.id,
                               .name = textAt(m_text, packed.at, packed.nameBytes),
                               .group = m_groups[packed.group],
                               .epgChannelId = textAt(m_text, epgAt, packed.epgBytes),
                               .tvgId = textAt(m_text, tvgAt, packed.tvgBytes),
                               .createdAt = packed.createdAt};
}

std::vector<LiveSearchCandidate> LiveSearchCandidateIndex::Channels::among(const std::vector<qint64> &ids, const LiveSearchGroups &groups) const
{
    // The rule is tested once per distinct group, so each row costs only a lookup by its group
    // number.
    std::vector<bool> kept(size_t(m_groups.size()));
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        kept[size_t(i)] = groups.keeps(m_groups[i]);
    std::vector<LiveSearchCandidate> candidates;
    auto row = m_rows.cbegin();
    for (const qint64 id : ids) {
        // Each search starts where the last one stopped, which is why the ids must ascend: a
        // smaller id after a larger one would be missed. A repeated id would be returned twice.
        row = std::lower_bound(row, m_rows.cend(), id, [](const Packed &packed, qint64 wanted) { return packed.id < wanted; });
        // All later ids are at least as large, so none of them can be found either.
        if (row == m_rows.cend())
            break;
        if (row->id == id && kept[size_t(row->group)])
            candidates.push_back(unpacked(*row));
    }
    return candidates;
}

LiveSearchCandidateIndex::LiveSearchCandidateIndex(AppDatabase &db)
    : m_cache(db, QStringLiteral("channels"), [](DbSession &s, qint64 profileId) {
        // The names are quoted because `group` is a keyword in SQL.
        QStringList columns;
        for (const QString &column : LiveSearchCandidate::columns())
            columns.append(quoteIdentifier(column));
        // Without an order the rows come from the profile's index; they are sorted here.
        return Channels(s.query(QStringLiteral("SELECT %1 FROM channels WHERE profile_id = ? AND duration = -1").arg(columns.join(QStringLiteral(", "))),
                                {profileId}));
    })
{
}
