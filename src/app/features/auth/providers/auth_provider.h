#pragma once

// The process-wide sign-in state holder. Views reach it as ProviderHandle { provider: "auth" }.
#include "core/providers/provider.h"
#include "features/auth/providers/auth_notifier.h"

// Built on first read with the account repository of the service locator; never disposed on its own.
const Provider<AuthNotifier> &authProvider();
// Makes the account's state holders known to QML by name.
void registerAuthProviders();
