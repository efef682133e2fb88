#pragma once

// The active profile as the main layout follows it: the loaded profile's id, and a signal whenever it
// changes.
#include "core/navigation/main_layout_hooks.h"

#include <QPointer>

#include "core/providers/value_holder.h"

class ProviderContainer;

class ActiveProfileLayoutHook final : public ActiveProfileHook {
    Q_OBJECT

public:
    explicit ActiveProfileLayoutHook(ProviderContainer &container);

    std::optional<int> activeProfileId() const override;

private:
    QPointer<ValueHolder> m_profileId;
};
