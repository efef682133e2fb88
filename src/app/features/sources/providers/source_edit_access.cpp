/*
 * Turns the parental check into a plain yes or no: a check that throws is logged and answered with
 * no, so a failure keeps the edit from starting.
 */
#include "features/sources/providers/source_edit_access.h"

#include "core/services/diagnostics_service.h"
#include "features/profile/providers/parental_control_providers.h"

QCoro::Task<bool> maySourcesBeEdited(ProviderContainer &container, ProfilePinPrompt &prompt)
{
    try {
        co_return co_await ensureParentalControlAccess(container, prompt, kSourceEditScopes);
    } catch (...) {
        diagnostics().warning(QStringLiteral("SOURCES"), QStringLiteral("[Parental] Source edit not checked"), std::nullopt,
                              std::current_exception());
    }
    co_return false;
}
