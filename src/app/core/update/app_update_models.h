#pragma once

// The values of the in-app update: the installed release, what the manifest offers, and the progress of
// an installation.
#include <QString>
#include <QUrl>

#include <optional>

struct InstalledAppVersion {
    QString version;
    std::optional<int> buildNumber;
    QString packageName;

    // "2.7.0 (Build 43)", or the version alone without a build number.
    QString displayVersion() const;
    // The release this program was built as.
    static InstalledAppVersion current();
};

struct AppUpdateCheckResult {
    QString platform;
    QString currentVersion;
    std::optional<int> currentBuildNumber;
    QString latestVersion;
    std::optional<int> latestBuildNumber;
    bool isUpdateAvailable = false;
    bool isMandatory = false;
    // An installer or a web page.
    QUrl updateUri;
    std::optional<QString> releaseNotes;
    QString packageName;
    std::optional<QString> sha256;

    // "2.8.0+51"; a missing build counts as 0.
    QString remoteReleaseKey() const;
    // An https address of an ".exe" with a 64-digit hexadecimal digest.
    bool supportsWindowsInstall() const;
    QList<QUrl> launchCandidates() const { return {updateUri}; }
};

enum class WindowsUpdatePhase { downloading, verifying, installing };

struct WindowsUpdateProgress {
    WindowsUpdatePhase phase;
    // 0..1 while downloading a body of known size; none otherwise.
    std::optional<double> fraction;

    bool operator==(const WindowsUpdateProgress &other) const = default;
};
