#pragma once

// The live list of one account's profiles, as `ProfileRepository::watchProfiles` hands it out: after
// its first steps (and, when signed in without any local row, after the first sync or 15 s), every
// change of `profiles` brings the full list again.
#include "core/database/tables/profiles_table.h"

#include <QObject>

#include <optional>
#include <vector>

class ProfilesWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Empty until the first list arrived.
    const std::optional<std::vector<Profile>> &latest() const { return m_latest; }

    void publish(std::vector<Profile> profiles);
    void fail(const QString &message);

signals:
    void profilesChanged();
    void failed(const QString &message);

private:
    std::optional<std::vector<Profile>> m_latest;
};
