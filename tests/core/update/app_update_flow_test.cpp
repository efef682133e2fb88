#include "core/update/app_update_service.h"
#include "core/update/windows_app_update_installer.h"

#include "core/errors/app_exception.h"
#include "engine/engine_handle.h"
#include "engine/method_channel.h"

#include "core/network/network_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "test_tls_identity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <atomic>

using namespace std::chrono_literals;

namespace {

const QByteArray kInstaller = QByteArray(300'000, 'x') + "installer end";
const InstalledAppVersion kInstalled{QStringLiteral("2.7.0"), 43, QStringLiteral("Orvik Player")};

QString hexDigest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QSslConfiguration trustingTheTestServer()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({QSslCertificate(TestTlsIdentity::instance().certificatePem())});
    return configuration;
}

} // namespace

class AppUpdateFlowTest : public ::testing::Test {
protected:
    AppUpdateFlowTest()
    {
        downloadClient.transport().setSslConfiguration(trustingTheTestServer());
        site.respond("GET", "/releases/setup.exe", 200, kInstaller.toStdString(), "application/octet-stream");
        hostChannel.setMethodCallHandler([this](const engine::MethodCall &call) {
            hostCalls.append(call.method + ' ' + call.arguments.toString());
            if (!hostRefusal.isEmpty())
                return engine::MethodResult::error(hostRefusal, QStringLiteral("refused"));
            return engine::MethodResult::success();
        });
    }
    ~AppUpdateFlowTest() override { released = true; }

    AppUpdateCheckResult installable(const QString &sha256 = hexDigest(kInstaller).toUpper()) const
    {
        AppUpdateCheckResult result;
        result.latestVersion = QStringLiteral("9.0.0");
        result.updateUri = site.url(QStringLiteral("/releases/setup.exe"));
        result.sha256 = sha256;
        return result;
    }

    Settled<bool> install(const AppUpdateCheckResult &result, CancelToken token = {},
                          std::function<void(const WindowsUpdateProgress &)> onProgress = {})
    {
        return settle(installer.install(result, token, [this, onProgress](const WindowsUpdateProgress &progress) {
            events.push_back(progress);
            if (onProgress)
                onProgress(progress);
        }));
    }

    QStringList filesInUpdateFolder() const { return QDir(folder.filePath("windows-update")).entryList(QDir::Files); }

    FakeHttpServer site{&TestTlsIdentity::instance()};
    FakeClock clock;
    HttpClient downloadClient{std::make_shared<HttpTransport>(clock)};
    QTemporaryDir folder;
    engine::BinaryMessenger messenger;
    engine::MethodChannel hostChannel{messenger, QString::fromLatin1(engine::kUpdateChannelName)};
    QStringList hostCalls;
    QString hostRefusal;
    std::vector<WindowsUpdateProgress> events;
    std::atomic<bool> released{false};
    WindowsAppUpdateInstaller installer{WindowsAppUpdateInstallerOptions{
        &downloadClient, [this]() -> QCoro::Task<QString> { co_return folder.path(); }, {}, &messenger}};
};

TEST_F(AppUpdateFlowTest, NewerReleaseIsDownloadedVerifiedAndHandedToTheHost)
{
    FakeHttpServer manifest;
    const QString installerUrl = site.url(QStringLiteral("/releases/setup.exe")).toString();
    manifest.respond(
        "GET", "/releases/app_versions.json", 200,
        QStringLiteral(R"({"platforms":{"windows":{"version":"9.0.0","build":1,"url":"%1","sha256":"%2"}}})")
            .arg(installerUrl, hexDigest(kInstaller).toUpper())
            .toStdString());
    HttpClient shared;
    AppUpdateService service(shared, manifest.url(QStringLiteral("/releases/app_versions.json")),
                             [] { return kInstalled; });
    ASSERT_TRUE(QDir().mkpath(folder.filePath("windows-update")));
    QFile stale(folder.filePath("windows-update/setup.exe"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly) && stale.write("stale") == 5);
    stale.close();

    const auto checked = settle(service.checkForUpdate());
    ASSERT_TRUE(checked.value);
    EXPECT_TRUE(checked.value->isUpdateAvailable);
    ASSERT_TRUE(checked.value->supportsWindowsInstall());
    ASSERT_TRUE(install(*checked.value).value);

    const QString installerPath = QDir::toNativeSeparators(folder.filePath("windows-update/setup.exe"));
    EXPECT_EQ(hostCalls, QStringList{"install " + installerPath});
    EXPECT_EQ(filesInUpdateFolder(), QStringList{"setup.exe"});
    QFile installed(installerPath);
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), kInstaller);

    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), (WindowsUpdateProgress{WindowsUpdatePhase::downloading, std::nullopt}));
    EXPECT_EQ(events[events.size() - 3], (WindowsUpdateProgress{WindowsUpdatePhase::downloading, 1.0}));
    EXPECT_EQ(events[events.size() - 2], (WindowsUpdateProgress{WindowsUpdatePhase::verifying, std::nullopt}));
    EXPECT_EQ(events.back(), (WindowsUpdateProgress{WindowsUpdatePhase::installing, std::nullopt}));
}

TEST_F(AppUpdateFlowTest, WrongDigestRemovesTheDownloadAndAllowsARetry)
{
    const auto failed = install(installable(QString(64, 'a')));

    EXPECT_EQ(failed.errorAs<ParseException>().message(), "Installer SHA-256 mismatch.");
    EXPECT_TRUE(filesInUpdateFolder().isEmpty());
    EXPECT_TRUE(hostCalls.isEmpty());

    EXPECT_TRUE(install(installable()).value);
    EXPECT_EQ(hostCalls.size(), 1);
}

TEST_F(AppUpdateFlowTest, CancelledDownloadLeavesNoPartialFile)
{
    // A body of unknown size that stops after its first chunk until the test ends.
    site.on("GET", "/releases/setup.exe", [this](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink &sink) {
            sink.write(kInstaller.constData(), 1000);
            for (int i = 0; i < 5000 && !released; ++i)
                std::this_thread::sleep_for(1ms);
            return false;
        });
    });
    CancelToken token;

    const auto cancelled = install(installable(), token, [&](const WindowsUpdateProgress &progress) {
        if (progress.phase == WindowsUpdatePhase::downloading && events.size() == 2)
            token.cancel();
    });

    EXPECT_EQ(cancelled.errorAs<HttpError>().type(), HttpClientErrorType::cancel);
    EXPECT_EQ(events.at(1), (WindowsUpdateProgress{WindowsUpdatePhase::downloading, std::nullopt}));
    EXPECT_TRUE(filesInUpdateFolder().isEmpty());
    EXPECT_TRUE(hostCalls.isEmpty());
}

TEST_F(AppUpdateFlowTest, HostRefusalRemovesTheVerifiedInstaller)
{
    hostRefusal = QStringLiteral("update_cancelled");

    const auto refused = install(installable());

    EXPECT_EQ(refused.errorAs<UpdateChannelException>().code(), "update_cancelled");
    EXPECT_EQ(hostCalls.size(), 1);
    EXPECT_TRUE(filesInUpdateFolder().isEmpty());
}

TEST_F(AppUpdateFlowTest, ReleaseWithoutHttpsInstallerIsRefusedUpFront)
{
    AppUpdateCheckResult plain = installable();
    plain.updateUri.setScheme(QStringLiteral("http"));

    EXPECT_EQ(install(plain).errorAs<ParseException>().message(), "Missing HTTPS installer or SHA-256.");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(QDir(folder.filePath("windows-update")).exists());
}
