#pragma once

// Whether the phone bottom bar is shown: it hides after 24 pixels scrolled down by the user and comes
// back after 8 pixels up, at the top of a list, or when the layout asks.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class MobileBottomNavVisibility : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    static constexpr double kHideAfter = 24;
    static constexpr double kShowAfter = -8;

    explicit MobileBottomNavVisibility(QObject *parent = nullptr);

    bool shown() const { return m_shown; }

    Q_INVOKABLE void show();
    // The user started (true) or stopped scrolling a vertical list by hand.
    Q_INVOKABLE void userScrolling(bool scrolling);
    // A vertical scroll moved by `delta` (positive: down) to `pixels`; `minExtent` is the list's start.
    Q_INVOKABLE void scrollUpdate(double pixels, double minExtent, double delta, bool fromDrag);

signals:
    void shownChanged();

private:
    void setShown(bool shown);

    bool m_shown = true;
    double m_accumulated = 0;
    bool m_userScrolling = false;
};
