#include "features/sports/providers/sports_profile_settings.h"
#include "features/sports/providers/sports_selected_day.h"

#include "core/storage/in_memory_preferences_store.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QDateTime on(int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

SportsParticipant participant(const QString &id)
{
    SportsParticipant p;
    p.id = id;
    p.name = id.toUpper();
    return p;
}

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
    selected.select(on(5, 1));
    EXPECT_EQ(selected.day(), on(5, 7, 0));
    selected.select(on(5, 20));
    EXPECT_EQ(selected.day(), on(5, 17, 0));
    selected.select(on(5, 12, 23, 59));
    EXPECT_EQ(selected.day(), on(5, 12, 0));

    selected.refresh();
    EXPECT_EQ(selected.day(), on(5, 12, 0));
    now = on(5, 11, 0, 0, 5);
    selected.refresh();
    EXPECT_EQ(selected.day(), on(5, 11, 0));
}

TEST(SportsProfileSettingsTest, ChangesShowAtOnceAndAreKeptPerProfile)
{
    InMemoryPreferencesStore store;
    SportsPreferences preferences(store);
    SportsProfileSettings settings(preferences, 1);
    settings.toggleHideScores();
    settings.toggleFavorite(participant("lens"), SportKind::football);
    settings.toggleFavorite(participant("lille"), SportKind::football);
    EXPECT_TRUE(settings.hideScores());
    EXPECT_TRUE(settings.follows("lens"));
    settings.choose("e1", SportsChannelRow{5, "Sport 1", "Sports", 3, std::nullopt, QStringLiteral("55"), std::nullopt});

    preferences.setFavorites(1, {SportsFavorite::of(participant("lens"), SportKind::rugby), preferences.favorites(1).front(),
                                 preferences.favorites(1).back()});
    settings.setProfile(2);
    EXPECT_FALSE(settings.hideScores());
    EXPECT_TRUE(settings.favorites().isEmpty());
    settings.setProfile(1);
    EXPECT_TRUE(settings.hideScores());
    EXPECT_EQ(settings.favorites().size(), 3);
    EXPECT_EQ(settings.channelChoices().size(), 1);

    settings.toggleFavorite(participant("lens"), SportKind::football);
    ASSERT_EQ(settings.favorites().size(), 1);
    EXPECT_EQ(settings.favorites().front().id, "lille");
    EXPECT_EQ(preferences.favorites(1), settings.favorites());
    settings.choose("e1", std::nullopt);
    EXPECT_TRUE(preferences.channelChoices(1).isEmpty());
}

TEST(SportsMatchSignatureTest, ChangesWithWhatMatchingReadsOnly)
{
    const char *base = R"([{"id":"e","sport":"football","league":"l","startsAt":"2026-12-19T20:00:00Z","status":"live","clock":"12'",
        "home":{"id":"h","name":"H","score":"0"},"away":{"id":"a","name":"A"}}])";
    const QString signature = dayOf(base).matchSignature();
    EXPECT_EQ(signature, "l=b;b:B1,B2*;e@1797710400000ha;");
    EXPECT_EQ(dayOf(R"([{"id":"e","sport":"football","league":"l","startsAt":"2026-12-19T20:00:00Z","status":"break","clock":"45'",
        "home":{"id":"h","name":"Home","score":"2"},"away":{"id":"a","name":"A"}}])").matchSignature(), signature);
    EXPECT_EQ(dayOf(R"([{"id":"e","sport":"football","league":"l","startsAt":"2026-12-19T20:00:00Z","status":"finished","timeConfirmed":false,
        "home":{"id":"h","name":"H"}}])").matchSignature(), "l=b;b:B1,B2*;e@1797710400000?!h;");
}
