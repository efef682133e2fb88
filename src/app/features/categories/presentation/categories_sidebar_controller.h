#pragma once

// The state of a catalogue's categories sidebar and the list it shows: "all" first, then the groups in
// the profile's saved order without the hidden ones, under their custom or cleaned names. It chooses a
// group (a locked entry only reports itself), and runs reorder mode: picking a row and moving it with
// Up and Down, drags, renaming and resetting, storing the edited order when reorder mode ends.
#include "features/categories/presentation/category_order_editing.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class CategoriesSidebarController : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString contentType READ contentType WRITE setContentType NOTIFY inputsChanged)
    Q_PROPERTY(QStringList groups READ groups WRITE setGroups NOTIFY inputsChanged)
    // "loading", "ready" or "error"; while loading again or failed the last groups stay.
    Q_PROPERTY(QString groupsStatus READ groupsStatus WRITE setGroupsStatus NOTIFY inputsChanged)
    Q_PROPERTY(QStringList hiddenGroups READ hiddenGroups WRITE setHiddenGroups NOTIFY inputsChanged)
    // A group name, or empty for "all" (or a pinned entry's id).
    Q_PROPERTY(QString selectedGroup READ selectedGroup WRITE setSelectedGroup NOTIFY selectedGroupChanged)
    Q_PROPERTY(QVariantMap lockedCategoryLabels READ lockedCategoryLabels WRITE setLockedCategoryLabels NOTIFY inputsChanged)
    Q_PROPERTY(bool sensitiveCategoriesLocked READ sensitiveCategoriesLocked WRITE setSensitiveCategoriesLocked NOTIFY inputsChanged)
    Q_PROPERTY(QString allLabel READ allLabel WRITE setAllLabel NOTIFY inputsChanged)
    Q_PROPERTY(bool reorderMode READ reorderMode NOTIFY reorderModeChanged)
    Q_PROPERTY(QString pickedGroup READ pickedGroup NOTIFY pickedGroupChanged)
    Q_PROPERTY(bool hasSavedOrder READ hasSavedOrder NOTIFY savedOrderChanged)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY inputsChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        LabelRole,
        CustomNameRole,
        IsAllRole,
        SelectedRole,
        PickedRole,
        LockedRole,
        LastRole,
        CanMoveUpRole,
        CanMoveDownRole,
    };

    explicit CategoriesSidebarController(QObject *parent = nullptr);
    // For tests: the store and profile context the controller edits with.
    CategoriesSidebarController(CategoryOrdersStore &store, CategoryEditContext &context, QObject *parent = nullptr);

    const QString &contentType() const { return m_contentType; }
    void setContentType(const QString &type);
    const QStringList &groups() const { return m_groups; }
    void setGroups(const QStringList &groups);
    const QString &groupsStatus() const { return m_groupsStatus; }
    void setGroupsStatus(const QString &status);
    const QStringList &hiddenGroups() const { return m_hidden; }
    void setHiddenGroups(const QStringList &hidden);
    const QString &selectedGroup() const { return m_selected; }
    void setSelectedGroup(const QString &group);
    const QVariantMap &lockedCategoryLabels() const { return m_locked; }
    void setLockedCategoryLabels(const QVariantMap &labels);
    bool sensitiveCategoriesLocked() const { return m_sensitiveLocked; }
    void setSensitiveCategoriesLocked(bool locked);
    const QString &allLabel() const { return m_allLabel; }
    void setAllLabel(const QString &label);

    bool reorderMode() const { return m_reorderMode; }
    QString pickedGroup() const { return m_picked.value_or(QString()); }
    bool hasSavedOrder() const { return m_editing.hasSavedOrder(m_contentType); }
    int visibleCount() const { return static_cast<int>(m_rows.size()); }
    // The names the list shows after "all", in order.
    const QStringList &shownNames() const { return m_rows; }
    const std::optional<QStringList> &workingOrder() const { return m_workingOrder; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the selected group, else of "all".
    Q_INVOKABLE int rowOf(const QString &name) const;
    // Chooses the group of a row (0: all), or a pinned entry by its id.
    Q_INVOKABLE void selectRow(int row);
    Q_INVOKABLE void selectPinned(const QString &id);
    Q_INVOKABLE void toggleReorderMode();
    Q_INVOKABLE void togglePicked(int row);
    Q_INVOKABLE void moveUp(int row);
    Q_INVOKABLE void moveDown(int row);
    // A drop: `oldRow` dragged to stand before `newRow` (rows over "all" and the names).
    Q_INVOKABLE void reorder(int oldRow, int newRow);
    // `action` is "save" (with the text as typed) or "reset".
    Q_INVOKABLE void rename(const QString &name, const QString &action, const QString &text);
    Q_INVOKABLE void resetOrder();
    Q_INVOKABLE QString customNameOf(const QString &name) const;

    QCoro::Task<> toggleReorderModeNow();
    QCoro::Task<> renameNow(QString name, QString action, QString text);
    QCoro::Task<> resetOrderNow();

signals:
    void inputsChanged();
    void selectedGroupChanged();
    void reorderModeChanged();
    void pickedGroupChanged();
    void savedOrderChanged();
    // `name` is a group name, a pinned id, or undefined for "all".
    void groupSelected(const QVariant &name);
    void lockedCategorySelected(const QString &id);

private:
    void rebuild();
    void edit(const std::optional<category_order_rules::NameMove> &move);
    void setPicked(std::optional<QString> picked);
    QStringList resolvedOrder() const;
    QStringList visibleList() const;
    QString nameAt(int row) const;

    CategoryOrderEditing m_editing;
    QString m_contentType;
    QStringList m_groups;
    QString m_groupsStatus = QStringLiteral("ready");
    QStringList m_hidden;
    QString m_selected;
    QVariantMap m_locked;
    bool m_sensitiveLocked = false;
    QString m_allLabel;
    bool m_reorderMode = false;
    bool m_toggling = false;
    std::optional<QStringList> m_workingOrder;
    std::optional<QString> m_picked;
    QStringList m_rows;
    CategoryCustomNames m_customNames;
};
