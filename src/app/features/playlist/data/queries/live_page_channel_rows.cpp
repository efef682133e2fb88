/*
 * Reads the few columns a live list needs into a hash by id, and tells from such a row whether it
 * has catch-up. An id without a row has no entry, so the result may be smaller than the list asked
 * for.
 */
#include "features/playlist/data/queries/live_page_channel_rows.h"

#include "core/database/tables/channels_table.h"
#include "core/database/tables/value_conversion.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/queries/catalog_sql.h"

// One of the three is enough. Texts of spaces alone count as none, and days must be above 0. The
// views point into temporaries of value_or, so they must be used within this expression.
bool LivePageChannelRow::hasCatchup() const
{
    return !TextSpaces::trimmedView(catchupType.value_or(QString())).isEmpty()
        || !TextSpaces::trimmedView(catchupSource.value_or(QString())).isEmpty() || catchupDays.value_or(0) > 0;
}

LivePageChannelRows readLivePageChannelRows(DbSession &session, const QList<qint64> &ids)
{
    static const ColumnDescription &catchupDaysColumn = *ChannelsTable::description().column("catchup_days");
    SqlParams params;
    // The reads below go by position, so a change to this column list must be matched there.
    const QString sql = QStringLiteral("SELECT id, playlist_id, \"group\", stream_url, logo, tvg_id, catchup_type, catchup_source, "
                                       "catchup_days FROM channels WHERE")
        + CatalogSql::idIn(QStringLiteral("id"), ids, params);
    LivePageChannelRows rows;
    rows.reserve(ids.size());
    for (const SqlRow &stored : session.query(sql, params)) {
        LivePageChannelRow row;
        row.id = stored.at(0).integer();
        row.playlistId = stored.at(1).integer();
        row.group = stored.at(2).toText();
        row.streamUrl = stored.at(3).toText();
        row.logo = stored.at(4).toOptionalText();
        row.tvgId = stored.at(5).toOptionalText();
        row.catchupType = stored.at(6).toOptionalText();
        row.catchupSource = stored.at(7).toOptionalText();
        // A null leaves the days unset, which hasCatchup counts as 0.
        if (!stored.at(8).isNull())
            row.catchupDays = ValueConversion::readInteger(stored.at(8), catchupDaysColumn);
        rows.insert(row.id, std::move(row));
    }
    return rows;
}
