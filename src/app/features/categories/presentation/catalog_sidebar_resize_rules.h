#pragma once

// The width of a catalogue's category panel as its resize handle changes it: 20 pixels a key press,
// a drag followed step by step, always within the bounds its screen gives (at least 260; at most
// 40 % of the screen, itself kept between 260 and 440).
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CatalogSidebarResizeRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double minWidth MEMBER kMinWidth CONSTANT)
    Q_PROPERTY(double step MEMBER kStep CONSTANT)

public:
    static constexpr double kMinWidth = 260;
    static constexpr double kMaxWidth = 440;
    static constexpr double kScreenFraction = 0.4;
    static constexpr double kStep = 20;

    static CatalogSidebarResizeRules *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE static double maxWidthFor(double screenWidth);
    Q_INVOKABLE static double clamped(double width, double minWidth, double maxWidth);
    // A key step (or an accessibility action) from the width the screen passes in.
    Q_INVOKABLE static double resized(double width, double delta, double minWidth, double maxWidth)
    {
        return clamped(width + delta, minWidth, maxWidth);
    }
    // The width followed during a drag after a move by `dx`, clamped at each step.
    Q_INVOKABLE static double dragged(double dragWidth, double dx, double minWidth, double maxWidth)
    {
        return clamped(dragWidth + dx, minWidth, maxWidth);
    }
    // The width as assistive technology reads it: rounded, in decimal digits.
    Q_INVOKABLE static QString accessibilityValue(double width);

private:
    CatalogSidebarResizeRules() = default;
};
