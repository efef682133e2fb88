#include "core/update/release_manifest.h"

#include "core/errors/app_exception.h"
#include "core/update/update_config.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace ReleaseManifest;

namespace {

const InstalledAppVersion kInstalled{QStringLiteral("2.7.0"), 43, QStringLiteral("Orvik Player")};

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

AppUpdateCheckResult releaseOf(const char *document)
{
    return readRelease(json(document), kInstalled);
}

QString parseFailure(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ParseException &error) {
        return error.message();
    }
    return QStringLiteral("no failure");
}

} // namespace

TEST(ReleaseManifest, VersionsCompareByTheirRunsOfDigits)
{
    struct Case {
        const char *first;
        const char *second;
        int expected;
    };
    for (const Case &c : std::vector<Case>{{"2.7", "2.7.0.0", 0},
                                           {"2.10", "2.9", 1},
                                           {"2.6.9", "2.7.0", -1},
                                           {"", "0", 0},
                                           {"  ", "0.0.1", -1},
                                           {"2.10.0-beta3", "2.10.0.3", 0}}) {
        SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.first), QString::fromLatin1(c.second)), c.expected);
    }
}

TEST(ReleaseManifest, AnUpdateIsANewerVersionOrANewerBuildOfTheSameOne)
{
    struct Case {
        const char *payload;
        bool available;
    };
    for (const Case &c : std::vector<Case>{{R"({"latest":{"version":"2.7.0","build":44}})", true},
                                           {R"({"latest":{"version":"2.7.0"}})", false},
                                           {R"({"latest":{"version":"2.6.9","build":99}})", false},
                                           {R"({"latest":{"version":"2.7","buildNumber":"44"}})", true},
                                           {R"({"latest":{"version":"2.7.0","build":"x","buildNumber":50}})", false},
                                           {R"({"latest":{"version":3}})", true}}) {
        SCOPED_TRACE(c.payload);
        EXPECT_EQ(releaseOf(c.payload).isUpdateAvailable, c.available);
    }
    const AppUpdateCheckResult release = releaseOf(R"({"latest":{"version":3,"build":51.7}})");
    EXPECT_EQ(release.latestVersion, "3");
    EXPECT_EQ(release.remoteReleaseKey(), "3+51");
    EXPECT_EQ(releaseOf(R"({"latest":{"version":"2.8.0"}})").remoteReleaseKey(), "2.8.0+0");
}

TEST(ReleaseManifest, MandatoryFlagsAndMinimumVersion)
{
    struct Case {
        const char *payload;
        bool mandatory;
    };
    for (const Case &c : std::vector<Case>{{R"({"latest":{"version":"2.8","mandatory":"Yes"}})", true},
                                           {R"({"latest":{"version":"2.8","required":1}})", true},
                                           {R"({"latest":{"version":"2.8","mandatory":" required "}})", true},
                                           {R"({"latest":{"version":"2.8","mandatory":"no"}})", false},
                                           {R"({"latest":{"version":"2.8","minVersion":"2.7.1"}})", true},
                                           {R"({"latest":{"version":"2.7.0","mandatory":true}})", true},
                                           {R"({"latest":{"version":"2.8","minimumVersion":"2.7"}})", false}}) {
        SCOPED_TRACE(c.payload);
        EXPECT_EQ(releaseOf(c.payload).isMandatory, c.mandatory);
    }
}

TEST(ReleaseManifest, PlatformPayloadAndVersionAreRequired)
{
    EXPECT_EQ(releaseOf(R"({"platforms":{"windows":{"version":"1"}},"windows":{"version":"2"}})").latestVersion, "1");
    EXPECT_EQ(releaseOf(R"({"platforms":[],"windows":{"version":"2"}})").latestVersion, "2");
    EXPECT_EQ(releaseOf(R"({"latest":{"version":" 4.0 "}})").latestVersion, "4.0");
    EXPECT_EQ(parseFailure([] { releaseOf(R"({"android":{"version":"1"}})"); }),
              "No release payload found for platform \"windows\".");
    EXPECT_EQ(parseFailure([] { releaseOf(R"({"latest":{"version":"  "}})"); }),
              "Invalid release manifest: missing \"version\" value.");
}

TEST(ReleaseManifest, UpdateAddressFallsThroughToTheFirstAbsoluteOne)
{
    struct Case {
        const char *document;
        QString expected;
    };
    const std::vector<Case> cases{
        {R"({"latest":{"version":"3","updateUrl":" ","url":"https://a.example/setup.exe"}})",
         "https://a.example/setup.exe"},
        {R"({"latest":{"version":"3","updateUrl":"/setup.exe","url":"https://a.example/x.exe",
             "urls":{"windows":"https://b.example/win.exe"}}})",
         "https://b.example/win.exe"},
        {R"({"latest":{"version":"3"},"urls":{"windows":"https://c.example/w.exe"}})", "https://c.example/w.exe"},
        {R"({"latest":{"version":"3"},"fallbackUrl":"","website":"https://d.example"})", "https://d.example"},
        {R"({"latest":{"version":"3","link":"not a url"}})", UpdateConfig::fallbackUri().toString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(releaseOf(c.document).updateUri.toString(), c.expected);
    }
}

TEST(ReleaseManifest, ReleaseNotesFromTextOrList)
{
    EXPECT_EQ(releaseOf(R"({"latest":{"version":"3","releaseNotes":["First"," ","Third"]}})").releaseNotes,
              "First\nThird");
    EXPECT_EQ(releaseOf(R"({"latest":{"version":"3","releaseNotes":["First"],"notes":" Fixes "}})").releaseNotes,
              "Fixes");
    EXPECT_EQ(releaseOf(R"({"latest":{"version":"3","releaseNotes":[" "]}})").releaseNotes, std::nullopt);
}

TEST(ReleaseManifest, OnlyAnHttpsExecutableWithADigestIsInstallable)
{
    const QString digest(64, 'A');
    struct Case {
        QString url;
        QString sha256;
        bool installable;
    };
    for (const Case &c : std::vector<Case>{{"https://a.example/Setup.EXE", digest, true},
                                           {"http://a.example/setup.exe", digest, false},
                                           {"https://a.example/setup.exe", digest.left(63), false},
                                           {"https://a.example/setup.msi", digest, false},
                                           {"https://a.example/setup.exe", QString(64, 'g'), false}}) {
        SCOPED_TRACE(c.url.toStdString());
        AppUpdateCheckResult result;
        result.updateUri = QUrl(c.url);
        result.sha256 = c.sha256;
        EXPECT_EQ(result.supportsWindowsInstall(), c.installable);
    }
}

TEST(ReleaseManifest, DocumentMustBeAnObject)
{
    EXPECT_EQ(readDocument(R"({"latest":{}})").keys(), QStringList{"latest"});
    EXPECT_EQ(readDocument(R"("{\"latest\":{}}")").keys(), QStringList{"latest"});
    EXPECT_EQ(parseFailure([] { readDocument("[1,2]"); }), "Invalid release manifest JSON payload.");
    EXPECT_NE(parseFailure([] { readDocument("<html>"); }), "no failure");
}
