/*
 * Makes a value holder that returns to its initial value when a different profile becomes active,
 * by watching the numeric active profile id and remembering the last one that was not 0.
 */
#include "features/profile/providers/profile_session_value.h"

#include "core/providers/provider_watch.h"
#include "features/profile/providers/profile_providers.h"

#include <optional>

std::unique_ptr<ValueHolder> profileSessionValue(ProviderRef &ref, QVariant initial)
{
    auto holder = std::make_unique<ValueHolder>(initial);
    ValueHolder *target = holder.get();
    const auto watch = std::make_shared<std::optional<ProviderWatch<ValueHolder>>>();
    const auto chosenIn = std::make_shared<qint64>(0);
    auto follow = [target, initial, chosenIn, weak = std::weak_ptr(watch)] {
        const auto alive = weak.lock();
        if (!alive || !*alive || !(**alive).holder())
            return;
        const qint64 profileId = (**alive).holder()->value().toLongLong();
        // An id of 0 leaves chosenIn untouched, so 5, 0, 5 keeps the choice while 5, 0, 7 resets
        // it at the 7.
        if (profileId == 0)
            return;
        if (*chosenIn != 0 && profileId != *chosenIn)
            target->setValue(initial);
        *chosenIn = profileId;
    };
    watch->emplace(ref.container(), activeProfileIdIntProvider, &ValueHolder::valueChanged, follow);
    // Records a profile that is already active; otherwise the first switch would find chosenIn at
    // 0 and keep the old choice.
    follow();
    ref.onDispose([watch] { watch->reset(); });
    return holder;
}
