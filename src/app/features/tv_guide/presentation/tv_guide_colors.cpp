/*
 * Works out the guide's colours by flattening translucent theme shades onto the colour beneath
 * them. Each cell colour is picked by its state, then passed through blend() over cellBase(), so a
 * cell's fill and edge start from the same ground.
 */
#include "features/tv_guide/presentation/tv_guide_colors.h"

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

namespace {

const QColor kReminder(0xFF, 0xC1, 0x07);

// Focus first darkens the ground by a quarter: a channel of 0.4 becomes 0.3.
QColor cellBase(bool focused, const QColor &under)
{
    return focused ? TvGuideColors::blend(QColor::fromRgbF(0, 0, 0, 0.25f), under) : under;
}

} // namespace

QColor TvGuideColors::cellFill(bool focused, bool onAir, bool past, const QColor &under)
{
    // The first match wins: focus, then on air, then past. A focused cell on a 0.4 ground ends at
    // 0.14 + 0.3 * 0.86, about 0.398.
    const QColor fill = focused ? QColor::fromRgbF(1, 1, 1, 0.14f)
                      : onAir   ? AppColors::withOpacity(AppColors::accent(), 0.10)
                      : past    ? AppColors::withOpacity(AppColors::surface1(), 0.5)
                                : AppColors::surface2();
    return blend(fill, cellBase(focused, under));
}

QColor TvGuideColors::cellEdge(bool focused, bool onAir, bool reminder, const QColor &under)
{
    // A reminder outranks being on air here, which then only strengthens the reminder's shade.
    const QColor edge = focused  ? QColor(Qt::white)
                      : reminder ? AppColors::withOpacity(kReminder, onAir ? 0.95 : 0.85)
                      : onAir    ? AppColors::withOpacity(AppColors::accent(), 0.4)
                                 : AppColors::withOpacity(AppColors::textSecondary(), 0.5);
    return blend(edge, cellBase(focused, under));
}

QColor TvGuideColors::blend(const QColor &over, const QColor &under)
{
    // Only the upper colour's alpha counts; the lower one is taken as opaque, and the result
    // always is.
    const float alpha = over.alphaF();
    const auto channel = [alpha](float top, float bottom) { return top * alpha + bottom * (1.0f - alpha); };
    return QColor::fromRgbF(channel(over.redF(), under.redF()), channel(over.greenF(), under.greenF()),
                            channel(over.blueF(), under.blueF()));
}
