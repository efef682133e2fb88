#pragma once

// The account session against a real development backend: the shared backend client with its
// interceptor, in-memory stores, a real database file, and an AuthRepository wired as the container
// wires it. A second, independent client stands for another device of the same person.
#include "core/config/api_config.h"
#include "core/config/app_client_info.h"
#include "core/network/backend_api_client.h"
#include "features/auth/data/auth_repository.h"

#include "core/database/database_test_support.h"
#include "core/network/network_test_support.h"
#include "dev_backend_process.h"

#include <QJsonObject>

#include <memory>

// One device: its stores, its backend client and its account session.
struct AccountDevice {
    explicit AccountDevice(AuthServices services = {})
        : auth(client, preferences, secureStore, std::move(services))
    {
        backendClient.attachSession(&auth);
        QObject::connect(&auth, &AuthRepository::sessionEvent, [this](AuthSessionEvent) { ++signedOutEvents; });
    }

    InMemoryPreferencesStore preferences;
    InMemorySecureStore secureStore;
    HttpClient client;
    BackendApiClient backendClient{client, preferences};
    AuthRepository auth;
    int signedOutEvents = 0;
};

class AccountBackendTest : public DatabaseTest {
protected:
    explicit AccountBackendTest(QStringList backendArguments = {}) : backend(std::move(backendArguments))
    {
        ApiConfig::overrideForTesting(backend.apiBaseUrl(), DevBackendProcess::kApiKey);
        ::waitFor(AppClientInfo::initialize());
    }

    AuthServices services(std::function<bool(const QUrl &)> openInBrowser = {})
    {
        AuthServices services;
        services.database = &db();
        services.openInBrowser = std::move(openInBrowser);
        return services;
    }

    AccountDevice &device()
    {
        if (!m_device)
            m_device = std::make_unique<AccountDevice>(services([this](const QUrl &url) { return browser && browser(url); }));
        return *m_device;
    }

    // Counts the backend's answers to `method path` in its console.
    int requestsTo(const QString &method, const QString &path) const
    {
        return int(backend.log().count(QStringLiteral(" %1 %2 ").arg(method, path)));
    }

    DevBackendProcess backend;
    // The system browser of the main device, for tests of the Google sign-in; read at each sign-in, so a
    // test may change it between two.
    std::function<bool(const QUrl &)> browser;

private:
    std::unique_ptr<AccountDevice> m_device;
};
