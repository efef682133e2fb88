#pragma once

// The shade of the home's immersive card as one picture: a darkening towards the bottom (its lower 62 %)
// and one towards the left (its left 64 %), composed, in the frame's rounded corners. Every card of a
// size and state shows the same image, so a card draws one blended layer instead of two gradients.
// A view shows `HomeCardShade.source(active, cornerRatio)` with its sourceSize set to its own size. A card
// without artwork shows `HomeCardShade.blankSource(cornerRatio)`: a dark diagonal gradient in the same
// corners.
#include <QQuickImageProvider>

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

struct HomeCardShadeLook {
    double bottomAlpha = 0;
    double sideAlpha = 0;
};

class HomeCardShade final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kBottomShare = 0.62;
    static constexpr double kSideShare = 0.64;
    static constexpr HomeCardShadeLook kIdle{0.86, 0.54};
    static constexpr HomeCardShadeLook kActive{0.78, 0.42};

    static HomeCardShade *create(QQmlEngine *, QJSEngine *);
    // Adds the provider behind source() to `engine`.
    static void install(QQmlEngine &engine);

    // The shade of `size` in pixels, its corners rounded by `cornerRatio` of its width.
    static QImage render(const QSize &size, const HomeCardShadeLook &look, double cornerRatio);
    // The Image source of the shade of a focused (`active`) or resting card.
    Q_INVOKABLE static QString source(bool active, double cornerRatio);
    // The surface of a card without artwork: from the raised surface at the top left to the page
    // background at the bottom right.
    static QImage renderBlank(const QSize &size, double cornerRatio);
    Q_INVOKABLE static QString blankSource(double cornerRatio);

private:
    HomeCardShade() = default;
};
