#include "shared/theme/app_motion.h"

#include <QQmlEngine>

AppMotion &AppMotion::instance()
{
    static AppMotion *motion = new AppMotion;
    return *motion;
}

AppMotion *AppMotion::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void AppMotion::setReduced(bool reduced)
{
    if (m_reduced == reduced)
        return;
    m_reduced = reduced;
    emit reducedChanged();
}
