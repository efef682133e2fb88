/*
 * Serves the category sheet as one flat list model made of two parts: m_entries first, then
 * m_reorderNames, which is filled only in reorder mode. Changed inputs, store changes and
 * completed edits lead to rebuild(), which derives both parts again from the groups, saved order,
 * custom names and query. Reorder mode works on m_workingOrder, a copy that reaches the store only
 * when the mode is left. The coroutines hold a QPointer to the controller and test it after
 * co_await, because the sheet may be destroyed during the wait.
 */
#include "features/categories/presentation/category_sheet_controller.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/categories/presentation/category_orders_store.h"
#include "features/categories/presentation/mobile_category_search_query.h"
#include "shared/widgets/assign_if_changed.h"

#include <QPointer>
#include <QScopeGuard>

using category_order_rules::SheetEntry;
using category_order_rules::SheetEntryKind;

namespace {

QString kindName(SheetEntryKind kind)
{
    switch (kind) {
    case SheetEntryKind::header:
        return QStringLiteral("header");
    case SheetEntryKind::pinned:
        return QStringLiteral("pinned");
    case SheetEntryKind::allCategory:
        return QStringLiteral("allCategory");
    case SheetEntryKind::category:
        return QStringLiteral("category");
    }
    return {};
}

} // namespace

CategorySheetController::CategorySheetController(QObject *parent)
    : CategorySheetController(CategoryOrdersStore::current(), CategoryEditContext::current(), parent)
{
}

CategorySheetController::CategorySheetController(CategoryOrdersStore &store, CategoryEditContext &context,
                                                 QObject *parent)
    : QAbstractListModel(parent), m_editing(store, context)
{
    // Changes of other content types are skipped, as they cannot affect these rows. With `this` as
    // context the connection ends with the controller.
    connect(&store, &CategoryOrdersStore::changed, this, [this](const QString &type) {
        if (type == m_contentType)
            rebuild();
    });
}

void CategorySheetController::setContentType(const QString &type)
{
    if (assignIfChanged(m_contentType, type))
        rebuild();
}

void CategorySheetController::setGroups(const QStringList &groups)
{
    if (assignIfChanged(m_groups, groups))
        rebuild();
}

void CategorySheetController::setSelectedGroup(const QString &group)
{
    if (assignIfChanged(m_selected, group))
        rebuild();
}

void CategorySheetController::setPinnedEntries(const QVariantList &entries)
{
    if (assignIfChanged(m_pinned, entries))
        rebuild();
}

void CategorySheetController::setAllLabel(const QString &label)
{
    if (assignIfChanged(m_allLabel, label))
        rebuild();
}

QString CategorySheetController::searchMemoryKey() const
{
    return category_order_rules::searchMemoryKey(m_contentType);
}

QStringList CategorySheetController::orderedGroups() const
{
    const std::optional<CategoryPositions> saved = m_editing.savedOrder(m_contentType);
    // A saved order that has no value yet or holds no positions leaves the groups in source order.
    return saved && !saved->isEmpty() ? category_order_rules::applyCustomOrder(m_groups, *saved) : m_groups;
}

QStringList CategorySheetController::reorderNames() const
{
    return m_workingOrder.value_or(orderedGroups());
}

void CategorySheetController::rebuild()
{
    // rowCount() and data() read these members directly, so both parts have to be replaced between
    // the begin and end of the reset.
    beginResetModel();
    m_customNames = m_editing.customNames(m_contentType);
    if (m_reorderMode) {
        // Only the "all" row stays above the names while ordering: model row 0 is "all" and name
        // index i is row i + 1. Quick filters and captions are left out.
        m_entries = {SheetEntry{SheetEntryKind::allCategory, m_allLabel}};
        m_reorderNames = reorderNames();
    } else {
        const AppLocalizations &texts = AppTexts::instance().table();
        m_entries = category_order_rules::sheetEntries(orderedGroups(), m_query, static_cast<int>(m_pinned.size()),
                                                       texts.categoriesQuickFilters(), texts.categoriesSectionHeader(),
                                                       m_allLabel);
        m_reorderNames.clear();
    }
    endResetModel();
    // The three signals go out together because a rebuild can alter values behind each of them,
    // such as `noResults` through the entries or `hasSavedOrder` through the store.
    emit inputsChanged();
    emit queryChanged();
    emit stateChanged();
}

int CategorySheetController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size() + m_reorderNames.size());
}

QVariant CategorySheetController::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (row >= m_entries.size()) {
        // The names follow the entries, so with one entry, row 3 is the name at index 2.
        const QString name = m_reorderNames.at(row - m_entries.size());
        switch (role) {
        case KindRole:
            return QStringLiteral("reorder");
        case NameRole:
        case IdRole:
            return name;
        case LabelRole:
            return category_order_rules::displayCategoryLabel(name, m_customNames.value(name));
        case CustomNameRole:
            return m_customNames.value(name);
        case SelectedRole:
            return false;
        default:
            return {};
        }
    }
    const SheetEntry &entry = m_entries.at(row);
    // The index fits m_pinned because rebuild() made the pinned entries from that list's size;
    // other kinds keep -1 and get an empty map.
    const QVariantMap pinned = entry.pinnedIndex >= 0 ? m_pinned.at(entry.pinnedIndex).toMap() : QVariantMap();
    switch (role) {
    case KindRole:
        return kindName(entry.kind);
    case NameRole:
        return entry.kind == SheetEntryKind::category ? entry.text : QString();
    // Captions and the "all" row have an empty id, which agrees with an empty selected group
    // standing for "all".
    case IdRole:
        return entry.kind == SheetEntryKind::pinned ? pinned.value(QStringLiteral("id")).toString()
                                                     : (entry.kind == SheetEntryKind::category ? entry.text : QString());
    case LabelRole:
        if (entry.kind == SheetEntryKind::pinned)
            return pinned.value(QStringLiteral("label"));
        if (entry.kind == SheetEntryKind::category)
            return category_order_rules::displayCategoryLabel(entry.text, m_customNames.value(entry.text));
        return entry.text;
    case IconRole:
        if (entry.kind == SheetEntryKind::pinned)
            return pinned.value(QStringLiteral("icon"));
        // An empty content type selects the list glyph, so rows other than quick filters share
        // that icon.
        return category_order_rules::contentTypeIcon(QString());
    case SelectedRole:
        switch (entry.kind) {
        case SheetEntryKind::pinned:
            return pinned.value(QStringLiteral("id")).toString() == m_selected;
        case SheetEntryKind::allCategory:
            return m_selected.isEmpty();
        case SheetEntryKind::category:
            return entry.text == m_selected;
        case SheetEntryKind::header:
            return false;
        }
        return false;
    case CustomNameRole:
        return m_customNames.value(entry.text);
    default:
        return {};
    }
}

QHash<int, QByteArray> CategorySheetController::roleNames() const
{
    return {{KindRole, "kind"},     {NameRole, "name"},         {LabelRole, "label"},         {IconRole, "icon"},
            {SelectedRole, "selected"}, {IdRole, "entryId"}, {CustomNameRole, "customName"}};
}

QString CategorySheetController::rememberedQuery() const
{
    // Reading the remembered search does not filter anything; the rows follow m_query, which
    // setSearchQuery sets.
    return providerContainer().read(mobileCategorySearchQueryProvider, searchMemoryKey())->value().toString();
}

void CategorySheetController::setSearchQuery(const QString &text)
{
    // Entering reorder mode empties m_query, and a text change arriving during the mode must not
    // overwrite the remembered search.
    if (m_reorderMode)
        return;
    const QString lowered = text.toLower();
    // Stored before the comparison with m_query: after reorder mode m_query is empty while the
    // memory may still hold a search, and clearing the field then still has to clear the memory.
    providerContainer().read(mobileCategorySearchQueryProvider, searchMemoryKey())->setValue(lowered);
    if (assignIfChanged(m_query, lowered))
        rebuild();
}

void CategorySheetController::toggleReorderMode()
{
    runLogged(toggleReorderModeNow(), QStringLiteral("Entering or leaving reorder mode"));
}

QCoro::Task<> CategorySheetController::toggleReorderModeNow()
{
    // Leaving the mode is what stores the order; there is no leaving by toggle that discards a
    // non-empty one.
    if (m_reorderMode) {
        co_await saveCategoryOrderNow();
        co_return;
    }
    const QPointer<CategorySheetController> self(this);
    const bool granted = co_await m_editing.context().ensureEditAccess();
    // The mode is tested again because a second toggle may have entered it during the wait; going
    // on would replace an order already being edited.
    if (!self || !granted || m_reorderMode)
        co_return;
    // The field and the query empty; the remembered search stays for the next opening.
    m_workingOrder = orderedGroups();
    // Set before rebuild(), which chooses the rows by this flag.
    m_reorderMode = true;
    m_query.clear();
    rebuild();
}

void CategorySheetController::dragReorder(int oldIndex, int newIndex)
{
    if (!m_reorderMode)
        return;
    if (!m_workingOrder)
        m_workingOrder = orderedGroups();
    // `newIndex` counts with the dragged name still in place: 0 to 2 puts the first name between
    // the second and third. Nothing is stored yet.
    m_workingOrder = category_order_rules::dragReorder(*m_workingOrder, oldIndex, newIndex);
    rebuild();
}

QCoro::Task<> CategorySheetController::saveCategoryOrderNow()
{
    // One save or reset runs at a time. Without an active profile the sheet stays in reorder mode
    // and keeps the working order.
    if (m_saving || !m_editing.hasActiveProfile())
        co_return;
    // With no names to order, the mode ends without a call to the store, so a saved order is left
    // as it is.
    if (!m_workingOrder || m_workingOrder->isEmpty()) {
        m_reorderMode = false;
        m_workingOrder.reset();
        rebuild();
        co_return;
    }
    const QPointer<CategorySheetController> self(this);
    m_saving = true;
    emit stateChanged();
    // The guard runs on every way out, also when the store call throws, so `saving` cannot stay
    // set. It captures the QPointer, not `this`, since the controller may be gone by then.
    const auto done = qScopeGuard([self] {
        if (self) {
            self->m_saving = false;
            emit self->stateChanged();
        }
    });
    // What gets stored is the order at this point; a drag during the wait changes only
    // m_workingOrder.
    const QStringList order = *m_workingOrder;
    const bool stored = co_await m_editing.saveOrder(m_contentType, order);
    if (!self)
        co_return;
    // A refused save reports no change but still leaves the mode below, and the rows return to the
    // order the store holds.
    if (stored)
        emit orderChanged();
    m_reorderMode = false;
    m_workingOrder.reset();
    rebuild();
}

void CategorySheetController::resetOrder()
{
    runLogged(resetOrderNow(), QStringLiteral("Resetting the category order"));
}

QCoro::Task<> CategorySheetController::resetOrderNow()
{
    // Shares m_saving with the save, so the two cannot overlap. Reorder mode is not required.
    if (m_saving || !m_editing.hasActiveProfile())
        co_return;
    const QPointer<CategorySheetController> self(this);
    m_saving = true;
    emit stateChanged();
    const auto done = qScopeGuard([self] {
        if (self) {
            self->m_saving = false;
            emit self->stateChanged();
        }
    });
    const bool stored = co_await m_editing.resetOrder(m_contentType);
    if (!self)
        co_return;
    if (stored)
        emit orderChanged();
    // The working order goes even when the reset was refused; otherwise reorderNames() would keep
    // answering with it outside the mode.
    m_workingOrder.reset();
    m_reorderMode = false;
    rebuild();
}

void CategorySheetController::rename(const QString &name, const QString &action, const QString &text)
{
    runLogged(renameNow(name, action, text), QStringLiteral("Renaming a category"));
}

QCoro::Task<> CategorySheetController::renameNow(QString name, QString action, QString text)
{
    if (!m_editing.hasActiveProfile() || name.isEmpty())
        co_return;
    // Every action other than "reset" passes the text on as typed; the store trims it, so blank
    // text removes the custom name as well.
    const std::optional<QString> customName = action == QLatin1String("reset") ? std::nullopt : std::optional(text);
    const QPointer<CategorySheetController> self(this);
    const bool stored = co_await m_editing.setCustomName(m_contentType, name, customName);
    if (!self || !stored)
        co_return;
    emit orderChanged();
    // Reads the custom names again while m_reorderMode and m_workingOrder stay, so a rename in the
    // middle of ordering keeps the drags made so far.
    rebuild();
}

QString CategorySheetController::customNameOf(const QString &name) const
{
    // Answers from the names read at the last rebuild; empty when the category has no custom name.
    return m_customNames.value(name);
}
