/*
 * Keeps one motion setting shared by C++ and QML, and writes end values straight to properties.
 */
#include "shared/theme/app_motion.h"

#include <QMetaProperty>
#include <QQmlEngine>

AppMotion &AppMotion::instance()
{
    static AppMotion *motion = new AppMotion;
    return *motion;
}

AppMotion *AppMotion::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could delete the object that instance goes on returning.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void AppMotion::setReduced(bool reduced)
{
    // An unchanged value emits nothing.
    if (m_reduced == reduced)
        return;
    m_reduced = reduced;
    emit reducedChanged();
}

void AppMotion::settle(QObject *target, const QString &property, const QVariant &value) const
{
    if (!target)
        return;
    const QMetaObject *type = target->metaObject();
    const int index = type->indexOfProperty(property.toUtf8().constData());
    // An unknown property has index -1 and is skipped silently.
    if (index >= 0)
        type->property(index).write(target, value);
}
