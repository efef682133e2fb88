#pragma once

// The npm parsers our benchmarks run beside ours: installed on first use into the build folder from the
// pinned package.json, then run by a Node script that prints one line per contender,
// "<name> seconds=<s> entries=<n> bytes=<b>".
#include <QList>
#include <QString>
#include <QStringList>

struct PeerResult {
    QString name;
    double seconds = 0;
    qint64 entries = 0;
    qint64 bytes = 0;
};

// The folder that holds package.json and the Node scripts.
QString peersFolder();
bool ensurePeersInstalled(const QString &folder, const QStringList &packages);
QList<PeerResult> runPeerScript(const QString &folder, const QString &script, const QStringList &arguments);
