#include "app/app_root.h"

#include "core/services/diagnostics_service.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QUrl kRootView(QStringLiteral("qrc:/qt/qml/Orvik/IPTVApp.qml"));
}

bool AppRoot::start(engine::EngineHandle &handle, const QStringList &)
{
    diagnostics().info(QStringLiteral("GENERAL"), QStringLiteral("ORVIK PLAYER STARTING"));
    return attach(handle, kRootView) != nullptr;
}

QQuickItem *AppRoot::attach(engine::EngineHandle &handle, const QUrl &url, const QVariantMap &properties)
{
    handle.qmlEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(handle.qmlEngine, url);
    QObject *object = component.createWithInitialProperties(properties);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        diagnostics().error(QStringLiteral("UI"), QStringLiteral("[App] cannot create the root view"),
                            component.errorString());
        delete object;
        return nullptr;
    }
    QQuickItem *content = handle.window->contentItem();
    for (QQuickItem *child : content->childItems())
        child->deleteLater();
    item->setParent(content);
    item->setParentItem(content);
    item->setSize(content->size());
    QObject::connect(content, &QQuickItem::widthChanged, item, [item, content] { item->setWidth(content->width()); });
    QObject::connect(content, &QQuickItem::heightChanged, item, [item, content] { item->setHeight(content->height()); });
    return item;
}
