/*
 * Answers who is editing and whether they may, from the profile providers and the parental control
 * check. Both answers first look for a registered ProfileRepository, so the code also works where
 * no profile store is set up.
 */
#include "features/categories/presentation/category_edit_context.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

CategoryEditContext &CategoryEditContext::current()
{
    // Looked up on each call, but a caller that keeps the reference stays with the context it got.
    if (serviceLocator().isRegistered<CategoryEditContext>())
        return serviceLocator().get<CategoryEditContext>();
    // A function static lives until the process ends, so references held across a wait stay valid.
    static ActiveProfileCategoryEditContext profileContext;
    return profileContext;
}

std::optional<qint64> ActiveProfileCategoryEditContext::activeProfileId() const
{
    // Without the profile store there is no active profile to store edits for.
    if (!serviceLocator().isRegistered<ProfileRepository>())
        return std::nullopt;
    const std::optional<Profile> &profile = providerContainer().read(activeProfileNotifierProvider)->valueOrNull();
    if (!profile)
        return std::nullopt;
    return profile->id;
}

QCoro::Task<bool> ActiveProfileCategoryEditContext::ensureEditAccess()
{
    // Access is granted without a profile store, so reorder mode can open, yet activeProfileId()
    // then gives none and no edit is stored.
    if (!serviceLocator().isRegistered<ProfileRepository>())
        co_return true;
    const QList<ParentalControlScope> scopes{ParentalControlScope::sensitiveContent, ParentalControlScope::editActions};
    co_return co_await ensureParentalControlAccess(providerContainer(), ProfilePinDialogs::instance(), scopes);
}
