// The facts a film's page shows in chips: the running time from the row's duration before its runtime,
// and the year of a release date that reads as a date.
#include "features/movies/presentation/movie_cards.h"

#include "core/l10n/app_texts.h"
#include "shared/utils/display_formatters.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Expected texts come from the formatter and text table the app uses, so the cases test which
// field is chosen and not the wording. A length the formatter has no text for becomes an empty
// string.
QString minutes(std::chrono::minutes length)
{
    return formatRunningTime(AppTexts::instance().table(), length).value_or(QString());
}

} // namespace

TEST(MovieCards, TheRunningTimeComesFromTheDurationBeforeTheRuntime)
{
    struct Case {
        qint64 durationSeconds;
        std::optional<qint64> runtimeMinutes;
        QString shown;
    };
    // 5400 seconds are 90 minutes and win over a runtime of 120. A duration of 0 or -1 gives way
    // to the runtime, and a runtime of 0 counts as none.
    for (const Case &c : {Case{5400, 120, minutes(90min)}, Case{0, 95, minutes(95min)}, Case{-1, 45, minutes(45min)},
                          Case{0, 0, QString()}, Case{0, std::nullopt, QString()}}) {
        MovieItem item;
        item.duration = c.durationSeconds;
        item.runtime = c.runtimeMinutes;
        EXPECT_EQ(MovieCards::runningTime(item), c.shown) << c.durationSeconds;
    }
}

TEST(MovieCards, TheYearIsReadFromAReleaseDateThatParses)
{
    struct Case {
        std::optional<QString> date;
        std::optional<int> year;
    };
    // A leading space and a time after the date are accepted. A bare year or a day-first date
    // yields no year rather than a guessed one.
    for (const Case &c : {Case{QStringLiteral("2019-07-12"), 2019}, Case{QStringLiteral(" 2019-07-12T00:00:00Z"), 2019},
                          Case{QStringLiteral("2019"), std::nullopt}, Case{QStringLiteral("12/07/2019"), std::nullopt},
                          Case{QString(), std::nullopt}, Case{std::nullopt, std::nullopt}}) {
        MovieItem item;
        item.releaseDate = c.date;
        EXPECT_EQ(MovieCards::releaseYear(item), c.year) << c.date.value_or(QStringLiteral("none")).toStdString();
    }
}
