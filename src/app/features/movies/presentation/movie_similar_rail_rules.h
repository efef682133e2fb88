#pragma once

// The size of the wide cards of the desktop film page's similar titles, from the height the rail has.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class MovieSimilarRailRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double leastRailHeight READ leastRailHeight CONSTANT)

public:
    static constexpr double kMinCardHeight = 96;
    static constexpr double kMaxCardHeight = 188;

    static MovieSimilarRailRules *create(class QQmlEngine *, class QJSEngine *);

    // The room that gives the smallest card.
    double leastRailHeight() const { return kMinCardHeight + 4; }

    // The available height less 4, within 96 to 188, and never taller than the available height.
    Q_INVOKABLE static double cardHeight(double availableHeight);
    // 16:9 of the height.
    Q_INVOKABLE static double cardWidth(double cardHeight) { return cardHeight * 16.0 / 9.0; }

private:
    MovieSimilarRailRules() = default;
};
