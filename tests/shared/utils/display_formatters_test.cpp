#include "shared/utils/display_formatters.h"
#include "core/utils/clock_time_format.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(FormatByteSize, UnitsDecimalsAndLocale)
{
    struct Case {
        qint64 bytes;
        QString code;
        QString expected;
    };
    const QString frenchGroup = QLocale(QLocale::French).groupSeparator();
    const std::vector<Case> cases{
        {1610612736, "en", "1.50 GB"},
        {1610612736, "fr", "1,50 Go"},
        {5242880, "en", "5.0 MB"},
        {5242880, "fr", "5,0 Mo"},
        {2048, "en", "2 KB"},
        {2048, "fr", "2 Ko"},
        {500, "en", "500 B"},
        {500, "fr", "500 o"},
        {-5, "en", "0 B"},
        {1023, "en", "1023 B"},
        {1024, "fr", "1 Ko"},
        {1024, "fr_FR", "1 KB"},
        {1325598646272, "en", "1,234.56 GB"},
        {1325598646272, "fr", "1" + frenchGroup + "234,56 Go"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.bytes).arg(c.code).toStdString());
        EXPECT_EQ(formatByteSize(c.bytes, c.code), c.expected);
    }
}

TEST(FormatRunningTime, FrenchAndOtherLanguages)
{
    struct Case {
        std::chrono::milliseconds duration;
        QString french;
        QString english;
    };
    const std::vector<Case> cases{
        {45min, "45 min", "45m"}, {120min, "2 h", "2h"},          {125min, "2 h 05", "2h 5m"},
        {30s, "1 min", "1m"},     {59min + 59s, "59 min", "59m"}, {60min, "1 h", "1h"},
    };
    const AppLocalizationsFr french;
    const AppLocalizationsFr frenchFrance(QStringLiteral("fr_FR"));
    const AppLocalizationsEn english;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.duration.count());
        EXPECT_EQ(formatRunningTime(french, c.duration), c.french);
        EXPECT_EQ(formatRunningTime(frenchFrance, c.duration), c.french);
        EXPECT_EQ(formatRunningTime(english, c.duration), c.english);
    }
    EXPECT_EQ(formatRunningTime(english, std::nullopt), std::nullopt);
    EXPECT_EQ(formatRunningTime(french, 0ms), std::nullopt);
    EXPECT_EQ(formatRunningTime(french, -5min), std::nullopt);
}

// One length for one version on every screen: its own where known, else the title's TMDB runtime.
TEST(VersionRunningTime, TheVersionsOwnLengthBeforeTheTitlesRuntime)
{
    using namespace std::chrono;
    const struct {
        qint64 durationSeconds;
        std::optional<qint64> runtimeMinutes;
        std::optional<milliseconds> expected;
    } cases[] = {
        {60, 81, seconds(60)},
        {0, 81, minutes(81)},
        {-1, 81, minutes(81)},
        {0, 0, std::nullopt},
        {0, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(versionRunningTime(c.durationSeconds, c.runtimeMinutes), c.expected) << c.durationSeconds;
}

TEST(FormatRating, OneDecimalInTheViewsLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(formatRating(english, 8), "8.0");
    EXPECT_EQ(formatRating(french, 8), "8,0");
    EXPECT_EQ(formatRating(english, 7.24), "7.2");
    EXPECT_EQ(formatRating(french, 7.24), "7,2");
    EXPECT_EQ(formatRating(english, 0.04), "0.0");
}

TEST(ClockTimeFormat, StoredValuesAndDisplay)
{
    EXPECT_EQ(parseClockTimeFormat("12h"), ClockTimeFormat::twelveHours);
    for (const QString &stored : {QStringLiteral("24h"), QStringLiteral("12H"), QString(), QStringLiteral(" 12h")})
        EXPECT_EQ(parseClockTimeFormat(stored), ClockTimeFormat::twentyFourHours) << stored.toStdString();
    for (const ClockTimeFormat format : {ClockTimeFormat::twentyFourHours, ClockTimeFormat::twelveHours})
        EXPECT_EQ(parseClockTimeFormat(clockTimeFormatValue(format)), format);

    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime afternoon(QDate(2026, 1, 15), QTime(14, 5));
    const QDateTime morning(QDate(2026, 1, 15), QTime(9, 7));
    EXPECT_EQ(formatClockTime(afternoon, ClockTimeFormat::twentyFourHours), "14:05");
    EXPECT_EQ(formatClockTime(morning, ClockTimeFormat::twentyFourHours), "09:07");
    EXPECT_EQ(formatClockTime(afternoon, ClockTimeFormat::twelveHours), "2:05 PM");
    EXPECT_EQ(formatClockTime(morning, ClockTimeFormat::twelveHours), "9:07 AM");
    QLocale::setDefault(previous);
}

TEST(FormatGenres, ListsOfNamesOrRecordsAreJoinedAndPlainTextStays)
{
    const struct {
        std::optional<QString> stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("[\"Comedy\",\"Science Fiction\"]"), QStringLiteral("Comedy, Science Fiction")},
        {QStringLiteral("[{\"id\":18,\"name\":\"Drama\"},{\"name\":\" \"}]"), QStringLiteral("Drama")},
        {QStringLiteral("Action / Aventure"), QStringLiteral("Action / Aventure")},
        {QStringLiteral("[not json"), QString()},
        {std::nullopt, QString()},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(formatGenres(entry.stored), entry.shown) << entry.stored.value_or(QStringLiteral("none")).toStdString();
}
