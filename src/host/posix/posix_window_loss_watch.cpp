// Under X11 another client can destroy the window outright (`xdotool windowclose` does): Qt then sees no
// close, only the window's DestroyNotify, which this filter turns into the loss call.
#include "host_platform.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <xcb/xcb.h>

namespace host {
namespace {

// The high bit marks an event another client sent; the event is the same.
constexpr quint8 kEventTypeMask = 0x7f;

class DestroyNotifyFilter final : public QAbstractNativeEventFilter {
public:
    DestroyNotifyFilter(xcb_window_t window, std::function<void()> onLost) : m_window(window), m_onLost(std::move(onLost)) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (m_reported || eventType != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & kEventTypeMask) != XCB_DESTROY_NOTIFY)
            return false;
        if (reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window != m_window)
            return false;
        m_reported = true;
        m_onLost();
        return false;
    }

private:
    xcb_window_t m_window;
    std::function<void()> m_onLost;
    bool m_reported = false;
};

} // namespace

struct NativeWindowLossWatch::State {
    State(void *nativeWindow, std::function<void()> onLost)
        : filter(static_cast<xcb_window_t>(reinterpret_cast<quintptr>(nativeWindow)), std::move(onLost))
    {
    }
    DestroyNotifyFilter filter;
};

NativeWindowLossWatch::NativeWindowLossWatch(void *nativeWindow, std::function<void()> onLost)
    : m_state(std::make_unique<State>(nativeWindow, std::move(onLost)))
{
    QCoreApplication::instance()->installNativeEventFilter(&m_state->filter);
}

NativeWindowLossWatch::~NativeWindowLossWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(&m_state->filter);
}

} // namespace host
