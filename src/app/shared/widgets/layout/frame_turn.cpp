#include "shared/widgets/layout/frame_turn.h"

#include <QQuickWindow>

#include <deque>
#include <iterator>

namespace {

// The waiting views of one window, first come first served, one per frame started.
class FrameTurnLine : public QObject {
public:
    explicit FrameTurnLine(QQuickWindow *window) : QObject(window), m_window(window)
    {
        setObjectName(kName);
        connect(window, &QQuickWindow::afterAnimating, this, &FrameTurnLine::frameStarted);
    }

    static FrameTurnLine &of(QQuickWindow *window)
    {
        // Without a meta-object of its own, the line is found by its name.
        auto *line = static_cast<FrameTurnLine *>(window->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
        return line ? *line : *new FrameTurnLine(window);
    }

    void join(FrameTurn *turn, bool first)
    {
        const Place place{turn, m_framesStarted, turn->sequence()};
        if (first) {
            m_waiting.push_front(place);
        } else {
            // A page completes its views last to first: those that joined in one frame go in the order
            // they were made, top to bottom.
            auto at = m_waiting.end();
            while (at != m_waiting.begin() && std::prev(at)->joinedAtFrame == place.joinedAtFrame &&
                   std::prev(at)->sequence > place.sequence)
                --at;
            m_waiting.insert(at, place);
        }
        m_window->update();
    }

private:
    static constexpr const char *kName = "frameTurnLine";

    struct Place {
        QPointer<FrameTurn> turn;
        quint64 joinedAtFrame = 0;
        quint64 sequence = 0;
    };

    // A view that joined before a frame waits for the one after it: that first frame shows the page
    // without it.
    void frameStarted()
    {
        ++m_framesStarted;
        while (!m_waiting.empty() && !m_waiting.front().turn)
            m_waiting.pop_front();
        if (m_waiting.empty() || m_waiting.front().joinedAtFrame + 2 > m_framesStarted) {
            if (!m_waiting.empty())
                m_window->update();
            return;
        }
        const QPointer<FrameTurn> next = m_waiting.front().turn;
        m_waiting.pop_front();
        next->becomeReady();
        if (!m_waiting.empty())
            m_window->update();
    }

    QQuickWindow *m_window;
    quint64 m_framesStarted = 0;
    std::deque<Place> m_waiting;
};

} // namespace

FrameTurn::FrameTurn(QQuickItem *parent) : QQuickItem(parent)
{
    static quint64 made = 0;
    m_sequence = ++made;
    // It draws nothing and takes no room in a positioner.
    setVisible(false);
}

void FrameTurn::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    emit waitingChanged();
}

void FrameTurn::becomeReady()
{
    m_inLine = false;
    if (m_ready)
        return;
    m_ready = true;
    emit readyChanged();
}

void FrameTurn::wait()
{
    if (!m_ready)
        return;
    m_ready = false;
    emit readyChanged();
    joinLine(true);
}

void FrameTurn::componentComplete()
{
    QQuickItem::componentComplete();
    if (!m_waiting) {
        becomeReady();
        return;
    }
    // A view not yet in a window joins the line when it is put in one, or is ready on the next turn of
    // the event loop if it never is.
    if (window())
        joinLine();
    else
        QMetaObject::invokeMethod(this, [this] { joinLine(); }, Qt::QueuedConnection);
}

void FrameTurn::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window && isComponentComplete())
        joinLine();
}

void FrameTurn::joinLine(bool first)
{
    if (m_ready || m_inLine)
        return;
    QQuickWindow *shownIn = window();
    if (!shownIn || !shownIn->isExposed()) {
        becomeReady();
        return;
    }
    m_inLine = true;
    FrameTurnLine::of(shownIn).join(this, first);
}
