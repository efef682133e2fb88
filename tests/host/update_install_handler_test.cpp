#include "update/update_channel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

struct FakeSystem {
    std::optional<std::string> executable = "/opt/orvik/orvik-player";
    std::vector<std::string> files = {"/opt/orvik/unins000.exe"};
    host::LaunchOutcome outcome = host::LaunchOutcome::Started;
    std::vector<std::pair<std::string, std::string>> launches;

    host::InstallEnvironment environment()
    {
        return {
            [this] { return executable; },
            [this](const std::string &path) { return std::find(files.begin(), files.end(), path) != files.end(); },
            [this](const std::string &installer, const std::string &parameters) {
                launches.emplace_back(installer, parameters);
                return outcome;
            },
            [] { return 4242UL; },
            "/tmp/windows-update",
            '/',
        };
    }
};

const std::string kInstaller = "/tmp/windows-update/setup.exe";

} // namespace

TEST(UpdateChannel, AnswersEachOutcomeThroughTheMessenger)
{
    struct Case {
        const char *name;
        QString method;
        QVariant argument;
        std::function<void(FakeSystem &)> arrange;
        engine::MethodResult::Kind kind;
        QString code;
        QString message;
    };
    const auto none = [](FakeSystem &) {};
    const std::vector<Case> cases = {
        {"other method", "Install", QString::fromStdString(kInstaller), none, engine::MethodResult::Kind::NotImplemented, {}, {}},
        {"no argument", "install", {}, none, engine::MethodResult::Kind::Error, "invalid_installer", "Missing installer path."},
        {"number", "install", 12, none, engine::MethodResult::Kind::Error, "invalid_installer", "Missing installer path."},
        {"empty", "install", QString(), none, engine::MethodResult::Kind::Error, "invalid_installer", "Missing installer path."},
        {"NUL inside", "install", QString::fromStdString(kInstaller) + QChar(0) + "x", none,
         engine::MethodResult::Kind::Error, "invalid_installer", "Missing installer path."},
        {"outside the update folder", "install", "/home/user/Downloads/setup.exe", none,
         engine::MethodResult::Kind::Error, "invalid_installer", "Invalid installer path."},
        {"escapes the update folder", "install", "/tmp/windows-update/../evil/setup.exe", none,
         engine::MethodResult::Kind::Error, "invalid_installer", "Invalid installer path."},
        {"own path unknown", "install", QString::fromStdString(kInstaller), [](FakeSystem &s) { s.executable.reset(); },
         engine::MethodResult::Kind::Error, "install_location", "Cannot locate this application."},
        {"no uninstaller", "install", QString::fromStdString(kInstaller), [](FakeSystem &s) { s.files.clear(); },
         engine::MethodResult::Kind::Error, "not_installed", "Install Orvik Player with its setup first."},
        {"elevation declined", "install", QString::fromStdString(kInstaller),
         [](FakeSystem &s) { s.outcome = host::LaunchOutcome::Cancelled; }, engine::MethodResult::Kind::Error,
         "update_cancelled", "Windows did not start the installer."},
        {"shell failure", "install", QString::fromStdString(kInstaller),
         [](FakeSystem &s) { s.outcome = host::LaunchOutcome::Failed; }, engine::MethodResult::Kind::Error,
         "launch_failed", "Windows did not start the installer."},
        {"started", "install", QString::fromStdString(kInstaller), none, engine::MethodResult::Kind::Success, {}, {}},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeSystem system;
        c.arrange(system);
        engine::BinaryMessenger messenger;
        int closes = 0;
        host::UpdateChannel channel(messenger, host::UpdateInstallHandler(system.environment()), [&] { ++closes; });

        const engine::MethodResult result =
            engine::MethodChannel(messenger, engine::kUpdateChannelName).invokeMethod(c.method, c.argument);

        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.errorCode, c.code);
        EXPECT_EQ(result.errorMessage, c.message);
        EXPECT_EQ(closes, c.kind == engine::MethodResult::Kind::Success ? 1 : 0);
    }
}

TEST(UpdateInstallHandler, StartsTheInstallerOverTheInstallFolder)
{
    FakeSystem system;
    host::UpdateInstallHandler handler(system.environment());

    EXPECT_EQ(handler.handle("install", kInstaller).kind, host::InstallReply::Kind::Success);

    ASSERT_EQ(system.launches.size(), 1u);
    EXPECT_EQ(system.launches[0].first, kInstaller);
    EXPECT_EQ(system.launches[0].second,
              "/VERYSILENT /SUPPRESSMSGBOXES /SP- /NORESTART /NOCLOSEAPPLICATIONS /NORESTARTAPPLICATIONS "
              "/INAPPUPDATE=1 /UPDATEPID=4242 /DIR=\"/opt/orvik\" /LOG=\"/tmp/windows-update/setup.exe.log\"");
}

TEST(UpdateInstallHandler, RefusesTextThatIsNotUtf8)
{
    FakeSystem system;
    host::UpdateInstallHandler handler(system.environment());

    const host::InstallReply reply = handler.handle("install", std::string("/tmp/windows-update/\xC3\x28.exe"));

    EXPECT_EQ(reply.code, "invalid_installer");
    EXPECT_EQ(reply.message, "Invalid installer path.");
    EXPECT_TRUE(system.launches.empty());
}

TEST(UpdateInstallHandler, InstallFolderIsThePathUpToItsLastSeparator)
{
    EXPECT_EQ(host::UpdateInstallHandler::installFolderOf("C:\\Apps\\Player\\host.exe"), "C:\\Apps\\Player");
    EXPECT_EQ(host::UpdateInstallHandler::installFolderOf("C:\\host.exe"), "C:");
    EXPECT_EQ(host::UpdateInstallHandler::installFolderOf("/opt/orvik/orvik-player"), "/opt/orvik");
    EXPECT_EQ(host::UpdateInstallHandler::installFolderOf("host.exe"), "host.exe");
}
