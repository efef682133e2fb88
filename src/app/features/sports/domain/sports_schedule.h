#pragma once

// One day of the sports schedule as the backend sends it: the competitions, their events with
// participants, status and live clock, and the broadcasters that hold television rights. Readers are
// lenient: a malformed element is dropped alone, never the whole day.
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

enum class SportKind { football, f1, tennis, rugby, basketball };
enum class SportsEventStatus { scheduled, live, breakTime, suspended, delayed, finished, postponed, cancelled };
enum class F1Session { practice1, practice2, practice3, sprintQualifying, sprint, qualifying, race };
enum class SportsSide { home, away };

std::optional<SportKind> sportKindFromWire(const QString &wire);
QString sportKindWire(SportKind kind);
SportsEventStatus sportsEventStatusFromWire(const QString &wire);
bool isWatchable(SportsEventStatus status);
// Live, at a break or suspended.
bool isInPlay(SportsEventStatus status);
std::optional<F1Session> f1SessionFromWire(const QString &wire);
std::optional<SportsSide> sportsSideFromWire(const QString &wire);

// The lenient optional text: a trimmed non-blank text, or a number's decimal text.
std::optional<QString> sportsOptionalText(const QJsonValue &value);

struct SportsParticipant {
    QString id;
    QString name;
    std::optional<QString> shortName;
    std::optional<QString> logoUrl;
    std::optional<QString> score;
    QList<int> sets;
    std::optional<bool> winner;
    std::optional<int> position;

    static std::optional<SportsParticipant> fromJson(const QJsonValue &value);
    // A draw slot whose identity is still open ("TBD", "tba", "Bye").
    bool isPlaceholder() const;
    bool operator==(const SportsParticipant &) const = default;
};

struct SportsLeague {
    QString key;
    QString name;
    QString shortName;
    QStringList broadcasters;

    static std::optional<SportsLeague> fromJson(const QJsonValue &value);
    bool operator==(const SportsLeague &) const = default;
};

struct SportsBroadcaster {
    QString key;
    QString name;
    // Channel names; a final "*" makes the name a prefix of the channels it covers.
    QStringList channels;

    static std::optional<SportsBroadcaster> fromJson(const QJsonValue &value);
    bool operator==(const SportsBroadcaster &) const = default;
};

struct SportsEvent {
    QString id;
    SportKind sport = SportKind::football;
    QString league;
    QDateTime startsAt;
    bool timeConfirmed = true;
    SportsEventStatus status = SportsEventStatus::scheduled;
    std::optional<QString> clock;
    std::optional<QString> eventName;
    std::optional<F1Session> session;
    std::optional<QString> round;
    std::optional<QString> venue;
    std::optional<SportsParticipant> home;
    std::optional<SportsParticipant> away;
    QList<SportsParticipant> podium;

    static std::optional<SportsEvent> fromJson(const QJsonValue &value);
    QList<SportsParticipant> participants() const;
    bool operator==(const SportsEvent &) const = default;
};

// A small ordered map: the schedule keeps the JSON order of leagues and broadcasters.
template<typename Value>
class SportsKeyedList {
public:
    // A later duplicate key replaces the value and keeps the first one's place.
    void put(const QString &key, Value value)
    {
        for (auto &entry : m_entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        m_entries.emplace_back(key, std::move(value));
    }
    const Value *find(const QString &key) const
    {
        for (const auto &entry : m_entries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    bool operator==(const SportsKeyedList &) const = default;

private:
    std::vector<std::pair<QString, Value>> m_entries;
};

struct SportsDay {
    // Local midnight of the day asked for.
    QDateTime day;
    QList<SportsEvent> events;
    SportsKeyedList<SportsLeague> leagues;
    QDateTime fetchedAt;
    bool stale = false;
    bool incomplete = false;
    SportsKeyedList<SportsBroadcaster> broadcasters;

    static SportsDay fromJson(const QJsonValue &json, const QDateTime &day, const QDateTime &fetchedAt);
    // The broadcasters that hold the rights of the event's league, in the league's order.
    QList<SportsBroadcaster> broadcastersOf(const SportsEvent &event) const;
    // Changes exactly when something the channel matching reads changes: rights, starts, sides and
    // whether an event is still watchable; not scores, clocks or names.
    QString matchSignature() const;
};
