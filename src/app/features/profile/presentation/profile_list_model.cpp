#include "features/profile/presentation/profile_list_model.h"

#include "core/utils/text_spaces.h"

void ProfileListModel::setProfiles(std::vector<Profile> profiles)
{
    // The selector hands the rows again whenever its sync state moves: rebuilt, the cards would drop the
    // focus, and the OK pressed meanwhile.
    if (profiles == m_profiles)
        return;
    const bool countChanges = profiles.size() != m_profiles.size();
    beginResetModel();
    m_profiles = std::move(profiles);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

const Profile *ProfileListModel::find(qint64 id) const
{
    for (const Profile &profile : m_profiles)
        if (profile.id == id)
            return &profile;
    return nullptr;
}

int ProfileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ProfileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Profile &profile = m_profiles[size_t(index.row())];
    switch (role) {
    case profileIdRole:
        return profile.id;
    case nameRole:
        return profile.name;
    case avatarRole:
        return profile.avatar.value_or(QString());
    case lockedRole:
        // A PIN of blanks shows no badge, though the profile still asks for it.
        return !TextSpaces::trimmed(profile.pin.value_or(QString())).isEmpty();
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfileListModel::roleNames() const
{
    return {{profileIdRole, "profileId"}, {nameRole, "name"}, {avatarRole, "avatar"}, {lockedRole, "locked"}};
}
