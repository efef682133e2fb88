#pragma once

// A place in the line of views that wait to be built a frame at a time: each frame the window starts
// lets the next waiting one become `ready`, so that a page builds what is out of sight over the frames
// after its first instead of all within it. One that is not `waiting` when it is created, or that is
// in no shown window, is ready at once.
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class FrameTurn : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool waiting READ waiting WRITE setWaiting NOTIFY waitingChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit FrameTurn(QQuickItem *parent = nullptr);

    bool waiting() const { return m_waiting; }
    // Read once the view is complete: a later change moves nothing.
    void setWaiting(bool waiting);
    bool ready() const { return m_ready; }
    void becomeReady();
    // Back at the head of the line, to be ready again a frame after the next one: the rest of a view
    // built in parts comes before the views that have not begun.
    Q_INVOKABLE void wait();
    // The order in which the turns were made.
    quint64 sequence() const { return m_sequence; }

signals:
    void waitingChanged();
    void readyChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void joinLine(bool first = false);

    bool m_waiting = true;
    bool m_ready = false;
    bool m_inLine = false;
    quint64 m_sequence = 0;
};
