/*
 * Copies the size of one tracked window into the shared object and announces real changes. The
 * window comes from trackWindow() or, if none is set when QML asks for the singleton, from
 * findWindow().
 */
#include "shared/theme/responsive.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

Responsive &Responsive::instance()
{
    static Responsive *responsive = new Responsive;
    return *responsive;
}

Responsive *Responsive::create(QQmlEngine *, QJSEngine *)
{
    Responsive &responsive = instance();
    QQmlEngine::setObjectOwnership(&responsive, QQmlEngine::CppOwnership);
    if (!responsive.m_window)
        responsive.findWindow();
    return &responsive;
}

PlatformKind Responsive::currentPlatform()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return PlatformKind::touch;
#else
    return PlatformKind::windows;
#endif
}

void Responsive::trackWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Drops both size connections, so returning to this window later does not connect it twice.
    if (m_window)
        m_window->disconnect(this);
    m_window = window;
    if (window) {
        connect(window, &QWindow::widthChanged, this, &Responsive::updateSize);
        connect(window, &QWindow::heightChanged, this, &Responsive::updateSize);
    }
    updateSize();
}

void Responsive::findWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window)) {
            trackWindow(quick);
            return;
        }
    }
}

void Responsive::updateSize()
{
    // With no window the last known size stays in force.
    if (!m_window)
        return;
    const double width = m_window->width();
    const double height = m_window->height();
    // When both sides change together, the second signal finds nothing new and ends here, which
    // avoids a needless round of binding updates.
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    emit metricsChanged();
}

ResponsiveDimens Responsive::dimens() const
{
    return ResponsiveDimens({m_width, m_height, currentPlatform(), platformIsTV()});
}
