#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QObject> load(QQmlEngine &engine, const char *file, const QVariantMap &properties = {})
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Orvik/") + QLatin1String(file)));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
}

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
    EXPECT_TRUE(showsText(view.get(), QStringLiteral("The app failed to start.")));
    auto *error = view->findChild<QObject *>(QStringLiteral("technicalError"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->property("text").toString(), QStringLiteral("Exception: Invalid API key format"));
}

TEST(RootViews, RootViewWaitsForTheSignInStateWithAProgressView)
{
    QQmlEngine engine;
    const auto view = load(engine, "IPTVApp.qml", {{QStringLiteral("showTutorial"), true}});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->property("branch").toString(), "progress");
    EXPECT_TRUE(view->findChild<QObject *>(QStringLiteral("startupProgress")));
}
