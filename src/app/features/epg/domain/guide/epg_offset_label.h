#pragma once

// How a guide time offset reads: "0 min", "+45 min", "-2h", "+1h30". A channel's own offset wins over
// its source's even at 0 (the store keeps a 0 row so that the removal reaches the other devices), so a
// channel set to 0 shows its programmes unshifted; every text about it says so.
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>

QString formatEpgOffsetValue(int minutes);

// The offset chip of a guide row: "EPG auto" for no shift, else "EPG" and the shift.
QString epgOffsetChipLabel(const AppLocalizations &texts, int minutes);

struct EpgOffsetChoices {
    static constexpr int kLimit = 360;
    static constexpr int kStep = 15;

    // -360 to 360 by 15; a current value off the grid is added in its place.
    static QList<int> around(int current);
};
