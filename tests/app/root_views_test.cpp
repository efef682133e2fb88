/*
 * Loads root QML views out of the compiled-in resources and checks them through object names and
 * properties. Each test creates an engine, has load() build the view with its initial properties,
 * then searches the object tree with showsText() or findChild(). The test owns the view, and
 * declares the engine first so that the view is destroyed before it.
 */
#include "app/startup_failure_actions.h"
#include "core/l10n/app_texts.h"

#include <QFile>
#include <QMetaObject>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns null when the view can't be created, with the QML errors recorded as a test failure.
// That check is non-fatal because ASSERT can't be used in a function that returns a value, so
// callers must stop on null themselves.
std::unique_ptr<QObject> load(QQmlEngine &engine, const char *file, const QVariantMap &properties = {})
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // A qrc address loads synchronously, so the component can create its object right away without
    // waiting for a status change.
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Orvik/") + QLatin1String(file)));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
}

// Matches the whole text, not a part of it, among the descendants of `root` but not `root` itself.
// Hidden items count too, and an object without a `text` property reads as empty, so an empty
// `text` would match almost anything.
bool showsText(QObject *root, const QString &text)
{
    for (QObject *child : root->findChildren<QObject *>())
        if (child->property("text").toString() == text)
            return true;
    return false;
}

} // namespace

TEST(RootViews, StartupFailureShowsTheErrorText)
{
    QQmlEngine engine;
    const auto view = load(engine, "StartupFailureApp.qml",
                           {{QStringLiteral("errorText"), QStringLiteral("Exception: Invalid API key format")}});
    ASSERT_TRUE(view);
    EXPECT_TRUE(showsText(view.get(), AppTexts::instance().table().startupFailureHeadline()));
    auto *error = view->findChild<QObject *>(QStringLiteral("technicalError"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->property("text").toString(), QStringLiteral("Exception: Invalid API key format"));
}

// The view names the cause and the file, and its one action keeps the file aside and says where.
TEST(RootViews, StartupFailureOffersToKeepTheDataFileAside)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("orvik_player.sqlite"));
    {
        // The inner scope closes the file, so its bytes are written and no handle is open when the
        // view's action moves it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("damaged");
    }
    // The view gets a plain pointer to this object, so it is declared before the view and outlives
    // it.
    StartupFailureActions actions(path);
    QQmlEngine engine;
    const auto view = load(engine, "StartupFailureApp.qml",
                           {{QStringLiteral("errorText"), QStringLiteral("file is not a database")},
                            {QStringLiteral("causeText"), QStringLiteral("The data file is damaged.")},
                            {QStringLiteral("filePath"), path},
                            {QStringLiteral("canMoveAside"), true},
                            {QStringLiteral("actions"), QVariant::fromValue<QObject *>(&actions)}});
    ASSERT_TRUE(view);
    EXPECT_TRUE(showsText(view.get(), QStringLiteral("The data file is damaged.")));
    auto *file = view->findChild<QObject *>(QStringLiteral("failureFile"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->property("text").toString().contains(path));
    auto *button = view->findChild<QObject *>(QStringLiteral("moveAsideButton"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->property("visible").toBool());

    // Emits the button's signal directly, with no mouse event. The handlers run within this call,
    // so the results can be checked on the next lines.
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_FALSE(QFile::exists(path));
    const QString movedTo = view->property("movedTo").toString();
    EXPECT_TRUE(movedTo.startsWith(path + QStringLiteral(".aside-")));
    EXPECT_TRUE(QFile::exists(movedTo));
    EXPECT_FALSE(button->property("visible").toBool());
    auto *outcome = view->findChild<QObject *>(QStringLiteral("moveAsideOutcome"));
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->property("text").toString().contains(movedTo));
}

TEST(RootViews, RootViewWaitsForTheSignInStateWithAProgressView)
{
    QQmlEngine engine;
    // The tutorial is asked for, yet the branch must still be the progress one: waiting for the
    // sign-in state comes first.
    const auto view = load(engine, "IPTVApp.qml", {{QStringLiteral("showTutorial"), true}});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->property("branch").toString(), "progress");
    EXPECT_TRUE(view->findChild<QObject *>(QStringLiteral("startupProgress")));
}
