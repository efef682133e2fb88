/*
 * Checks two pieces of the hub's state: the selected day, and the text that tells whether a day's
 * schedule changed in a way that matters to channel matching. The selected day reads the time from
 * a function, so the test moves midnight by changing a variable. The signature is compared across
 * small JSON schedules that differ in a few fields.
 */
#include "features/sports/domain/sports_schedule.h"
#include "features/sports/providers/sports_selected_day.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QDateTime on(int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

// Wraps an events array in a fixed league and broadcaster, so signatures can differ by their
// events part alone.
SportsDay dayOf(const char *events)
{
    return SportsDay::fromJson(QJsonDocument::fromJson(QByteArray(R"({"leagues":[{"key":"l","sport":"football","name":"L","broadcasters":["b"]}],
        "broadcasters":[{"key":"b","name":"B","channels":["B1","B2*"]}],"events":)") + events + "}").object(),
                               QDateTime(), QDateTime());
}

} // namespace

TEST(SportsSelectedDayTest, SelectionStaysInItsWindowAndFollowsMidnight)
{
    QDateTime now = on(5, 10);
    SportsSelectedDay selected([&] { return now; });
    // With 10 May as today the window runs from 7 to 17 May: 1 May is moved up to the 7th and 20
    // May down to the 17th. The time of day is dropped.
    selected.select(on(5, 1));
    EXPECT_EQ(selected.day(), on(5, 7, 0));
    selected.select(on(5, 20));
    EXPECT_EQ(selected.day(), on(5, 17, 0));
    selected.select(on(5, 12, 23, 59));
    EXPECT_EQ(selected.day(), on(5, 12, 0));

    // A refresh on the same day keeps the user's choice. Five seconds into 11 May it drops the
    // 12th and selects the new today, although the 12th is still inside the window.
    selected.refresh();
    EXPECT_EQ(selected.day(), on(5, 12, 0));
    now = on(5, 11, 0, 0, 5);
    selected.refresh();
    EXPECT_EQ(selected.day(), on(5, 11, 0));
}

TEST(SportsMatchSignatureTest, ChangesWithWhatMatchingReadsOnly)
{
    const char *base = R"([{"id":"e","sport":"football","league":"l","startsAt":"2026-12-19T20:00:00Z","status":"live","clock":"12'",
        "home":{"id":"h","name":"H","score":"0"},"away":{"id":"a","name":"A"}}])";
    const QString signature = dayOf(base).matchSignature();
    // The parts are the league with its broadcaster, the broadcaster with its channels, then the
    // event id, its start in milliseconds since 1970 and the ids of both teams.
    EXPECT_EQ(signature, "l=b;b:B1,B2*;e@1797710400000ha;");
    // Status live to break, the clock, the score and the home team's name differ here, and the
    // signature does not.
    EXPECT_EQ(dayOf(R"([{"id":"e","sport":"football","league":"l","startsAt":"2026-12-19T20:00:00Z","status":"break","clock":"45'",
        "home":{"id":"h","name":"Home","score":"2"},"away":{"id":"a","name":"A"}}])").matchSignature(), signature);
    // A finished status, an unconfirmed time and a missing away team do change it: "?!" appears
    // before the h, and the a is gone.
    EXPECT_EQ(dayOf(R"([{"id":"e","sport":"football","league":"l","startsAt":"2026-12-19T20:00:00Z","status":"finished","timeConfirmed":false,
        "home":{"id":"h","name":"H"}}])").matchSignature(), "l=b;b:B1,B2*;e@1797710400000?!h;");
}
