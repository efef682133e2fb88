#pragma once

// The measures and texts of the small shared controls: the play button's metrics and label, the back
// button's size per layout, the veil of the floating back button, and the reading width of tablets.
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class SharedControlRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SharedControlRules *create(class QQmlEngine *, class QJSEngine *);

    // `vertical`, `horizontal`, `glyph`, `font` and `gap` of the play button, regular or compact.
    Q_INVOKABLE static QVariantMap playButtonMetrics(bool compact);
    // The label, or the loading text while loading without one.
    Q_INVOKABLE static QString playButtonLabel(const QString &label, bool loading, const QString &loadingText);
    // `padding`, `radius` and `glyph` of the back button on a desktop layout or elsewhere.
    Q_INVOKABLE static QVariantMap backButtonMetrics(bool desktop);
    // Invisible at the top of the page, fully present after 120 pixels of scrolling.
    Q_INVOKABLE static double floatingVeilOpacity(double scrollOffset);
    Q_INVOKABLE static double floatingBackButtonTop(bool desktop, double statusBarInset);
    // The width a native tablet gives its reading column; elsewhere the available width stays.
    Q_INVOKABLE static double readingWidth(bool nativeTablet, double maxWidth, double available);

private:
    SharedControlRules() = default;
};
