/*
 * Derives the guide's colours from the application theme. The focus colours are translucent theme
 * colours already mixed with the background, so the view gets opaque colours and has nothing to
 * blend while drawing.
 */
#include "features/epg/presentation/tv_guide/tv_guide_colors.h"

#include "shared/theme/app_colors.h"

TvGuideColors *TvGuideColors::create(QQmlEngine *, QJSEngine *)
{
    return new TvGuideColors;
}

QColor TvGuideColors::background()
{
    return AppColors::background();
}

QColor TvGuideColors::focusedRow()
{
    return blend(AppColors::withOpacity(AppColors::surface2(), 0.5), background());
}

QColor TvGuideColors::focusedChannel()
{
    return blend(AppColors::withOpacity(AppColors::accent(), 0.10), background());
}

// Mixes each channel by the alpha of `over`: at 0.10, a channel of 1.0 over 0.0 gives 0.10. The
// alpha of `under` is ignored and the result is opaque, so `under` should be opaque too.
QColor TvGuideColors::blend(const QColor &over, const QColor &under)
{
    const float alpha = over.alphaF();
    const auto channel = [alpha](float top, float bottom) { return top * alpha + bottom * (1.0f - alpha); };
    return QColor::fromRgbF(channel(over.redF(), under.redF()), channel(over.greenF(), under.greenF()),
                            channel(over.blueF(), under.blueF()));
}
