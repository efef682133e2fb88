#pragma once

// What entering a profile asks of the account sync: the profile-scoped part of the sync for the
// profile now active. The sync manager registers itself under this interface; without it the step is
// skipped.
#include <QCoro/QCoroTask>

class ProfileSwitchSync {
public:
    virtual ~ProfileSwitchSync() = default;
    virtual QCoro::Task<> syncOnProfileSwitch(qint64 profileId) = 0;
};
