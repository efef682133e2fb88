/*
 * Keeps a list model in step with its inputs, the stored category order and the edits of reorder
 * mode. Most setters end in rebuild(), which picks the names to show in m_rows; model row 0 is
 * "all", so name i stands at row i + 1. Moves by key or drag meet in edit(), which changes
 * m_workingOrder and m_rows together, and toggleReorderModeNow() stores the result on leaving. The
 * coroutines check a QPointer after waiting, since the controller may be gone by then.
 */
#include "features/categories/presentation/categories_sidebar_controller.h"

#include "features/categories/presentation/category_edit_context.h"
#include "features/categories/presentation/category_orders_store.h"
#include "shared/widgets/assign_if_changed.h"

#include <QPointer>
#include <QScopeGuard>

CategoriesSidebarController::CategoriesSidebarController(QObject *parent)
    : CategoriesSidebarController(CategoryOrdersStore::current(), CategoryEditContext::current(), parent)
{
}

CategoriesSidebarController::CategoriesSidebarController(CategoryOrdersStore &store, CategoryEditContext &context,
                                                         QObject *parent)
    : QAbstractListModel(parent), m_editing(store, context)
{
    // Only changes to the content type on show matter; with this as context object, the connection
    // ends with the controller.
    connect(&store, &CategoryOrdersStore::changed, this, [this](const QString &type) {
        if (type == m_contentType)
            rebuild();
    });
}

void CategoriesSidebarController::setContentType(const QString &type)
{
    if (assignIfChanged(m_contentType, type))
        rebuild();
}

void CategoriesSidebarController::setGroups(const QStringList &groups)
{
    if (assignIfChanged(m_groups, groups))
        rebuild();
}

void CategoriesSidebarController::setGroupsStatus(const QString &status)
{
    // The status does not affect the rows, so views are notified without a model reset.
    if (assignIfChanged(m_groupsStatus, status))
        emit inputsChanged();
}

void CategoriesSidebarController::setHiddenGroups(const QStringList &hidden)
{
    if (assignIfChanged(m_hidden, hidden))
        rebuild();
}

void CategoriesSidebarController::setSelectedGroup(const QString &group)
{
    if (group == m_selected)
        return;
    m_selected = group;
    // The selection can leave one row and enter another, so the role is announced for the whole
    // list instead of resetting it.
    if (!m_rows.isEmpty() || rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
    emit selectedGroupChanged();
}

void CategoriesSidebarController::setLockedCategoryLabels(const QVariantMap &labels)
{
    if (assignIfChanged(m_locked, labels))
        rebuild();
}

void CategoriesSidebarController::setSensitiveCategoriesLocked(bool locked)
{
    if (assignIfChanged(m_sensitiveLocked, locked))
        rebuild();
}

void CategoriesSidebarController::setAllLabel(const QString &label)
{
    if (label == m_allLabel)
        return;
    m_allLabel = label;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(0), {LabelRole});
    emit inputsChanged();
}

QStringList CategoriesSidebarController::resolvedOrder() const
{
    // While sensitive categories are locked the saved order is not applied and the groups keep the
    // order they were given in.
    return m_sensitiveLocked ? m_groups : m_editing.ordered(m_groups, m_contentType);
}

QStringList CategoriesSidebarController::visibleList() const
{
    QStringList visible = resolvedOrder();
    visible.removeIf([this](const QString &name) { return m_hidden.contains(name); });
    return visible;
}

// Resets the whole model from the current inputs and the store. hasSavedOrder is read live from
// the store, so its signal is sent here too.
void CategoriesSidebarController::rebuild()
{
    beginResetModel();
    m_customNames = m_editing.customNames(m_contentType);
    // In reorder mode the working order wins, so a changed input or store cannot discard moves not
    // yet saved; before the first pick or move there is none and the visible list is used.
    m_rows = m_reorderMode && m_workingOrder ? *m_workingOrder : visibleList();
    endResetModel();
    emit inputsChanged();
    emit savedOrderChanged();
}

int CategoriesSidebarController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
}

QString CategoriesSidebarController::nameAt(int row) const
{
    // Row 1 is m_rows[0]; row 0 and rows out of range give an empty name.
    return row >= 1 && row <= m_rows.size() ? m_rows.at(row - 1) : QString();
}

QVariant CategoriesSidebarController::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const bool isAll = row == 0;
    const QString name = nameAt(row);
    const bool locked = !isAll && m_locked.contains(name);
    // A locked row reports no custom name, so its chosen name does not show through the lock.
    const QString custom = locked ? QString() : m_customNames.value(name);
    switch (role) {
    case NameRole:
        return name;
    case LabelRole:
        if (isAll)
            return m_allLabel;
        // Reorder mode shows the plain group name when there is no custom one, not the label made
        // by displayCategoryLabel.
        if (m_reorderMode)
            return custom.trimmed().isEmpty() ? name : custom;
        return locked ? m_locked.value(name).toString() : category_order_rules::displayCategoryLabel(name, custom);
    case CustomNameRole:
        return custom;
    case IsAllRole:
        return isAll;
    case SelectedRole:
        // An empty selection means "all"; a locked row never shows as selected, even when its name
        // matches.
        return !m_reorderMode && (isAll ? m_selected.isEmpty() : (!locked && name == m_selected));
    case PickedRole:
        return m_reorderMode && !isAll && m_picked == name;
    case LockedRole:
        return locked;
    case LastRole:
        // With three names row 3 is the last; with none, "all" at row 0 is.
        return row == m_rows.size();
    case CanMoveUpRole:
        // Row 1 holds the first name and cannot go higher, because "all" keeps row 0.
        return m_reorderMode && row >= 2;
    case CanMoveDownRole:
        return m_reorderMode && row >= 1 && row < m_rows.size();
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoriesSidebarController::roleNames() const
{
    return {{NameRole, "name"},         {LabelRole, "label"},         {CustomNameRole, "customName"},
            {IsAllRole, "isAll"},       {SelectedRole, "selected"},   {PickedRole, "picked"},
            {LockedRole, "locked"},     {LastRole, "last"},           {CanMoveUpRole, "canMoveUp"},
            {CanMoveDownRole, "canMoveDown"}};
}

int CategoriesSidebarController::rowOf(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    const qsizetype position = m_rows.indexOf(name);
    return position < 0 ? 0 : static_cast<int>(position) + 1;
}

void CategoriesSidebarController::selectRow(int row)
{
    if (row == 0) {
        emit groupSelected(QVariant());
        return;
    }
    // A row out of range has an empty name, which selectPinned ignores.
    selectPinned(nameAt(row));
}

// Only emits a signal: m_selected stays as it is until setSelectedGroup is called.
void CategoriesSidebarController::selectPinned(const QString &id)
{
    if (id.isEmpty())
        return;
    if (m_locked.contains(id)) {
        emit lockedCategorySelected(id);
        return;
    }
    emit groupSelected(id);
}

void CategoriesSidebarController::setPicked(std::optional<QString> picked)
{
    if (picked == m_picked)
        return;
    // The old pick is kept so that both the row losing the mark and the one gaining it are
    // announced.
    const std::optional<QString> before = m_picked;
    m_picked = std::move(picked);
    for (const std::optional<QString> &name : {before, m_picked}) {
        if (name) {
            const int row = rowOf(*name);
            emit dataChanged(index(row), index(row), {PickedRole});
        }
    }
    emit pickedGroupChanged();
}

void CategoriesSidebarController::edit(const std::optional<category_order_rules::NameMove> &move)
{
    if (!m_reorderMode)
        return;
    // The working order starts as the list shown when reorder mode opened.
    if (!m_workingOrder)
        m_workingOrder = m_rows;
    // The move counts names from 0, without "all". Equal positions must stop here, because Qt's
    // beginMoveRows refuses a move onto itself and endMoveRows may not follow a refusal.
    const int count = static_cast<int>(m_workingOrder->size());
    if (!move || move->from < 0 || move->from >= count || move->to < 0 || move->to >= count || move->from == move->to)
        return;
    // Rows count the "all" row first; Qt names the row before which the moved row lands.
    beginMoveRows({}, move->from + 1, move->from + 1, {}, move->to > move->from ? move->to + 2 : move->to + 1);
    // The lists may change only between beginMoveRows and endMoveRows. Moving name 0 to 2 of three
    // takes row 1 to before row 4; moving name 2 to 0 takes row 3 to before row 1.
    m_workingOrder = category_order_rules::applyMove(*m_workingOrder, move);
    m_rows = *m_workingOrder;
    endMoveRows();
    // Every row between the two positions has shifted, so their last and can-move flags may
    // differ: a move from 0 to 2 announces rows 1 to 3.
    const int first = std::min(move->from, move->to) + 1;
    const int last = std::max(move->from, move->to) + 1;
    emit dataChanged(index(first), index(last), {LastRole, CanMoveUpRole, CanMoveDownRole});
}

void CategoriesSidebarController::togglePicked(int row)
{
    if (!m_reorderMode || row < 1 || row > m_rows.size())
        return;
    // A pick alone already fixes a working order, so leaving reorder mode afterwards asks to save
    // it even if nothing moved.
    if (!m_workingOrder)
        m_workingOrder = m_rows;
    setPicked(category_order_rules::togglePicked(m_picked, nameAt(row)));
}

void CategoriesSidebarController::moveUp(int row)
{
    edit(category_order_rules::moveUpMove(row));
}

void CategoriesSidebarController::moveDown(int row)
{
    // The count passed includes the "all" row, as the row does.
    edit(category_order_rules::moveDownMove(row, rowCount()));
}

void CategoriesSidebarController::reorder(int oldRow, int newRow)
{
    edit(category_order_rules::onReorderMove(oldRow, newRow));
}

QString CategoriesSidebarController::customNameOf(const QString &name) const
{
    return m_customNames.value(name);
}

void CategoriesSidebarController::toggleReorderMode()
{
    // The caller gets no result; a failure ends up in the log through runLogged.
    runLogged(toggleReorderModeNow(), QStringLiteral("Leaving or entering reorder mode"));
}

QCoro::Task<> CategoriesSidebarController::toggleReorderModeNow()
{
    // A second toggle while the first still waits for the access check or the save is ignored.
    if (m_toggling)
        co_return;
    m_toggling = true;
    const QPointer<CategoriesSidebarController> self(this);
    // Runs on every way out, exceptions included, and goes through self because the controller may
    // have been destroyed during a wait.
    const auto done = qScopeGuard([self] {
        if (self)
            self->m_toggling = false;
    });
    if (!m_reorderMode) {
        const bool granted = co_await m_editing.context().ensureEditAccess();
        if (!self || !granted)
            co_return;
    } else if (m_workingOrder) {
        const QStringList order = *m_workingOrder;
        // If saving throws, nothing below runs, so reorder mode and the working order both stay.
        co_await m_editing.saveOrder(m_contentType, order);
        if (!self)
            co_return;
        setPicked(std::nullopt);
    }
    m_reorderMode = !m_reorderMode;
    // Cleared before rebuild(), so that entering starts from the visible list and leaving shows
    // the order from the store.
    m_workingOrder.reset();
    setPicked(std::nullopt);
    emit reorderModeChanged();
    rebuild();
}

void CategoriesSidebarController::rename(const QString &name, const QString &action, const QString &text)
{
    runLogged(renameNow(name, action, text), QStringLiteral("Renaming a category"));
}

// The parameters are taken by value because the coroutine can outlive the call that started it.
QCoro::Task<> CategoriesSidebarController::renameNow(QString name, QString action, QString text)
{
    if (!m_editing.hasActiveProfile() || name.isEmpty())
        co_return;
    // Only "reset" passes no name; any other action passes the text as typed.
    const std::optional<QString> customName = action == QLatin1String("reset") ? std::nullopt : std::optional(text);
    const QPointer<CategoriesSidebarController> self(this);
    co_await m_editing.setCustomName(m_contentType, name, customName);
    if (self)
        rebuild();
}

void CategoriesSidebarController::resetOrder()
{
    runLogged(resetOrderNow(), QStringLiteral("Resetting the category order"));
}

QCoro::Task<> CategoriesSidebarController::resetOrderNow()
{
    const QPointer<CategoriesSidebarController> self(this);
    // The wait comes first and self is checked after it; a refused reset leaves the working order
    // alone.
    if (!co_await m_editing.resetOrder(m_contentType) || !self)
        co_return;
    // Reorder mode itself stays open, and the next edit starts from the rows rebuilt here.
    m_workingOrder.reset();
    setPicked(std::nullopt);
    rebuild();
}
