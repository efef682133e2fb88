/*
 * Pure functions that give QML the sizes, label and opacity of shared controls; none of them keeps
 * state, so a binding's result depends on its arguments alone.
 */
#include "shared/widgets/controls/shared_control_rules.h"

#include <algorithm>

SharedControlRules *SharedControlRules::create(QQmlEngine *, QJSEngine *)
{
    return new SharedControlRules;
}

QVariantMap SharedControlRules::playButtonMetrics(bool compact)
{
    const auto metrics = [](int vertical, int horizontal, int glyph, int font, int gap) {
        return QVariantMap{{QStringLiteral("vertical"), vertical},
                           {QStringLiteral("horizontal"), horizontal},
                           {QStringLiteral("glyph"), glyph},
                           {QStringLiteral("font"), font},
                           {QStringLiteral("gap"), gap}};
    };
    return compact ? metrics(12, 18, 22, 15, 10) : metrics(18, 32, 28, 18, 16);
}

QString SharedControlRules::playButtonLabel(const QString &label, bool loading, const QString &loadingText)
{
    // A label that is set stays even while loading; the loading text only fills an empty one.
    return loading && label.isEmpty() ? loadingText : label;
}

QVariantMap SharedControlRules::backButtonMetrics(bool desktop)
{
    return {{QStringLiteral("padding"), desktop ? 14 : 10},
            {QStringLiteral("radius"), desktop ? 16 : 14},
            {QStringLiteral("glyph"), desktop ? 26 : 22}};
}

double SharedControlRules::floatingVeilOpacity(double scrollOffset)
{
    // An offset of 60 gives 0.5 and 150 gives 1; a negative offset, as when a page is pulled past
    // its top, gives 0.
    return std::clamp(scrollOffset / 120, 0.0, 1.0);
}

double SharedControlRules::floatingBackButtonTop(bool desktop, double statusBarInset)
{
    // The inset counts only off the desktop: 24 gives 32.
    return desktop ? 48 : statusBarInset + 8;
}

double SharedControlRules::readingWidth(bool nativeTablet, double maxWidth, double available)
{
    return nativeTablet ? std::min(maxWidth, available) : available;
}
