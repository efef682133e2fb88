#pragma once

// The sizes and colours of the home's immersive card that follow from its inputs: the width its artwork
// is decoded at and the text colour of its badge.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class HomeImmersiveCardRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double focusScale READ focusScale CONSTANT)

public:
    static constexpr int kDecodeStep = 32;
    static constexpr int kMaxDecodeWidth = 640;
    // The focused card grows by this much; its artwork is decoded for the grown size.
    static constexpr double kFocusScale = 1.012;
    static constexpr double kDarkBadgeTextAbove = 0.55;

    static HomeImmersiveCardRules *create(class QQmlEngine *, class QJSEngine *);

    double focusScale() const { return kFocusScale; }

    // The smallest multiple of 32 not below max(width, height × 16 / 9) × ratio × the focus scale,
    // within 32 to 640.
    Q_INVOKABLE static int decodeWidth(double width, double height, double devicePixelRatio);
    // Black on a light badge (luminance above 0.55), else white.
    Q_INVOKABLE static QColor badgeTextColor(const QColor &badgeColor);

private:
    HomeImmersiveCardRules() = default;
};
