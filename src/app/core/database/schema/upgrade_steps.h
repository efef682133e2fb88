#pragma once

// The numbered upgrade steps from schema version 3 on. Step N brings a file from version N - 1 to N;
// each runs in one transaction that also records N as the file's version.
#include "core/database/schema/migration_context.h"

#include <span>

struct UpgradeStep {
    int version;
    void (*run)(const MigrationContext &context);
    // The step reads or writes what the cipher's key guards: it waits until the key is held.
    bool needsKey = false;
};

namespace UpgradeSteps {
std::span<const UpgradeStep> toVersion29();
std::span<const UpgradeStep> toVersion59();
std::span<const UpgradeStep> fromVersion60();
} // namespace UpgradeSteps
