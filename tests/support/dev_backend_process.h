#pragma once

// The development backend (orvik-dev-backend) run by a test: a child process on a free loopback port
// with a data folder of its own, stopped when the object goes. Its console goes to a log file that a
// failing test can print. It also ends with the test program however that ends (a crash, an abort, a
// kill): it must be started on a thread that lives as long as it runs, the main one in every test.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DevBackendProcess {
public:
    // A valid key of the player's form; the backend is started with it and tests configure the player
    // with it.
    static const QString kApiKey;

    enum class DemoMedia { skipped, generated };

    // `arguments` are added to the defaults (free port, own data folder). Throws when the backend does
    // not come up.
    explicit DevBackendProcess(QStringList arguments = {}, DemoMedia demoMedia = DemoMedia::skipped);
    ~DevBackendProcess();
    DevBackendProcess(const DevBackendProcess &) = delete;
    DevBackendProcess &operator=(const DevBackendProcess &) = delete;

    int port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    // "http://127.0.0.1:<port>"
    QString origin() const;
    // The base URL the player uses: the origin followed by "/api".
    QString apiBaseUrl() const { return origin() + QStringLiteral("/api"); }
    // Its TMDB stand-in, as the player's TMDB client and image addresses take it.
    QString tmdbApiBaseUrl() const { return origin() + QStringLiteral("/tmdb/3"); }
    QString tmdbImageBaseUrl() const { return origin() + QStringLiteral("/tmdb/img/t/p"); }
    QString dataDirectory() const { return m_data.path(); }
    // The seeded account that the backend prints at start.
    const QString &demoEmail() const { return m_demoEmail; }
    const QString &demoPassword() const { return m_demoPassword; }
    QString log() const;

    // Stops the backend and starts it again on the same data folder (and a new port).
    void restart();

private:
    void start();
    void stop();

    QTemporaryDir m_data;
    QStringList m_arguments;
    DemoMedia m_demoMedia;
    QProcess m_process;
    int m_port = 0;
    QString m_demoEmail;
    QString m_demoPassword;
};
