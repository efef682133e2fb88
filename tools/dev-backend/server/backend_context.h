#pragma once

// What every endpoint family is given: the settings, the database, the accounts and their sessions,
// and the address clients reach the backend at.
#include "server/accounts.h"
#include "server/backend_database.h"
#include "server/backend_options.h"
#include "server/token_service.h"

struct BackendContext {
    const BackendOptions &options;
    BackendDatabase &database;
    const TokenService &tokens;
    const Accounts &accounts;
    // "http://127.0.0.1:<port>": pages and links of the backend are built on it; the API is under "/api".
    QString origin;
};
