// The fingerprint SQLite computes over stored columns is the one the program computes over the values
// it wrote, and values that differ (also only in their kind, or in where one text ends) give others.
#include "core/database/connection/row_fingerprint.h"

#include "database_test_support.h"

#include <QSet>

namespace {

class RowFingerprintTest : public DatabaseTest {};

TEST_F(RowFingerprintTest, StoredColumnsGiveTheFingerprintOfTheValuesWritten)
{
    const std::vector<std::vector<SqlValue>> cases = {
        {SqlValue(), SqlValue()},
        {QStringLiteral(""), SqlValue()},
        {qint64(0), SqlValue()},
        {QStringLiteral("0"), SqlValue()},
        {qint64(1), SqlValue()},
        {1.0, SqlValue()},
        {QStringLiteral("ab"), QStringLiteral("")},
        {QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("b"), QStringLiteral("a")},
        {QStringLiteral("Télévision Спорт الجزيرة ᴴᴰ"), qint64(-1)},
        {QStringLiteral("Télévision Спорт الجزيرة ᴴᴰ"), qint64(-2)},
    };
    auto job = [cases](DbSession &s) {
        s.execute(QStringLiteral("CREATE TABLE values_kept (id INTEGER PRIMARY KEY, a, b)"));
        for (size_t i = 0; i < cases.size(); ++i)
            s.execute(QStringLiteral("INSERT INTO values_kept (id, a, b) VALUES (?, ?, ?)"), {qint64(i), cases[i][0], cases[i][1]});
        return s.query(QStringLiteral("SELECT orvik_fingerprint(a, b) FROM values_kept ORDER BY id"));
    };
    const SqlRows stored = ::waitFor(db().write(std::move(job)));
    ASSERT_EQ(stored.size(), cases.size());
    QSet<quint64> seen;
    for (size_t i = 0; i < cases.size(); ++i) {
        const quint64 written = RowFingerprint::of(cases[i]);
        EXPECT_EQ(quint64(stored[i].at(0).integer()), written) << "case " << i;
        seen.insert(written);
    }
    EXPECT_EQ(size_t(seen.size()), cases.size());
}

} // namespace
