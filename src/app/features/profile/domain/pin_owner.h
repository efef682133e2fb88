#pragma once

// Whose PIN a try is for: a profile's own PIN, or the dedicated parental PIN that guards its locks in
// its place. Each keeps its own count of wrong tries and the right PIN ends only its own, so a PIN the
// user knows cannot clear the tries made at another.
#include <QtGlobal>

struct PinOwner {
    enum class Kind { own, dedicatedParental };

    // A profile id alone names its own PIN.
    PinOwner(qint64 id = 0, Kind pinKind = Kind::own) : profileId(id), kind(pinKind) {}

    qint64 profileId = 0;
    Kind kind = Kind::own;
};
