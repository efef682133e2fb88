/*
 * Lists the avatar presets of one category for a QML view and marks the current one. Category and
 * current id together decide the rows, so a change of either rebuilds the whole list before its
 * signals go out, and handlers already see the new rows.
 */
#include "features/profile/presentation/avatar_preset_list_model.h"

#include "features/profile/data/avatar_presets.h"
#include "features/profile/presentation/avatar_rules.h"

AvatarPresetListModel::AvatarPresetListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    reload();
}

void AvatarPresetListModel::setCategory(int category)
{
    // An index outside the categories is ignored, which keeps the cast to AvatarCategory in
    // reload() within range.
    if (category == m_category || category < 0 || category >= AvatarPresets::kCategoryCount)
        return;
    m_category = category;
    reload();
    emit categoryChanged();
    // currentRow notifies through this signal: the id is the same, but its row differs in the new
    // category.
    emit currentIdChanged();
}

void AvatarPresetListModel::setCurrentId(const QString &currentId)
{
    if (currentId == m_currentId)
        return;
    m_currentId = currentId;
    // The id is part of the lookup and of currentRole, so the rows cannot stay as they are.
    reload();
    emit currentIdChanged();
}

void AvatarPresetListModel::reload()
{
    beginResetModel();
    m_presets = AvatarPresets::getPresetsByCategory(AvatarCategory(m_category), m_currentId);
    endResetModel();
}

int AvatarPresetListModel::currentRow() const
{
    for (size_t row = 0; row < m_presets.size(); ++row)
        if (m_presets[row]->presetId() == m_currentId)
            return int(row);
    return -1;
}

int AvatarPresetListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(m_presets.size());
}

QVariant AvatarPresetListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_presets.size()))
        return {};
    const AvatarPreset &preset = *m_presets[size_t(index.row())];
    switch (role) {
    case presetIdRole:
        return preset.presetId();
    case labelRole:
        return AvatarRules::presetLabel(preset.presetId());
    case currentRole:
        return preset.presetId() == m_currentId;
    default:
        return {};
    }
}

QHash<int, QByteArray> AvatarPresetListModel::roleNames() const
{
    return {{presetIdRole, "presetId"}, {labelRole, "label"}, {currentRole, "isCurrent"}};
}
