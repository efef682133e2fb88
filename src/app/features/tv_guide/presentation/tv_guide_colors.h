#pragma once

// The remote-control guide's shades. Its boxes and highlights are translucent colours laid on the
// guide's opaque background (or on the focused row's shade); the guide paints them as the opaque colour
// they end up as, which the renderer fills without blending and which hides whatever lies beneath.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class TvGuideColors final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Behind the rows.
    Q_PROPERTY(QColor background READ background CONSTANT)
    // The focused row's hours, and its channel.
    Q_PROPERTY(QColor focusedRow READ focusedRow CONSTANT)
    Q_PROPERTY(QColor focusedChannel READ focusedChannel CONSTANT)

public:
    static TvGuideColors *create(class QQmlEngine *, class QJSEngine *);

    static QColor background();
    static QColor focusedRow();
    static QColor focusedChannel();

    // What `over` looks like laid on the opaque `under`: an opaque colour.
    Q_INVOKABLE static QColor blend(const QColor &over, const QColor &under);
    // A programme box's fill and edge laid on `under`, the focused box on its own shadow: one call a
    // box where the colours' parts cost a call each.
    Q_INVOKABLE static QColor cellFill(bool focused, bool onAir, bool past, const QColor &under);
    Q_INVOKABLE static QColor cellEdge(bool focused, bool onAir, bool reminder, const QColor &under);

private:
    TvGuideColors() = default;
};
