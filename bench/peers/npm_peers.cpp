/*
 * Installs the npm parsers with npm, has a Node script time them, and turns each line it prints
 * into a PeerResult. The install check has to come before the script runs; the parsed results then
 * go through leadOverFastest, and printLead judges the lead it returns.
 */
#include "npm_peers.h"

#include "bench_cpu.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {
constexpr int kInstallTimeoutMs = 300000;
constexpr int kRunTimeoutMs = 1200000;
} // namespace

PeerLead leadOverFastest(double ourSeconds, double ourCpuSeconds, const QList<PeerResult> &peers)
{
    // Zero stands for no time seen yet, so a peer that reports zero never counts as the fastest.
    // The two minima are independent: peers at 4.0 s wall and 5.0 s processor, and at 5.0 s and
    // 4.5 s, give 4.0 and 4.5.
    double fastest = 0;
    double leastCpu = 0;
    for (const PeerResult &peer : peers) {
        if (peer.seconds > 0 && (fastest == 0 || peer.seconds < fastest))
            fastest = peer.seconds;
        if (peer.cpuSeconds > 0 && (leastCpu == 0 || peer.cpuSeconds < leastCpu))
            leastCpu = peer.cpuSeconds;
    }
    // With the fastest peer at 4.0 s, ours at 0.2 s is a lead of 20. Without a usable peer time
    // the lead is 0, which misses any positive target.
    return {ourSeconds > 0 ? fastest / ourSeconds : 0, ourCpuSeconds > 0 ? leastCpu / ourCpuSeconds : 0};
}

bool printLead(const PeerLead &lead, double required)
{
    // Node inherits this process's cores, so both sides ran on the same ones. Ours spreads over them and
    // the peers use one thread: the wall lead grows with the idle cores, the processor lead does not.
    std::printf("  measured: best of 3 runs each, ours and the peers on the same cores (%s, %d of them)\n",
                qPrintable(allowedCoresText()), allowedCoreCount());
    const bool met = lead.wall >= required;
    std::printf("  ours is %.1fx the fastest peer in wall time (needed: %.0fx): %s\n", lead.wall, required,
                met ? "ok" : "TOO SLOW");
    std::printf("  ours is %.1fx the fastest peer in processor time of all threads (for reference)\n",
                lead.processor);
    return met;
}

QString peersFolder()
{
    return QStringLiteral(ORVIK_PEERS_DIR);
}

bool ensurePeersInstalled(const QString &folder, const QStringList &packages)
{
    bool installed = true;
    // A package counts as installed once its folder exists; its version is not looked at. A scoped
    // name holds a slash and so leads to a nested folder.
    for (const QString &package : packages)
        installed = installed && QDir(folder + QStringLiteral("/node_modules/") + package).exists();
    if (installed)
        return true;
    std::printf("installing the npm parsers into %s\n", qPrintable(folder));
    QProcess npm;
    npm.setProcessChannelMode(QProcess::ForwardedChannels);
    npm.start(QStringLiteral("npm"), {QStringLiteral("install"), QStringLiteral("--no-audit"), QStringLiteral("--no-fund"),
                                      QStringLiteral("--prefix"), folder});
    // The wait gives false on a timeout or when npm cannot start, so the exit code is read only
    // after npm has ended.
    return npm.waitForFinished(kInstallTimeoutMs) && npm.exitCode() == 0;
}

QList<PeerResult> runPeerScript(const QString &folder, const QString &script, const QStringList &arguments)
{
    QProcess node;
    node.setWorkingDirectory(folder);
    node.start(QStringLiteral("node"), QStringList{QStringLiteral("--max-old-space-size=8192"), folder + u'/' + script} + arguments);
    node.waitForFinished(kRunTimeoutMs);
    QList<PeerResult> results;
    // The anchors skip whatever else the script prints, and the name may contain spaces.
    // "JSON.parse seconds=1.25 cpu=1.30 entries=200000 bytes=5000" gives the name JSON.parse and
    // its four figures.
    static const QRegularExpression line(QStringLiteral("^(.+) seconds=([0-9.]+) cpu=([0-9.]+) entries=(\\d+) bytes=(\\d+)$"));
    for (const QString &text : QString::fromUtf8(node.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        if (match.hasMatch())
            results.append({match.captured(1), match.captured(2).toDouble(), match.captured(3).toDouble(),
                            match.captured(4).toLongLong(), match.captured(5).toLongLong()});
    }
    if (results.isEmpty())
        std::fprintf(stderr, "node gave no results: %s\n", node.readAllStandardError().constData());
    return results;
}
