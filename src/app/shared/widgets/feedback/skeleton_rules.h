#pragma once

// The shapes of the loading skeletons: the bar widths of a category list, repeating every four bars,
// and the gaps of the poster grid.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class SkeletonRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SkeletonRules *create(class QQmlEngine *, class QJSEngine *);

    // Bar `index` of a category skeleton, as a fraction of the width: 0.72, 0.58, 0.84, 0.66, again.
    Q_INVOKABLE static double categoryBarFraction(int index);
    // Between the cells of the poster skeleton: 12 on phones, 24 on desktops, 20 on tablets.
    Q_INVOKABLE static double gridSpacing(bool phoneLayout, bool desktop);

private:
    SkeletonRules() = default;
};
