// Every shared view builds offscreen: a QML error in one of them fails here before any screen uses it.
// The main layout is not one of them: its pages need the running application's services, and its own
// window tests build it with them.
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

TEST(SharedViews, EveryViewOfTheKitBuilds)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    for (const char *name : {"AppIconGlyph", "StyledText", "ThemedButton", "ThemedDialog", "SnackBarHost",
                             "DialogBackdropBlur", "TopNavigation",
                             "MobileBottomNav", "ReminderDialog", "UpdateDialog", "AppStartupUpdatePrompt",
                             "FocusableScaleWidget", "TvProgressiveLoadingStatus", "FocusExpandingText",
                             "TvCatalogCategoriesButton", "FocusableDialogOption", "TvImeTextField", "LoadingSpinner",
                             "MediaCard", "MediaCardImage", "CardBadge", "CardTextBlock", "StatusMark",
                             "ShimmerPlaceholder", "TmdbTitleTreatment", "ProviderBadge", "ImmersiveBackdropLayer",
                             "CarouselRow", "CarouselArrowButton", "SeeAllCard", "HeaderSeeAllLink",
                             "LoadingPlaceholder", "SharedViewsGallery"}) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Orvik/%1.qml").arg(QLatin1String(name))));
        std::unique_ptr<QObject> view(component.create());
        EXPECT_TRUE(view) << name << ": " << component.errorString().toStdString();
    }
}
