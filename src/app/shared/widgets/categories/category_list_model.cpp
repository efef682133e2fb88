/*
 * Presents a list of group names to a view, with one extra row for "all" in front. Row 0 is that
 * extra row and group i stands at row i + 1, a shift that the row count, the data lookup and the
 * search by name must share.
 */
#include "shared/widgets/categories/category_list_model.h"

#include "core/utils/string_cleaner.h"

CategoryListModel::CategoryListModel(QObject *parent) : QAbstractListModel(parent) {}

QString CategoryListModel::displayCategoryLabel(const QString &name, const QString &customName)
{
    // A custom name of nothing but spaces is ignored; another is returned untrimmed.
    if (!customName.trimmed().isEmpty())
        return customName;
    const QString cleaned = StringCleaner::cleanCategoryName(name);
    return cleaned.isEmpty() ? name : cleaned;
}

void CategoryListModel::setGroups(const QStringList &groups)
{
    if (m_groups == groups)
        return;
    beginResetModel();
    m_groups = groups;
    endResetModel();
    emit groupsChanged();
}

void CategoryListModel::setCustomNames(const QVariantMap &names)
{
    if (m_customNames == names)
        return;
    m_customNames = names;
    // Only labels change, and row 0 doesn't use custom names. Without groups there is no row 1 to
    // report.
    if (!m_groups.isEmpty())
        emit dataChanged(index(1), index(rowCount() - 1), {LabelRole});
    emit customNamesChanged();
}

int CategoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_groups.size()) + 1;
}

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const bool isAll = index.row() == 0;
    const QString name = isAll ? QString() : m_groups.at(index.row() - 1);
    switch (role) {
    case NameRole:
        return name;
    case LabelRole:
        // Custom names are looked up by the raw group name, not the cleaned one.
        return isAll ? m_allLabel : displayCategoryLabel(name, m_customNames.value(name).toString());
    case IsAllRole:
        return isAll;
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return {{NameRole, "name"}, {LabelRole, "label"}, {IsAllRole, "isAll"}};
}

int CategoryListModel::rowOf(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    const qsizetype position = m_groups.indexOf(name);
    // An unknown name falls back to the "all" row.
    return position < 0 ? 0 : static_cast<int>(position) + 1;
}
