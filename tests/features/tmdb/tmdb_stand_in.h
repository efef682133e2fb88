#pragma once

// The development backend's TMDB stand-in for a test suite: one backend for the suite, and the client
// addresses that reach it.
#include "features/tmdb/data/tmdb_endpoints.h"
#include "support/dev_backend_process.h"

#include <memory>

inline TmdbEndpoints standInEndpoints(const DevBackendProcess &server)
{
    return {server.origin() + QStringLiteral("/tmdb/3"), server.origin() + QStringLiteral("/tmdb/img/t/p"), TmdbEndpoints::fromBuild().apiKey};
}

template <typename Base> class WithTmdbStandIn : public Base {
protected:
    static void SetUpTestSuite() { suiteBackend() = std::make_unique<DevBackendProcess>(); }
    static void TearDownTestSuite() { suiteBackend().reset(); }
    static DevBackendProcess &backend() { return *suiteBackend(); }

private:
    static std::unique_ptr<DevBackendProcess> &suiteBackend()
    {
        static std::unique_ptr<DevBackendProcess> process;
        return process;
    }
};
