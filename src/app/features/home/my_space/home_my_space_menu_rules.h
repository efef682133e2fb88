#pragma once

// Where the floating "My space" menu of touch tablets stands: under the profile button, its right edge
// as far from the screen's right edge as the button's.
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class HomeMySpaceMenuRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double panelWidth READ panelWidth CONSTANT)

public:
    static constexpr double kPanelWidth = 360;
    static constexpr double kGapBelowAnchor = 8;
    static constexpr double kMinRightDistance = 16;
    static constexpr double kFallbackAnchorSize = 60;
    static constexpr double kFallbackAnchorFromRight = 72;

    static HomeMySpaceMenuRules *create(class QQmlEngine *, class QJSEngine *);

    double panelWidth() const { return kPanelWidth; }

    // The button's rectangle on screen; without a laid-out size, a 60 by 60 box 72 from the right edge
    // at the top safe inset.
    Q_INVOKABLE static QRectF anchor(const QRectF &button, double screenWidth, double topInset);
    // The panel's top-left corner: 8 below the anchor; its right edge (screen width - anchor right) from
    // the screen's right edge, clamped to 16 .. screen width.
    Q_INVOKABLE static QPointF panelPosition(const QRectF &anchor, double screenWidth);

private:
    HomeMySpaceMenuRules() = default;
};
