#pragma once

// Switches the full-text upkeep of channels, movies and series off around bulk changes: the nine sync
// triggers are dropped, and afterwards the indexes are rebuilt from their tables and the triggers come back.
#include "core/database/app_database.h"

#include <functional>

class FtsTriggerSwitch {
public:
    explicit FtsTriggerSwitch(AppDatabase &db);

    QCoro::Task<> disableTriggers();
    // Runs `action` with the triggers dropped; rebuilds afterwards, also when the action fails. A failed
    // rebuild is logged and never hides the action's own outcome.
    QCoro::Task<> withTriggersDisabled(std::function<QCoro::Task<>()> action);
    QCoro::Task<> rebuildIndexes();
    QCoro::Task<bool> hasAllSyncTriggers();

private:
    QCoro::Task<> rebuildLoggingFailure();

    AppDatabase &m_db;
};
