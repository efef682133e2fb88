/*
 * Creates the palette object for QML and fades colours.
 */
#include "shared/theme/app_colors.h"

AppColors *AppColors::create(QQmlEngine *, QJSEngine *)
{
    return new AppColors;
}

QColor AppColors::withOpacity(const QColor &color, qreal opacity)
{
    QColor result = color;
    // Scales the colour's own alpha: 0.5 at opacity 0.5 gives 0.25.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}
