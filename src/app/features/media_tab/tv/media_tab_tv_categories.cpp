/*
 * Keeps a television tab's category names in step with three inputs: the groups set from the view,
 * the profile's lock and the saved category order for the content type. Each of them ends in
 * update(), which works the list out again through MediaTabTvRules and signals only a real change.
 * The provider watches exist from attach() on; before that the setters store their values and the
 * names are built as unlocked and without a known order. The grid helpers only turn view values
 * into the optionals the rules expect.
 */
#include "features/media_tab/tv/media_tab_tv_categories.h"

#include "core/utils/sensitive_category_policy.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/media_tab/tv/media_tab_tv_rules.h"
#include "features/profile/providers/parental_control_providers.h"

#include <QPointer>
#include <QQuickItem>

#include <cmath>

MediaTabTvCategories::MediaTabTvCategories(QObject *parent)
    : QObject(parent)
{
}

MediaTabTvCategories::~MediaTabTvCategories() = default;

void MediaTabTvCategories::attach()
{
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    // This watch also marks the object as attached: setContentType looks at it before touching the
    // orders.
    m_locked = std::make_unique<ProviderWatch<ValueHolder>>(container, currentProfileTvSensitiveContentLockedProvider,
                                                            &ValueHolder::valueChanged, [this] { update(); });
    watchOrders();
}

void MediaTabTvCategories::watchOrders()
{
    // The old watches belong to the former content type and go first. With an empty type both stay
    // null, and update() then treats the order as not yet known.
    m_orders.reset();
    m_ordersRead.reset();
    if (m_container && !m_contentType.isEmpty()) {
        const auto again = [this] { update(); };
        m_orders = std::make_unique<ProviderWatch<CategoryOrdersView>>(*m_container, activeCategoryOrdersProvider, m_contentType,
                                                                       &CategoryOrdersView::changed, again);
        // update() depends on both loaded() and orders(), which have separate signals, so the same
        // provider is watched twice.
        m_ordersRead = std::make_unique<ProviderWatch<CategoryOrdersView>>(*m_container, activeCategoryOrdersProvider, m_contentType,
                                                                           &CategoryOrdersView::loadedChanged, again);
    }
    update();
}

void MediaTabTvCategories::setContentType(const QString &contentType)
{
    if (contentType == m_contentType)
        return;
    m_contentType = contentType;
    emit contentTypeChanged();
    // Before attach() the type is only stored, since attach() calls watchOrders() itself.
    if (m_locked)
        watchOrders();
}

void MediaTabTvCategories::setGroups(const QStringList &groups)
{
    if (groups == m_groups)
        return;
    m_groups = groups;
    emit groupsChanged();
    update();
}

bool MediaTabTvCategories::sensitiveLocked() const
{
    return m_locked && m_locked->holder()->value().toBool();
}

QString MediaTabTvCategories::lockedEntry()
{
    return kLockedSensitiveCategory;
}

void MediaTabTvCategories::update()
{
    // Three states: none while the orders are unread, false once they are loaded and empty, true
    // once they are loaded with entries.
    std::optional<bool> ownOrder;
    if (m_orders && m_orders->holder()->loaded())
        ownOrder = !m_orders->holder()->orders().isEmpty();
    QStringList next = MediaTabTvRules::categoryNames(m_groups, ownOrder, sensitiveLocked());
    if (next == m_names)
        return;
    m_names = std::move(next);
    emit namesChanged();
}

void MediaTabTvCategories::requestSensitiveAccess()
{
    requestSensitiveAccessNow();
}

QCoro::Task<bool> MediaTabTvCategories::requestSensitiveAccessNow()
{
    // The object may be destroyed while the PIN prompt is open, so after the co_await it is
    // reached only through this pointer.
    const QPointer<MediaTabTvCategories> self(this);
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    const bool granted = co_await requestSensitiveContentAccess(container, m_prompt);
    if (granted && self)
        emit self->accessGranted();
    co_return granted;
}

bool MediaTabTvCategories::trapsGridDown(bool loadingNextPage, bool focusInGrid, double extentBelow, double posterWidth,
                                         double deviceGap)
{
    // NaN must become none here, because a comparison with NaN is false and the rule would then
    // let Down leave the grid.
    return MediaTabTvRules::trapsGridDown({.loadingNextPage = loadingNextPage,
                                           .focusInGrid = focusInGrid,
                                           .extentBelow = std::isnan(extentBelow) ? std::nullopt : std::optional(extentBelow),
                                           .posterWidth = posterWidth,
                                           .deviceGap = deviceGap});
}

bool MediaTabTvCategories::isAtLeftEdge(QQuickItem *focused, QQuickItem *grid)
{
    const auto sized = [](const QQuickItem *item) { return item && item->width() > 0 && item->height() > 0; };
    if (!sized(focused) || !sized(grid))
        return MediaTabTvRules::isAtLeftEdge(std::nullopt, 0);
    // The focused item's origin is mapped into the grid's coordinates, so items nested at
    // different depths are measured from the same edge.
    return MediaTabTvRules::isAtLeftEdge(focused->mapToItem(grid, QPointF(0, 0)).x(), focused->width());
}
