/*
 * Starts the development backend as a child process and learns its port and demo account by
 * polling the console log it writes into the temporary data folder. The constructor returns only
 * once the backend listens, or throws. stop() and start() also serve restart(), which keeps the
 * data folder and arguments.
 */
#include "dev_backend_process.h"
#include "child_ends_with_parent.h"
#include "test_locations.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <stdexcept>

const QString DevBackendProcess::kApiKey = QStringLiteral("orvik") + QString(64, QLatin1Char('d'));

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kStopTimeoutMs = 5000;

QString logPath(const QTemporaryDir &data)
{
    return QDir(data.path()).filePath(QStringLiteral("console.log"));
}

} // namespace

DevBackendProcess::DevBackendProcess(QStringList arguments, DemoMedia demoMedia)
    : m_arguments(std::move(arguments))
    , m_demoMedia(demoMedia)
{
    if (!m_data.isValid())
        throw std::runtime_error("cannot create the backend's data folder");
    start();
}

DevBackendProcess::~DevBackendProcess()
{
    stop();
}

QString DevBackendProcess::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString DevBackendProcess::log() const
{
    QFile file(logPath(m_data));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void DevBackendProcess::restart()
{
    // The port is chosen anew on each start, so an origin() read before a restart may no longer
    // hold.
    stop();
    start();
}

void DevBackendProcess::start()
{
    // A log left from the previous run would match at once in the loop below and give the old
    // port.
    QFile::remove(logPath(m_data));
    m_process.setStandardOutputFile(logPath(m_data));
    // Both streams share one file; appending keeps the error stream from truncating what standard
    // output wrote.
    m_process.setStandardErrorFile(logPath(m_data), QIODevice::Append);
    // Port 0 lets the system pick a free one, so several backends can run side by side.
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_data.path(),
                          QStringLiteral("--api-key"), kApiKey};
    if (m_demoMedia == DemoMedia::skipped)
        arguments << QStringLiteral("--no-demo-media");
    // Has to precede start(), as it only affects the next process started.
    endWithParent(m_process);
    m_process.start(QStringLiteral(ORVIK_DEV_BACKEND_PROGRAM), arguments + m_arguments);
    if (!m_process.waitForStarted())
        throw std::runtime_error("cannot start " ORVIK_DEV_BACKEND_PROGRAM " (is it built?)");

    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    static const QRegularExpression demo(QStringLiteral("demo account: (\\S+) / (.+)\\n"));
    QElapsedTimer waited;
    waited.start();
    // A backend that exits early ends the wait at once instead of using up the 15 seconds.
    while (waited.elapsed() < kStartTimeoutMs && m_process.state() == QProcess::Running) {
        const QString console = log();
        if (const QRegularExpressionMatch match = listening.match(console); match.hasMatch()) {
            m_port = match.captured(1).toInt();
            const QRegularExpressionMatch account = demo.match(console);
            // Both stay empty when the log holds no demo account line at this moment.
            m_demoEmail = account.captured(1);
            m_demoPassword = account.captured(2);
            return;
        }
        QThread::msleep(10);
    }
    throw std::runtime_error("the development backend did not come up:\n" + log().toStdString());
}

void DevBackendProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // The backend gets 5 seconds to end by itself before it is killed; the second wait lets a
    // restart begin only after the old process is gone.
    if (!m_process.waitForFinished(kStopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
