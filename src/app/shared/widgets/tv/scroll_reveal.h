#pragma once

// Scrolling the nearest vertical list so that a view shows: at an alignment of the viewport (0 top edge,
// 0.5 middle, 1 bottom edge), or only as far as needed to show its trailing edge.
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

struct ScrollWindow {
    // The view's top and height in the list's content coordinates.
    double itemTop = 0;
    double itemHeight = 0;
    double viewportHeight = 0;
    double offset = 0;
    double minOffset = 0;
    double maxOffset = 0;
};

namespace scroll_reveal {

double alignedOffset(const ScrollWindow &window, double alignment);
// The current offset while the view's bottom already shows.
double trailingEdgeOffset(const ScrollWindow &window);
// Just far enough that the whole view shows, its top first when it is taller than the viewport.
double revealedOffset(const ScrollWindow &window);

} // namespace scroll_reveal

class ScrollReveal final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ScrollReveal *create(class QQmlEngine *, class QJSEngine *);

    // Each answers whether a list around `item` was found.
    Q_INVOKABLE static bool alignInNearestList(QQuickItem *item, double alignment, int durationMs);
    Q_INVOKABLE static bool revealTrailingEdge(QQuickItem *item, int durationMs);
    Q_INVOKABLE static bool revealWhole(QQuickItem *item, int durationMs);

private:
    ScrollReveal() = default;
};
