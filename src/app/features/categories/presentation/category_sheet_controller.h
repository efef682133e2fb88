#pragma once

// The state of the phone and tablet category sheet: its rows (quick filters, "all" and the groups in
// the profile's saved order under their shown names, filtered by a search remembered per content
// type), and reorder mode with its drag, store, reset and renaming. Every stored change is reported
// with `orderChanged`, so the screen reloads its groups.
#include "features/categories/presentation/category_order_editing.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CategorySheetController : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString contentType READ contentType WRITE setContentType NOTIFY inputsChanged)
    Q_PROPERTY(QStringList groups READ groups WRITE setGroups NOTIFY inputsChanged)
    Q_PROPERTY(QString selectedGroup READ selectedGroup WRITE setSelectedGroup NOTIFY inputsChanged)
    // Records of `icon`, `id` and `label`.
    Q_PROPERTY(QVariantList pinnedEntries READ pinnedEntries WRITE setPinnedEntries NOTIFY inputsChanged)
    Q_PROPERTY(QString allLabel READ allLabel WRITE setAllLabel NOTIFY inputsChanged)
    Q_PROPERTY(QString searchMemoryKey READ searchMemoryKey NOTIFY inputsChanged)
    // Always lower case.
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(bool reorderMode READ reorderMode NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(bool hasSavedOrder READ hasSavedOrder NOTIFY stateChanged)
    Q_PROPERTY(bool noResults READ noResults NOTIFY queryChanged)

public:
    enum Role { KindRole = Qt::UserRole + 1, NameRole, LabelRole, IconRole, SelectedRole, IdRole, CustomNameRole };

    explicit CategorySheetController(QObject *parent = nullptr);
    CategorySheetController(CategoryOrdersStore &store, CategoryEditContext &context, QObject *parent = nullptr);

    const QString &contentType() const { return m_contentType; }
    void setContentType(const QString &type);
    const QStringList &groups() const { return m_groups; }
    void setGroups(const QStringList &groups);
    const QString &selectedGroup() const { return m_selected; }
    void setSelectedGroup(const QString &group);
    const QVariantList &pinnedEntries() const { return m_pinned; }
    void setPinnedEntries(const QVariantList &entries);
    const QString &allLabel() const { return m_allLabel; }
    void setAllLabel(const QString &label);
    QString searchMemoryKey() const;
    const QString &query() const { return m_query; }
    bool reorderMode() const { return m_reorderMode; }
    bool saving() const { return m_saving; }
    bool hasSavedOrder() const { return m_editing.hasSavedOrder(m_contentType); }
    bool noResults() const { return !m_query.isEmpty() && m_entries.isEmpty() && !m_reorderMode; }
    // In reorder mode, the names being ordered.
    QStringList reorderNames() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The remembered search of the memory key, as the sheet shows it when it opens.
    Q_INVOKABLE QString rememberedQuery() const;
    Q_INVOKABLE void setSearchQuery(const QString &text);
    Q_INVOKABLE void toggleReorderMode();
    // A drop, indexes over the names being ordered.
    Q_INVOKABLE void dragReorder(int oldIndex, int newIndex);
    Q_INVOKABLE void resetOrder();
    // `action` is "save" (with the text as typed) or "reset".
    Q_INVOKABLE void rename(const QString &name, const QString &action, const QString &text);
    Q_INVOKABLE QString customNameOf(const QString &name) const;

    QCoro::Task<> toggleReorderModeNow();
    QCoro::Task<> saveCategoryOrderNow();
    QCoro::Task<> resetOrderNow();
    QCoro::Task<> renameNow(QString name, QString action, QString text);

signals:
    void inputsChanged();
    void queryChanged();
    void stateChanged();
    void orderChanged();

private:
    void rebuild();
    QStringList orderedGroups() const;

    CategoryOrderEditing m_editing;
    QString m_contentType;
    QStringList m_groups;
    QString m_selected;
    QVariantList m_pinned;
    QString m_allLabel;
    QString m_query;
    bool m_reorderMode = false;
    bool m_saving = false;
    std::optional<QStringList> m_workingOrder;
    QList<category_order_rules::SheetEntry> m_entries;
    QStringList m_reorderNames;
    CategoryCustomNames m_customNames;
};
