#pragma once

// The profiles of the selector's grid, as QML reads them: id, name, avatar and whether a lock badge
// shows. PINs stay out of it.
#include "core/database/tables/profiles_table.h"

#include <QAbstractListModel>

#include <vector>

class ProfileListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { profileIdRole = Qt::UserRole + 1, nameRole, avatarRole, lockedRole };

    using QAbstractListModel::QAbstractListModel;

    void setProfiles(std::vector<Profile> profiles);
    const std::vector<Profile> &profiles() const { return m_profiles; }
    const Profile *find(qint64 id) const;
    int count() const { return int(m_profiles.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<Profile> m_profiles;
};
