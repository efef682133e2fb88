#include "npm_peers.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {
constexpr int kInstallTimeoutMs = 300000;
constexpr int kRunTimeoutMs = 1200000;
} // namespace

QString peersFolder()
{
    return QStringLiteral(ORVIK_PEERS_DIR);
}

bool ensurePeersInstalled(const QString &folder, const QStringList &packages)
{
    bool installed = true;
    for (const QString &package : packages)
        installed = installed && QDir(folder + QStringLiteral("/node_modules/") + package).exists();
    if (installed)
        return true;
    std::printf("installing the npm parsers into %s\n", qPrintable(folder));
    QProcess npm;
    npm.setProcessChannelMode(QProcess::ForwardedChannels);
    npm.start(QStringLiteral("npm"), {QStringLiteral("install"), QStringLiteral("--no-audit"), QStringLiteral("--no-fund"),
                                      QStringLiteral("--prefix"), folder});
    return npm.waitForFinished(kInstallTimeoutMs) && npm.exitCode() == 0;
}

QList<PeerResult> runPeerScript(const QString &folder, const QString &script, const QStringList &arguments)
{
    QProcess node;
    node.setWorkingDirectory(folder);
    node.start(QStringLiteral("node"), QStringList{QStringLiteral("--max-old-space-size=8192"), folder + u'/' + script} + arguments);
    node.waitForFinished(kRunTimeoutMs);
    QList<PeerResult> results;
    static const QRegularExpression line(QStringLiteral("^(.+) seconds=([0-9.]+) entries=(\\d+) bytes=(\\d+)$"));
    for (const QString &text : QString::fromUtf8(node.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        if (match.hasMatch())
            results.append({match.captured(1), match.captured(2).toDouble(), match.captured(3).toLongLong(),
                            match.captured(4).toLongLong()});
    }
    if (results.isEmpty())
        std::fprintf(stderr, "node gave no results: %s\n", node.readAllStandardError().constData());
    return results;
}
