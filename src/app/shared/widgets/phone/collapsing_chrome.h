#pragma once

// The chrome of a phone catalogue (title bar over a block of controls) that slides up with the content
// and back: the offset follows upward scrolling, the controls come back on any downward movement while
// the title stays hidden until the content is back within the title's height of its top, and a chrome
// left half shown when scrolling ends settles fully shown or fully hidden.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class CollapsingChrome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double titleHeight READ titleHeight WRITE setTitleHeight NOTIFY heightsChanged)
    Q_PROPERTY(double controlsHeight READ controlsHeight WRITE setControlsHeight NOTIFY heightsChanged)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(bool settling READ settling NOTIFY settlingChanged)

public:
    explicit CollapsingChrome(QObject *parent = nullptr);

    double titleHeight() const { return m_titleHeight; }
    void setTitleHeight(double height);
    double controlsHeight() const { return m_controlsHeight; }
    void setControlsHeight(double height);
    double offset() const { return m_offset; }
    bool reducedMotion() const { return m_reducedMotion; }
    void setReducedMotion(bool reduced);
    bool settling() const { return m_settling; }
    // The bounds of the offset: the title stays hidden below `lowerBound`.
    double lowerBound() const;
    double upperBound() const;

    // How far the content is scrolled from its top: a change of its size or of its position.
    Q_INVOKABLE void contentMetrics(double scrolled);
    // A scroll step of the primary list; `delta` above 0 moves the content up.
    Q_INVOKABLE void contentScrolled(double scrolled, double delta);
    Q_INVOKABLE void scrollEnded();
    // A step of the settle animation, `eased` from 0 to 1 on its ease-out curve.
    Q_INVOKABLE void settleTick(double eased);
    Q_INVOKABLE void settleFinished();
    // A new category or sort: the whole chrome shows again at once.
    Q_INVOKABLE void reset();

signals:
    void heightsChanged();
    void offsetChanged();
    void reducedMotionChanged();
    void settlingChanged();
    // The view runs the 180 ms settle animation, calling `settleTick` on each frame.
    void settleStarted();
    void settleStopped();

private:
    void moveTo(double offset);
    void settleOn(double target);
    void stopSettling();

    double m_titleHeight = 0;
    double m_controlsHeight = 0;
    double m_offset = 0;
    double m_scrolled = 0;
    double m_settleStart = 0;
    double m_settleTarget = 0;
    bool m_revealing = false;
    bool m_settling = false;
    bool m_reducedMotion = false;
};
