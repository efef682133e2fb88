#pragma once

// Dialogs and sheets are the routes above a page: a view belongs to the popup it is shown in, and that
// popup is the current route while no other visible popup stands above it. `autofocusOnTop` keeps a
// page under a dialog from taking the focus back; RetainDialogFocus keeps the focus inside the
// topmost dialog.
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace dialog_routes {

// The popup item a view is shown in, or null on a page.
QQuickItem *enclosingRoute(const QQuickItem *item);
// No visible popup item stands above `route` in the window's overlay.
bool isCurrentRoute(const QQuickItem *route);
// The nearest focus scope around `item` (the route itself at the latest), or null.
QQuickItem *enclosingFocusScope(const QQuickItem *item);

} // namespace dialog_routes

class DialogRoutes final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DialogRoutes *create(class QQmlEngine *, class QJSEngine *);

    // True on a page without dialog above it and in the topmost dialog; false under another dialog.
    Q_INVOKABLE static bool autofocusOnTop(QQuickItem *item);

private:
    DialogRoutes() = default;
};

// While its dialog is the topmost route, takes back every focus change that leaves the dialog.
class RetainDialogFocus : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RetainDialogFocus(QQuickItem *parent = nullptr);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watch(QQuickWindow *window);
    void reclaimFocus();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_focusConnection;
};
