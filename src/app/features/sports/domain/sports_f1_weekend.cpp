/*
 * Parses a race weekend from JSON, from the place names through the sessions and their results to
 * the championship tables, and picks the drivers to list. Control runs from
 * SportsF1Weekend::fromJson down to the parsers of single elements, which return none when a
 * required value is missing. The driver and constructor tables share rankedOf, so both accept a
 * place by the same rules.
 */
#include "features/sports/domain/sports_f1_weekend.h"

#include "features/sports/domain/sports_strict_values.h"

#include <QJsonObject>
#include <QRegularExpression>

using namespace SportsStrictValues;

namespace {

QJsonValue field(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key));
}

// Adds full alpha to a six-digit colour: "#FF8000" loses its hash, reads as 0xFF8000 and becomes
// 0xFFFF8000. Without the last step the alpha byte would be zero, which is fully transparent in
// Qt's ARGB layout. The pattern has already checked the digits, so the conversion needs no success
// flag.
std::optional<quint32> opaqueColor(const QJsonValue &value)
{
    static const QRegularExpression kHexColor(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!value.isString() || !kHexColor.match(value.toString()).hasMatch())
        return std::nullopt;
    return value.toString().mid(1).toUInt(nullptr, 16) | 0xFF000000u;
}

// The championship place shared by drivers and constructors.
struct Ranked {
    int rank;
    QString name;
    double points;
};

std::optional<Ranked> rankedOf(const QJsonObject &object)
{
    const std::optional<int> rank = integer(field(object, "rank"));
    const std::optional<QString> name = text(field(object, "name"));
    const QJsonValue points = field(object, "points");
    // Points stay a double, so half points survive; a place without numeric points is rejected.
    if (!rank || !name || !points.isDouble())
        return std::nullopt;
    return Ranked{*rank, *name, points.toDouble()};
}

} // namespace

std::optional<SportsF1Classified> SportsF1Classified::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const std::optional<int> position = integer(field(object, "position"));
    const std::optional<QString> name = text(field(object, "name"));
    if (!position || !name)
        return std::nullopt;
    return SportsF1Classified{*position, *name, text(field(object, "nationality"))};
}

std::optional<SportsF1Session> SportsF1Session::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const std::optional<QString> id = text(field(object, "id"));
    const std::optional<QDateTime> startsAt = date(field(object, "startsAt"));
    // A session needs an id and a start, while missing results do not reject it.
    if (!id || !startsAt)
        return std::nullopt;
    // Only an explicit false marks the time as unconfirmed; a missing, null or non-boolean value
    // counts as confirmed.
    const QJsonValue confirmed = field(object, "timeConfirmed");
    return SportsF1Session{*id,
                           f1SessionFromWire(field(object, "session").toString()),
                           *startsAt,
                           !(confirmed.isBool() && !confirmed.toBool()),
                           sportsEventStatusFromWire(field(object, "status").toString()),
                           list<SportsF1Classified>(field(object, "results"), &SportsF1Classified::fromJson)};
}

std::optional<SportsF1GrandPrixPoints> SportsF1GrandPrixPoints::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    // The code is required but not kept. Points may be none, so a Grand Prix without a score still
    // holds its place in the driver's list.
    if (!text(field(object, "code")))
        return std::nullopt;
    return SportsF1GrandPrixPoints{integer(field(object, "points"))};
}

std::optional<SportsF1DriverStanding> SportsF1DriverStanding::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const std::optional<Ranked> ranked = rankedOf(object);
    if (!ranked)
        return std::nullopt;
    return SportsF1DriverStanding{ranked->rank, ranked->name, text(field(object, "nationality")), ranked->points,
                                  list<SportsF1GrandPrixPoints>(field(object, "lastGrandsPrix"), &SportsF1GrandPrixPoints::fromJson)};
}

std::optional<SportsF1TeamStanding> SportsF1TeamStanding::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const std::optional<Ranked> ranked = rankedOf(object);
    if (!ranked)
        return std::nullopt;
    return SportsF1TeamStanding{ranked->rank, ranked->name, ranked->points, opaqueColor(field(object, "color"))};
}

std::optional<SportsF1Standings> SportsF1Standings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    SportsF1Standings standings{list<SportsF1DriverStanding>(field(object, "drivers"), &SportsF1DriverStanding::fromJson),
                                list<SportsF1TeamStanding>(field(object, "constructors"), &SportsF1TeamStanding::fromJson)};
    // One filled table is enough; only when both are empty do the standings count as absent.
    if (standings.drivers.isEmpty() && standings.constructors.isEmpty())
        return std::nullopt;
    return standings;
}

// Lists the first kTopDrivers, then the French drivers from the rest behind one empty entry that
// separates the two parts. A French driver already among the top is not repeated. The split
// follows the list order, not the rank field, and a table shorter than kTopDrivers is shown whole.
QList<std::optional<SportsF1DriverStanding>> SportsF1Standings::driversToShow() const
{
    QList<std::optional<SportsF1DriverStanding>> shown;
    for (const SportsF1DriverStanding &driver : drivers.mid(0, kTopDrivers))
        shown.append(driver);
    QList<SportsF1DriverStanding> french;
    for (const SportsF1DriverStanding &driver : drivers.mid(kTopDrivers)) {
        if (driver.isFrench())
            french.append(driver);
    }
    // The separator is added only when someone follows it, so the list never ends in an empty
    // entry. It appears even if the first French driver directly follows the top ones.
    if (!french.isEmpty()) {
        shown.append(std::nullopt);
        for (const SportsF1DriverStanding &driver : french)
            shown.append(driver);
    }
    return shown;
}

std::optional<SportsF1Weekend> SportsF1Weekend::fromJson(const QJsonValue &json, const QDateTime &fetchedAt)
{
    const QJsonObject object = json.toObject();
    if (!json.isObject() || !field(object, "eventId").isString())
        return std::nullopt;
    // The four leading texts share one type and are matched by position, so their order must
    // follow the struct's declaration. Any of them may be none without rejecting the weekend.
    return SportsF1Weekend{text(field(object, "grandPrix")),
                           text(field(object, "circuit")),
                           text(field(object, "city")),
                           text(field(object, "country")),
                           list<SportsF1Session>(field(object, "sessions"), &SportsF1Session::fromJson),
                           SportsF1Standings::fromJson(field(object, "standings")),
                           fetchedAt};
}
