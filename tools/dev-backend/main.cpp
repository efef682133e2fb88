// orvik-dev-backend: the player's backend on 127.0.0.1 for development and tests. Everything it knows
// lives in one SQLite file under its data folder, so a restart keeps accounts and their data.
#include "families/endpoint_families.h"
#include "server/backend_log.h"
#include "server/server_limits.h"

#include <QDir>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <thread>

#include <pthread.h>

namespace {

constexpr const char *kHost = "127.0.0.1";

// Starts at 1 because argv[0] is the program's own name, not an option.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// SIGINT and SIGTERM stop the server from a thread of their own (nothing else is safe in a handler).
std::thread stopOnSignal(httplib::Server &server)
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to happen before other threads start: a new thread inherits the mask, and a thread with
    // these signals unblocked could receive one and end the process instead of leaving it to
    // sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // The signal set is copied because it is a local of this function; the server is held by
    // reference and has to live until the thread is joined.
    return std::thread([&server, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
}

// All tables are created before the first seed runs, so a seed may use the tables of another
// family whatever the order of the list.
void prepare(BackendContext &context, std::vector<std::unique_ptr<EndpointFamily>> &families)
{
    context.database.run([&](BackendDatabase::Session &db) {
        Accounts::createSchema(db);
        TokenService::createSchema(db);
        for (const auto &family : families)
            family->createSchema(db);
    });
    for (const auto &family : families)
        family->seed(context);
}

} // namespace

int main(int argc, char **argv)
{
    BackendOptions options;
    try {
        options = BackendOptions::parse(argumentsOf(argc, argv), QStringLiteral(ORVIK_DEV_BACKEND_API_KEY));
    } catch (const std::invalid_argument &error) {
        std::fprintf(stderr, "orvik-dev-backend: %s\n", error.what());
        // Unusable arguments exit with 2, a failed start with 1, so a script can tell them apart.
        return 2;
    }
    if (options.helpRequested) {
        std::fputs(BackendOptions::usage().toLocal8Bit().constData(), stdout);
        return 0;
    }

    try {
        // Declared before the families, so it is destroyed after them: a family that joins a
        // thread in its destructor still has the database and the server around it.
        BackendDatabase database(QDir(options.dataDirectory).filePath(QStringLiteral("dev-backend.sqlite")));
        const TokenService tokens(options.accessTokenLifetime, options.refreshTokenLifetime);
        const Accounts accounts(tokens);
        httplib::Server server;
        ServerLimits limits;
        limits.apply(server);
        // Port 0 lets the system pick a free port, and the number it returns goes into the origin
        // below. A fixed port is kept when binding works and turns into -1 when it does not, so
        // one check covers both ways.
        const int port = options.port == 0 ? server.bind_to_any_port(kHost) : (server.bind_to_port(kHost, options.port) ? options.port : -1);
        if (port <= 0) {
            std::fprintf(stderr,
                         "orvik-dev-backend: cannot listen on %s:%d: the port is taken, most likely by a development backend "
                         "that already runs (the player uses that one). Stop it first, or start this one with --port.\n",
                         kHost, options.port);
            return 1;
        }
        // Started once the port is ours: a refusal above returns without a thread to join.
        std::thread signalWatcher = stopOnSignal(server);
        // A failure here is only logged, and the start goes on.
        if (!limits.widenBacklog())
            BackendLog::line(QStringLiteral("listening with the library's small backlog"));
        BackendContext context{options, database, tokens, accounts, QStringLiteral("http://%1:%2").arg(QLatin1String(kHost)).arg(port)};
        std::vector<std::unique_ptr<EndpointFamily>> families = endpointFamilies();
        // Tables and seeds come before the routes, and requests are handled only from
        // listen_after_bind on, so no handler meets a missing table.
        prepare(context, families);
        ApiRouter router(server, context);
        QStringList names;
        for (const auto &family : families) {
            family->install(router, context);
            names << family->name();
        }

        BackendLog::line(QStringLiteral("data folder: %1").arg(QDir(options.dataDirectory).absolutePath()));
        BackendLog::line(QStringLiteral("endpoint families: %1").arg(names.join(QStringLiteral(", "))));
        BackendLog::line(QStringLiteral("demo account: %1 / %2").arg(options.demoEmail, options.demoPassword));
        BackendLog::line(QStringLiteral("listening on %1 (API under %1%2)").arg(context.origin, QLatin1String(ApiRouter::kApiPrefix)));
        // Blocks until the server stops, normally because the watcher called stop.
        server.listen_after_bind();
        // If listening ended without a signal, the watcher would still sit in sigwait and the join
        // would never return. This SIGTERM wakes it; being blocked, the signal waits for sigwait
        // instead of ending the process.
        pthread_kill(signalWatcher.native_handle(), SIGTERM);
        signalWatcher.join();
        BackendLog::line(QStringLiteral("stopped"));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "orvik-dev-backend: %s\n", error.what());
        return 1;
    }
    return 0;
}
