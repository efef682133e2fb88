/*
 * An install request passes a chain of checks before anything is launched: method name, argument,
 * folder, own location, uninstaller. The first failure ends the chain with its own error code.
 * Everything that touches the system goes through the functions in `m_env`, while the path, UTF-8
 * and parameter helpers work on text alone.
 */
#include "update/update_install_handler.h"

#include <filesystem>

namespace host {
namespace {

constexpr const char *kInstallMethod = "install";
constexpr const char *kUninstallerName = "unins000.exe";
// Has to end with the bare `/UPDATEPID=`, because installerParameters appends the number directly
// to it.
constexpr const char *kSilentSwitches = "/VERYSILENT /SUPPRESSMSGBOXES /SP- /NORESTART /NOCLOSEAPPLICATIONS "
                                        "/NORESTARTAPPLICATIONS /INAPPUPDATE=1 /UPDATEPID=";
constexpr const char *kLaunchFailedMessage = "Windows did not start the installer.";

InstallReply error(const char *code, const char *message)
{
    return {InstallReply::Kind::Error, code, message};
}

std::filesystem::path utf8Path(const std::string &text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end())).lexically_normal();
}

} // namespace

InstallReply UpdateInstallHandler::handle(const std::string &method, const std::optional<std::string> &argument) const
{
    // A default reply has the kind NotImplemented, so an unknown method is told apart from a
    // failed install.
    if (method != kInstallMethod)
        return {};
    // A NUL inside the path would pass the checks as part of the string but cut the path short
    // wherever it is read as a C string.
    if (!argument || argument->empty() || argument->find('\0') != std::string::npos)
        return error("invalid_installer", "Missing installer path.");
    // The order matters: the folder check builds a char8_t path and so only gets text already
    // known to be UTF-8.
    if (!isValidUtf8(*argument) || !isInsideFolder(*argument, m_env.updateFolder))
        return error("invalid_installer", "Invalid installer path.");

    const std::optional<std::string> executable = m_env.executablePath();
    if (!executable || executable->empty())
        return error("install_location", "Cannot locate this application.");

    const std::string installFolder = installFolderOf(*executable);
    if (!m_env.isRegularFile(installFolder + m_env.separator + kUninstallerName))
        return error("not_installed", "Install Orvik Player with its setup first.");

    switch (m_env.startInstaller(*argument, installerParameters(m_env.processId(), installFolder, *argument))) {
    case LaunchOutcome::Started:
        return {InstallReply::Kind::Success, {}, {}};
    case LaunchOutcome::Cancelled:
        return error("update_cancelled", kLaunchFailedMessage);
    case LaunchOutcome::Failed:
        break;
    }
    return error("launch_failed", kLaunchFailedMessage);
}

std::string UpdateInstallHandler::installFolderOf(const std::string &executablePath)
{
    // Both separators count on every system. A path without one is returned whole.
    const std::size_t cut = executablePath.find_last_of("\\/");
    return cut == std::string::npos ? executablePath : executablePath.substr(0, cut);
}

std::string UpdateInstallHandler::installerParameters(unsigned long processId, const std::string &installFolder,
                                                      const std::string &installerPath)
{
    // With process 42 the text ends in `/UPDATEPID=42 /DIR="C:\P" /LOG="C:\U\s.exe.log"`; the
    // quotes keep paths with spaces in one piece.
    return std::string(kSilentSwitches) + std::to_string(processId) + " /DIR=\"" + installFolder + "\" /LOG=\"" +
           installerPath + ".log\"";
}

bool UpdateInstallHandler::isValidUtf8(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the ASCII test
        // below without this cast.
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned int codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, to refuse overlong forms: C0 AF decodes to 0x2F, which is
        // below 0x80. Entries 0 and 1 are only padding.
        const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool UpdateInstallHandler::isInsideFolder(const std::string &path, const std::string &folder)
{
    if (folder.empty())
        return false;
    // Both sides are normalised first, so `/u/in/../x.exe` against `/u/in` becomes `../x.exe` and
    // is refused below. The comparison is on text only; the disk is not consulted.
    const std::filesystem::path relative = utf8Path(path).lexically_relative(utf8Path(folder));
    if (relative.empty() || relative.is_absolute())
        return false;
    // A first part of `..` means outside the folder, and `.` means the folder itself.
    const auto first = *relative.begin();
    return first != ".." && first != ".";
}

} // namespace host
