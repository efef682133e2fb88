/*
 * Maps a sport to its icon code; the wire text is parsed first and then goes through the same
 * switch as the typed value.
 */
#include "features/sports/presentation/sports_icons.h"

#include "shared/theme/app_icons.h"

int SportsIcons::of(std::optional<SportKind> sport)
{
    // A missing sport is replaced by football before the switch.
    switch (sport.value_or(SportKind::football)) {
    case SportKind::football:
        return AppIcons::kSoccerBall;
    case SportKind::f1:
        return AppIcons::kFlagCheckered;
    case SportKind::tennis:
        return AppIcons::kTennisBall;
    case SportKind::rugby:
        // The oval ball.
        return AppIcons::kFootball;
    case SportKind::basketball:
        return AppIcons::kBasketball;
    }
    return AppIcons::kSoccerBall;
}

int SportsIcons::ofWire(const QString &sport)
{
    return of(sportKindFromWire(sport));
}
