#pragma once

// The npm parsers our benchmarks run beside ours: installed on first use into the build folder from the
// pinned package.json, then run by a Node script that prints one line per contender,
// "<name> seconds=<s> cpu=<c> entries=<n> bytes=<b>": wall and processor seconds.
#include <QList>
#include <QString>
#include <QStringList>

struct PeerResult {
    QString name;
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 entries = 0;
    qint64 bytes = 0;
};

// How many times faster ours was than the fastest peer, in wall time (what a user waits for) and in
// processor time of every thread (the work done, which the machine's load moves little).
struct PeerLead {
    double wall = 0;
    double processor = 0;
};
PeerLead leadOverFastest(double ourSeconds, double ourCpuSeconds, const QList<PeerResult> &peers);
// Prints both leads and how they were measured; true when the wall lead reaches `required`.
bool printLead(const PeerLead &lead, double required);

// The folder that holds package.json and the Node scripts.
QString peersFolder();
bool ensurePeersInstalled(const QString &folder, const QStringList &packages);
QList<PeerResult> runPeerScript(const QString &folder, const QString &script, const QStringList &arguments);
