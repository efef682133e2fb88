/*
 * Holds one process-wide renewal callback and awaits it before a secret is written; with none
 * installed the wait ends at once.
 */
#include "core/security/credential_key_renewal.h"

namespace CredentialKeyRenewal {
namespace {

std::function<QCoro::Task<>()> &installed()
{
    static std::function<QCoro::Task<>()> renewal;
    return renewal;
}

} // namespace

void install(std::function<QCoro::Task<>()> renewal)
{
    installed() = std::move(renewal);
}

QCoro::Task<> beforeSecretWrite()
{
    // The local copy keeps the callable alive while its coroutine is suspended, even if `install`
    // replaces the shared one meanwhile.
    if (const std::function<QCoro::Task<>()> renewal = installed())
        co_await renewal();
}

} // namespace CredentialKeyRenewal
