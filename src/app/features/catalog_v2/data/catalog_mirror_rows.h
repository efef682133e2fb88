#pragma once

// What the movie and series mirrors share: the local profile of a backend profile with its sources, the
// set-based lookups of rows already standing for catalogue items, and the source a new row is filed under.
#include "core/database/db_session.h"
#include "core/services/diagnostics_service.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace CatalogMirrorRows {

// Lookups go in lists of at most this many ids (below SQLite's parameter limit).
constexpr int kIdsPerStatement = 900;

// The profile's local id and its sources by backend id.
struct LocalProfile {
    qint64 id = 0;
    QHash<QString, qint64> playlistsBySource;
};

// Throws when no local profile has that backend id.
LocalProfile localProfile(DbSession &s, const QString &backendProfileId);

// The source the catalogue names: never another one, so a row whose source this profile does not have is
// refused instead of being filed (and later deleted) with an unrelated source. Throws for such a row.
qint64 playlistForSource(const std::optional<QString> &sourceId, const LocalProfile *local);

// The trimmed text; none when blank.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text);

QString orNull(const std::optional<QString> &text);

QString placeholders(qsizetype count);

// Rows matching `clause` (which ends in "IN (%1)") for each list of at most 900 ids, after `leading`.
template <typename Table>
std::vector<typename Table::RowType> rowsIn(DbSession &s, const QString &clause, const SqlParams &leading, const QList<SqlValue> &ids)
{
    std::vector<typename Table::RowType> rows;
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
        const QList<SqlValue> chunk = ids.mid(start, kIdsPerStatement);
        SqlParams params = leading;
        params.insert(params.end(), chunk.begin(), chunk.end());
        std::vector<typename Table::RowType> found = s.select<Table>(clause.arg(placeholders(chunk.size())), params);
        rows.insert(rows.end(), found.begin(), found.end());
    }
    return rows;
}

// Rows of the backend profile whose `column` is one of `ids`.
template <typename Table>
std::vector<typename Table::RowType> rowsWhere(DbSession &s, const QString &column, const QString &profileId, const QStringList &ids)
{
    QList<SqlValue> values;
    for (const QString &id : ids)
        values.append(SqlValue(id));
    return rowsIn<Table>(s, QStringLiteral("WHERE catalog_v2_profile_id = ? AND %1 IN (%2)").arg(column, QStringLiteral("%1")), {profileId},
                         values);
}

// The catalogue identity of one input of a batch.
struct Identity {
    QString itemId;
    QString profileId;
    std::optional<QString> streamId;
    std::optional<QString> sourceId;
};

// Existing rows of one backend profile, by item id and by stream (alone, and with its source).
template <typename Row> class ExistingRows {
public:
    template <typename Table> static ExistingRows read(DbSession &s, const QString &profileId, const std::vector<Identity> &inputs)
    {
        QStringList itemIds;
        QStringList streamIds;
        for (const Identity &input : inputs) {
            itemIds.append(input.itemId);
            if (input.streamId)
                streamIds.append(*input.streamId);
        }
        itemIds.removeDuplicates();
        streamIds.removeDuplicates();
        ExistingRows rows;
        for (const Row &row : rowsWhere<Table>(s, QStringLiteral("catalog_v2_item_id"), profileId, itemIds))
            if (const std::optional<QString> id = trimmedOrNone(row.catalogV2ItemId))
                rows.m_byItem.insert(*id, row);
        for (const Row &row : rowsWhere<Table>(s, QStringLiteral("catalog_v2_stream_id"), profileId, streamIds)) {
            const std::optional<QString> stream = trimmedOrNone(row.catalogV2StreamId);
            if (!stream)
                continue;
            if (!rows.m_byStream.contains(*stream))
                rows.m_byStream.insert(*stream, row);
            const QString withSource = streamKey(*stream, trimmedOrNone(row.catalogV2SourceId));
            if (!rows.m_byStream.contains(withSource))
                rows.m_byStream.insert(withSource, row);
        }
        return rows;
    }

    // The item-id match, else the stream match; `kind` names the table in the collision line.
    const Row *find(const Identity &input, const char *kind) const
    {
        const auto item = m_byItem.constFind(input.itemId);
        const Row *byId = item == m_byItem.cend() ? nullptr : &*item;
        const Row *byStreamRow = nullptr;
        if (input.streamId) {
            const auto stream = m_byStream.constFind(input.sourceId ? streamKey(*input.streamId, input.sourceId) : *input.streamId);
            byStreamRow = stream == m_byStream.cend() ? nullptr : &*stream;
        }
        if (byId && byStreamRow && byId->id != byStreamRow->id)
            diagnostics().debug(QStringLiteral("[CatalogMirror]"),
                                QStringLiteral("CatalogMirrorService identity collision for %1 catalogV2ItemId=%2 streamId=%3 sourceId=%4 profileId=%5")
                                    .arg(QLatin1String(kind), input.itemId, orNull(input.streamId), orNull(input.sourceId), input.profileId));
        return byId ? byId : byStreamRow;
    }

private:
    static QString streamKey(const QString &streamId, const std::optional<QString> &sourceId)
    {
        return streamId + QChar(u'\0') + sourceId.value_or(QString());
    }

    QHash<QString, Row> m_byItem;
    QHash<QString, Row> m_byStream;
};

// What each input of a group ends with: the failure of its item, else its item's row read back (in
// lists of at most 900 ids), else a "row was not found" failure naming `kind`.
template <typename Table, typename Input, typename Outcome>
void settleOutcomes(DbSession &s, const std::vector<Input> &group, const QHash<QString, qint64> &rowIds,
                    const QHash<QString, std::exception_ptr> &failures, const char *kind, QList<Outcome> &outcomes)
{
    QList<SqlValue> ids;
    for (const qint64 id : rowIds)
        ids.append(SqlValue(id));
    QHash<qint64, typename Table::RowType> reread;
    for (const typename Table::RowType &row : rowsIn<Table>(s, QStringLiteral("WHERE id IN (%1)"), {}, ids))
        reread.insert(row.id, row);
    for (const Input &input : group) {
        Outcome &outcome = outcomes[input.index];
        if (const auto failure = failures.constFind(input.identity.itemId); failure != failures.cend())
            outcome.error = *failure;
        else if (const auto row = reread.constFind(rowIds.value(input.identity.itemId)); row != reread.cend())
            outcome.row = *row;
        else
            outcome.error = std::make_exception_ptr(std::logic_error(std::string("Catalog V2 ") + kind + " mirror row was not found"));
    }
}

} // namespace CatalogMirrorRows
