#pragma once

// What editing a category list needs of the active profile: its id (edits are stored for it) and the
// parental check before reorder mode opens and before each edit is stored (sensitive content and edit
// actions). The profile subsystem answers; a test or the gallery registers its own context in the
// container.
#include <QCoro/QCoroTask>

#include <optional>

class CategoryEditContext {
public:
    virtual ~CategoryEditContext() = default;
    virtual std::optional<qint64> activeProfileId() const = 0;
    virtual QCoro::Task<bool> ensureEditAccess() = 0;

    // The context registered in the container, else the one of the active profile.
    static CategoryEditContext &current();
};

class ActiveProfileCategoryEditContext final : public CategoryEditContext {
public:
    std::optional<qint64> activeProfileId() const override;
    QCoro::Task<bool> ensureEditAccess() override;
};
