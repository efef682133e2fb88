#pragma once

// What the guide offset chooser lists: every choice around the current offset, each {minutes, label},
// and the position of the current one among them.
#include <QVariantList>

struct EpgOffsetChoiceList {
    QVariantList choices;
    int currentIndex = 0;

    static EpgOffsetChoiceList around(int current);
};
