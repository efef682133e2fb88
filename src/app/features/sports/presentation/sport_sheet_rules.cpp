/*
 * Answers small questions from the argument alone, without shared state: a status, a full name or
 * a points value goes in and a plain result comes out.
 */
#include "features/sports/presentation/sport_sheet_rules.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

bool sportsGameHasStarted(const SportsEvent &event)
{
    switch (event.status) {
    case SportsEventStatus::scheduled:
    case SportsEventStatus::postponed:
    case SportsEventStatus::cancelled:
        return false;
    case SportsEventStatus::delayed:
        return event.home && event.home->score.has_value();
    default:
        return true;
    }
}

QString sportsSurname(const QString &name)
{
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    // Splitting an empty name still yields one empty part, so last() has an element.
    return name.trimmed().split(kBlanks).last();
}

QString sportsPointsText(double points)
{
    // The 1e15 bound keeps the cast within qint64.
    if (points == std::floor(points) && std::abs(points) < 1e15)
        return QString::number(qint64(points));
    return QLocale::c().toString(points, 'g', 15);
}
