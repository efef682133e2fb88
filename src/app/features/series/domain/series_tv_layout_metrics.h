#pragma once

// The sizes of the series page's remote-control body, from the room it is given: a height below 780 is
// compact (smaller hero, two lines of plot), 780 and taller is regular.
#include <QVariantMap>

struct SeriesTvLayoutMetrics {
    bool compact = false;
    double leftInset = 0;
    double topInset = 0;
    double heroMaxWidth = 0;
    double heroHeight = 0;
    double titleLogoHeight = 0;
    double titleFontSize = 0;
    int overviewMaxLines = 0;
    double railHeaderHeight = 0;
    double heroGap = 0;
    double railHeaderGap = 0;
    double playButtonWidth = 0;

    QVariantMap toVariant() const;
    bool operator==(const SeriesTvLayoutMetrics &) const = default;
};

// A height that is not a number counts as regular.
SeriesTvLayoutMetrics resolveSeriesTvLayoutMetrics(double maxHeight, double maxWidth);
