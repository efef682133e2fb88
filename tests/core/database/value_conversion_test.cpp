#include "core/database/connection/database_errors.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/value_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const ColumnDescription &createdAtColumn()
{
    const std::span<const ColumnDescription> columns = ChannelsTable::columns();
    return *std::find_if(columns.begin(), columns.end(), [](const ColumnDescription &c) { return c.name() == QLatin1String("created_at"); });
}

} // namespace

// Reads come in runs of equal seconds and are remembered per thread: seconds that share a memory slot,
// repeats, the epoch itself, negative values and ISO texts must each read back as their own local time.
TEST(ValueConversionTest, DateTimesReadBackLocalWhateverCameBefore)
{
    constexpr qint64 kNoon = 1714564800; // 2024-05-01 12:00:00 UTC
    const qint64 sequence[] = {kNoon, kNoon, kNoon + 16, kNoon, 0, 16, 0, -1, -17, kNoon + 1, kNoon + 17, kNoon + 1};
    for (const qint64 secs : sequence) {
        const QDateTime expected = QDateTime::fromSecsSinceEpoch(secs);
        const QDateTime fromInteger = ValueConversion::readDateTime(SqlValue(secs), createdAtColumn());
        EXPECT_EQ(fromInteger, expected) << secs;
        EXPECT_EQ(fromInteger.timeSpec(), Qt::LocalTime) << secs;
        EXPECT_EQ(fromInteger.toString(Qt::ISODate), expected.toString(Qt::ISODate)) << secs;

        const QString iso = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toString(Qt::ISODate);
        const QDateTime fromText = ValueConversion::readDateTime(SqlValue(iso), createdAtColumn());
        EXPECT_EQ(fromText, expected) << iso.toStdString();
        EXPECT_EQ(fromText.timeSpec(), Qt::LocalTime) << iso.toStdString();
    }
    EXPECT_THROW(ValueConversion::readDateTime(SqlValue(QStringLiteral("not a date")), createdAtColumn()), RowMappingException);
}
