#pragma once

// After the window is resized, the focus is on a control that can be seen. A form rebuilt for the new
// size (a phone form replaced by the desktop one) takes its focused control away with it and leaves the
// focus on the page that held it, where no arrow leads anywhere. Once the first frame of the new size is
// on screen, a focus that is not visible goes to the nearest view around it that says where its focus
// goes (`focusContent()`), else to the first visible control of the nearest scope around it. A focus
// given meanwhile to another control, while the one the resize found still shows, was chosen after the
// resize (a click, a key, a view): it stays, and its view shows it.
#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

class FocusAfterResize final : public QObject {
public:
    static void install(QQuickWindow &window);

    // The check itself, once the new size shows, given the focus the resize found.
    static void afterResize(QQuickWindow &window, const QQuickItem *focusAtResize);
    // The repair alone, on the window's focus as it stands.
    static void restoreVisibleFocus(QQuickWindow &window);

private:
    explicit FocusAfterResize(QQuickWindow &window);
    void resized();

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_focusAtResize;
    bool m_pending = false;
};
