#pragma once

// Feature flags: a build-time override first, then the remote configuration, then a fixed fallback.
#include <QString>

class RuntimePlayerConfig {
public:
    RuntimePlayerConfig(int connectTimeoutMs, int readTimeoutMs, int bufferMs)
        : m_connectTimeoutMs(connectTimeoutMs), m_readTimeoutMs(readTimeoutMs), m_bufferMs(bufferMs)
    {
    }

    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    int readTimeoutMs() const { return m_readTimeoutMs; }
    int bufferMs() const { return m_bufferMs; }

    int connectTimeoutSeconds() const;
    qint64 readTimeoutMicroseconds() const;
    int bufferSeconds() const;

private:
    int m_connectTimeoutMs;
    int m_readTimeoutMs;
    int m_bufferMs;
};

class FeatureFlags {
public:
    static int apiConnectTimeoutMs();
    static int playerConnectTimeoutMs();
    static int playerBufferMs();
    static int playerPipelineRolloutPercent();
    static bool playerForceCompatibilityMode();
    static bool catalogV2VodEnabled();
    static QString playerAfrBlacklistModelsRaw();
    static RuntimePlayerConfig runtimePlayerConfig();

    // Reads one override text as the build would; exposed so the parsing rules can be checked.
    static int intFlag(const QString &overrideText, const QString &remoteKey, int fallback, int low, int high);
    static bool boolFlag(const QString &overrideText, const QString &remoteKey, bool fallback);
};
