#pragma once

// Remote-control scrolling shared by the catalogue screens: Page Up/Down (and Channel Up/Down) move a
// list by one page and hand the focus to the item nearest the new offset; reading order picks the
// first item of a page; scrolling every vertical list of a destination back to its start.
#include <QJSValue>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

struct ScrollExtent {
    double pixels = 0;
    double minExtent = 0;
    double maxExtent = 0;
    double viewport = 0;
};

// How a list goes back to its start: an optional jump first, then an animation (or a jump alone).
struct ScrollToTopPlan {
    std::optional<double> jumpTo;
    std::optional<double> animateTo;
};

class TvScrollNavigation final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kPageScrollMs = 300;
    static constexpr int kScrollToTopMs = 450;

    static TvScrollNavigation *create(class QQmlEngine *, class QJSEngine *);

    // a reads before b: clearly higher (centres more than half of a's height apart), else further left.
    static bool readsBefore(const QRectF &a, const QRectF &b);
    // The target of a page move, or none when the list is already at that end.
    static std::optional<double> pageTarget(const ScrollExtent &extent, bool forward);
    // None when the list is at its start already.
    static std::optional<ScrollToTopPlan> scrollToTopPlan(const ScrollExtent &extent, bool animate);

    // The focus is on `node`, inside it, or on one of its ancestors.
    Q_INVOKABLE static bool focusIsOn(QQuickItem *node);
    Q_INVOKABLE static QQuickItem *firstInReadingOrder(QQuickItem *node);
    // Moves `list` (a Flickable) by one page, then runs `callback` and focuses the item of `focusRoot`
    // nearest the new offset. Answers whether it moved.
    Q_INVOKABLE static bool handlePageScroll(QQuickItem *list, QQuickItem *focusRoot, bool forward,
                                             const QJSValue &callback = QJSValue());
    // Scrolls every vertical list below `root` (not lists nested in them) to its start.
    Q_INVOKABLE static bool scrollVerticalListsToTop(QQuickItem *root, bool animate);

private:
    TvScrollNavigation() = default;
};
