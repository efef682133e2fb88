/*
 * Turns the category names set from QML into the list a television shows, by passing them to
 * SeriesTvTabRules together with the profile's lock on sensitive content and whether it has a
 * category order of its own. The three watches made in attach() and the setter for the groups all
 * lead to update(), the one place where the shown names change. The parental check runs apart from
 * that: it reports through accessGranted and leaves the names alone.
 */
#include "features/series/presentation/series_tv_categories.h"

#include "core/utils/sensitive_category_policy.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/series/domain/series_tv_tab_rules.h"

#include <QPointer>

#include <cmath>

namespace {
const QString kSeries = QStringLiteral("SERIES");
}

SeriesTvCategories::SeriesTvCategories(QObject *parent)
    : QObject(parent)
{
}

SeriesTvCategories::~SeriesTvCategories() = default;

void SeriesTvCategories::attach()
{
    // A container given beforehand wins over the process one. The choice is stored, so the later
    // PIN request works on the same container as the watches.
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    const auto again = [this] { update(); };
    m_locked = std::make_unique<ProviderWatch<ValueHolder>>(container, currentProfileTvSensitiveContentLockedProvider,
                                                            &ValueHolder::valueChanged, again);
    m_orders = std::make_unique<ProviderWatch<CategoryOrdersView>>(container, activeCategoryOrdersProvider, kSeries,
                                                                   &CategoryOrdersView::changed, again);
    // Same provider and key as the watch above, but another signal: update() depends on loaded()
    // as well as on the orders themselves.
    m_ordersRead = std::make_unique<ProviderWatch<CategoryOrdersView>>(container, activeCategoryOrdersProvider, kSeries,
                                                                       &CategoryOrdersView::loadedChanged, again);
    // Takes in the present values, including groups that were set before the watches existed.
    update();
}

void SeriesTvCategories::setGroups(const QStringList &groups)
{
    if (groups == m_groups)
        return;
    m_groups = groups;
    emit groupsChanged();
    update();
}

bool SeriesTvCategories::sensitiveLocked() const
{
    // Before attach() there is no watch, and the content counts as unlocked.
    return m_locked && m_locked->holder()->value().toBool();
}

QString SeriesTvCategories::lockedEntry()
{
    return kLockedSensitiveCategory;
}

void SeriesTvCategories::update()
{
    // Three states: empty while the orders are still unread, false once they are read and there
    // are none, true from one order on.
    std::optional<bool> ownOrder;
    if (m_orders && m_orders->holder()->loaded())
        ownOrder = !m_orders->holder()->orders().isEmpty();
    QStringList next = SeriesTvTabRules::categoryNames(m_groups, ownOrder, sensitiveLocked());
    if (next == m_names)
        return;
    m_names = std::move(next);
    emit namesChanged();
}

void SeriesTvCategories::requestSensitiveAccess()
{
    requestSensitiveAccessNow();
}

QCoro::Task<bool> SeriesTvCategories::requestSensitiveAccessNow()
{
    // The page may be destroyed while the prompt is open, so the object is tested again after the
    // wait before it emits.
    const QPointer<SeriesTvCategories> self(this);
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    ProfilePinPrompt &prompt = m_prompt ? *m_prompt : static_cast<ProfilePinPrompt &>(ProfilePinDialogs::instance());
    bool granted = false;
    try {
        granted = co_await ensureParentalControlAccess(container, prompt, {ParentalControlScope::sensitiveContent});
    } catch (...) {
        // A prompt that could not run leaves the entry locked.
    }
    if (granted && self)
        emit self->accessGranted();
    co_return granted;
}

bool SeriesTvCategories::trapsGridDown(bool loadingNextPage, bool focusInGrid, double extentBelow, double posterWidth,
                                       double deviceGap)
{
    // NaN becomes "no value", while 0.0 stays a real distance of zero.
    return SeriesTvTabRules::trapsGridDown({.loadingNextPage = loadingNextPage,
                                            .focusInGrid = focusInGrid,
                                            .extentBelow = std::isnan(extentBelow) ? std::nullopt : std::optional(extentBelow),
                                            .posterWidth = posterWidth,
                                            .deviceGap = deviceGap});
}
