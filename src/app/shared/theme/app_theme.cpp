/*
 * Follows the latest kind of input and derives the focus ring from it. create() hands the shared
 * object to QML and calls watchInput(), whose application-wide event filter feeds
 * setHighlightMode().
 */
#include "shared/theme/app_theme.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlEngine>

AppTheme &AppTheme::instance()
{
    static AppTheme *theme = new AppTheme;
    return *theme;
}

AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *)
{
    AppTheme &theme = instance();
    // The static pointer in instance() outlives any engine; if an engine deleted the object, that
    // pointer would dangle.
    QQmlEngine::setObjectOwnership(&theme, QQmlEngine::CppOwnership);
    theme.watchInput();
    return &theme;
}

void AppTheme::setHighlightMode(HighlightMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit showsFocusRingChanged();
}

void AppTheme::watchInput()
{
    // Without an application object m_watching stays false, so a later call can still install the
    // filter.
    if (m_watching || !QCoreApplication::instance())
        return;
    m_watching = true;
    QCoreApplication::instance()->installEventFilter(this);
}

double AppTheme::focusRingSide(bool focused, double baseWidth) const
{
    return focused && showsFocusRing() ? kFocusRingWidth : baseWidth;
}

bool AppTheme::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
        setHighlightMode(HighlightMode::touch);
        break;
    case QEvent::KeyPress:
        setHighlightMode(HighlightMode::traditional);
        break;
    case QEvent::MouseButtonPress: {
        // A press that Qt made from a touch is no QMouseEvent object: only its device tells it apart.
        const QInputDevice *device = static_cast<QSinglePointEvent *>(event)->device();
        if (device && device->type() == QInputDevice::DeviceType::Mouse)
            setHighlightMode(HighlightMode::traditional);
        break;
    }
    default:
        break;
    }
    // The base returns false, so watched events go on to their receivers.
    return QObject::eventFilter(watched, event);
}
