#pragma once

// Decides the answer to an "install" call of the update channel: checks the installer path, finds the
// folder the program was installed into, and starts the installer over it.
#include "host_platform.h"

#include <functional>
#include <optional>
#include <string>

namespace host {

struct InstallReply {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    std::string code;
    std::string message;
};

struct InstallEnvironment {
    std::function<std::optional<std::string>()> executablePath;
    std::function<bool(const std::string &)> isRegularFile;
    std::function<LaunchOutcome(const std::string &installer, const std::string &parameters)> startInstaller;
    std::function<unsigned long()> processId;
    // Only installers inside this folder are started: it is where the updater downloads and verifies them.
    std::string updateFolder;
    char separator = '/';
};

class UpdateInstallHandler {
public:
    explicit UpdateInstallHandler(InstallEnvironment environment) : m_env(std::move(environment)) {}

    // `argument` is the UTF-8 text of the call's argument, none when it is absent or not text.
    InstallReply handle(const std::string &method, const std::optional<std::string> &argument) const;

    static std::string installFolderOf(const std::string &executablePath);
    static std::string installerParameters(unsigned long processId, const std::string &installFolder,
                                           const std::string &installerPath);
    static bool isValidUtf8(const std::string &text);
    static bool isInsideFolder(const std::string &path, const std::string &folder);

private:
    InstallEnvironment m_env;
};

} // namespace host
