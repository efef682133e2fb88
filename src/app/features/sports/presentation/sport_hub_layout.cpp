/*
 * Works out the widths and margins of the hub from the window's measures alone, keeping no state.
 */
#include "features/sports/presentation/sport_hub_layout.h"

#include <algorithm>

SportHubLayout *SportHubLayout::create(QQmlEngine *, QJSEngine *)
{
    return new SportHubLayout;
}

double SportHubLayout::inset(bool phone, bool split, bool nativeTablet, double safePadding, double width)
{
    // A 1024 wide window leaves (1024 − 720) / 2 = 152 on each side; a narrow one keeps the safe
    // padding.
    if (phone && !split && nativeTablet)
        return std::max(safePadding, (width - kPhoneColumnMaximum) / 2);
    return safePadding;
}

double SportHubLayout::stripCardWidth(int cards, double width, double inset)
{
    const double content = width - 2 * inset;
    return cards == 1 ? std::min(content, kLoneCardMaximum) : std::min(kGridMaximum, content - kNextCardPeek);
}

double SportHubLayout::splitListWidth(double width)
{
    return std::min(kListShare * width, kListMaximum);
}
