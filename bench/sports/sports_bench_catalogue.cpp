#include "sports_bench_catalogue.h"

#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"

#include <QCoro/QCoroTask>

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr int kFirstKickOffHour = 12;
constexpr int kKickOffHours = 10;
constexpr int kProgrammeMinutes = 45;
constexpr int kGuideHours = 31;
constexpr int kNamedEvery = 3;

const char *const kSportStems[] = {"beIN SPORTS", "Canal+ Sport", "RMC Sport", "Eurosport", "DAZN", "Sky Sport", "ESPN"};
const char *const kSports[] = {"football", "rugby", "basketball", "tennis", "f1"};

QString home(int event)
{
    return QStringLiteral("Club Nord %1").arg(event);
}

QString away(int event)
{
    return QStringLiteral("Union Sud %1").arg(event);
}

QDateTime kickOff(const QDate &day, int event)
{
    return QDateTime(day, QTime(kFirstKickOffHour + event % kKickOffHours, (event % 4) * 15));
}

// The title of the programme at `slot` of a guide channel: every third channel shows the games.
QString programmeTitle(int guideChannel, int event, bool showsGames)
{
    if (!showsGames)
        return QStringLiteral("Magazine %1").arg(guideChannel);
    return QStringLiteral("Football : %1 - %2").arg(home(event), away(event));
}

} // namespace

qint64 writeSportsBenchCatalogue(AppDatabase &db, qint64 profileId, const SportsBenchSize &size, const QDate &day)
{
    auto job = [profileId, size, day](DbSession &s) {
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Bench"),
                                                                    QStringLiteral("http://provider.bench/list.m3u"), QStringLiteral("M3U")));
        qint64 programmes = 0;
        const int sportChannels = size.guideChannels * 3;
        for (int i = 0; i < size.channels; ++i) {
            const bool sport = i < sportChannels;
            QString name = QStringLiteral("Channel %1").arg(i);
            if (sport)
                name = QStringLiteral("%1 %2").arg(QLatin1String(kSportStems[i % std::size(kSportStems)])).arg(i);
            else if (i < sportChannels + size.events)
                name = QStringLiteral("PPV %1 : %2 vs %3").arg(i).arg(home(i - sportChannels), away(i - sportChannels));
            auto values = ChannelsCompanion::insert(profileId, playlist, name, QStringLiteral("http://provider.bench/%1").arg(i));
            values.group = sport ? QStringLiteral("Sports") : QStringLiteral("General %1").arg(i % 40);
            if (i < size.guideChannels)
                values.tvgId = std::optional<QString>(QStringLiteral("guide%1.bench").arg(i));
            const qint64 channel = s.insert(values);
            if (i >= size.guideChannels)
                continue;
            const QDateTime first = day.startOfDay().addSecs(-3 * 3600);
            for (int slot = 0; slot * kProgrammeMinutes < kGuideHours * 60; ++slot) {
                const QDateTime start = first.addSecs(qint64(slot) * kProgrammeMinutes * 60);
                const int event = (i + slot) % size.events;
                s.execute(QStringLiteral("INSERT INTO programs (profile_id, channel_id, start, \"end\", title, description, category) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {profileId, channel, start, start.addSecs(kProgrammeMinutes * 60), programmeTitle(i, event, i % kNamedEvery == 0),
                           QStringLiteral("En direct et en intégralité."), QStringLiteral("Sport")});
                ++programmes;
            }
        }
        return programmes;
    };
    return QCoro::waitFor(db.write(std::move(job)));
}

SportsDay sportsBenchDay(const SportsBenchSize &size, const QDate &day)
{
    QJsonArray events;
    for (int event = 0; event < size.events; ++event) {
        const QString sport = QString::fromLatin1(kSports[event % std::size(kSports)]);
        events.append(QJsonObject{{"id", QStringLiteral("e%1").arg(event)},
                                  {"sport", sport},
                                  {"league", QStringLiteral("league-%1").arg(event % 20)},
                                  {"startsAt", kickOff(day, event).toUTC().toString(Qt::ISODateWithMs)},
                                  {"home", QJsonObject{{"id", QStringLiteral("h%1").arg(event)}, {"name", home(event)}}},
                                  {"away", QJsonObject{{"id", QStringLiteral("a%1").arg(event)}, {"name", away(event)}}}});
    }
    QJsonArray leagues;
    for (int league = 0; league < 20; ++league)
        leagues.append(QJsonObject{{"key", QStringLiteral("league-%1").arg(league)},
                                   {"sport", "football"},
                                   {"name", QStringLiteral("League %1").arg(league)},
                                   {"broadcasters", QJsonArray{QString::fromLatin1(league % 2 ? "bein" : "canal"), "rmc"}}});
    const QJsonArray broadcasters{
        QJsonObject{{"key", "bein"}, {"name", "beIN"}, {"channels", QJsonArray{"beIN SPORTS*"}}},
        QJsonObject{{"key", "canal"}, {"name", "Canal+"}, {"channels", QJsonArray{"Canal+ Sport*"}}},
        QJsonObject{{"key", "rmc"}, {"name", "RMC Sport"}, {"channels", QJsonArray{"RMC Sport*"}}},
    };
    return SportsDay::fromJson(QJsonObject{{"events", events}, {"leagues", leagues}, {"broadcasters", broadcasters}}, day.startOfDay(),
                               QDateTime::currentDateTime());
}
