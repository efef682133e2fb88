/*
 * Drives ProviderHandle objects from QML: two handles in one view name the same registered family,
 * and the test follows the holder they share through a key change, an invalidation and the end of
 * the view.
 */
#include "core/providers/provider_handle.h"
#include "core/providers/qml_provider_registry.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace {

int g_built = 0;
const ProviderFamily<QObject, int> kCategoryHolders([](ProviderRef &, const int &categoryId) {
    ++g_built;
    auto holder = std::make_unique<QObject>();
    holder->setObjectName(QString::number(categoryId));
    return holder;
});

} // namespace

TEST(ProviderHandle, ViewsThatHoldHandlesShareAHolderAndReleaseItWhenTheyGo)
{
    // The handles look the family up by this string, so it is registered before the view is
    // created.
    QmlProviderRegistry::instance().add(QStringLiteral("test.categoryHolders"), kCategoryHolders);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Orvik
        QtObject {
            property int category: 4
            property ProviderHandle first: ProviderHandle { provider: "test.categoryHolders"; key: category }
            property ProviderHandle second: ProviderHandle { provider: "test.categoryHolders"; key: 4 }
            readonly property bool shared: first.holder === second.holder
            readonly property string firstName: first.holder ? first.holder.objectName : ""
        }
    )",
                      QUrl());
    std::unique_ptr<QObject> view(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();

    // The QPointer turns null when the holder is destroyed, which shows its end without keeping it
    // alive.
    const QPointer<QObject> holder = view->property("first").value<ProviderHandle *>()->holder();
    EXPECT_TRUE(view->property("shared").toBool());
    EXPECT_EQ(view->property("firstName").toString(), QStringLiteral("4"));
    EXPECT_EQ(g_built, 1);

    // Only the first handle is bound to category. The second stays on key 4 and keeps the old
    // holder alive.
    view->setProperty("category", 9);
    EXPECT_FALSE(view->property("shared").toBool());
    EXPECT_EQ(view->property("firstName").toString(), QStringLiteral("9"));
    ASSERT_FALSE(holder.isNull());

    // Without a key this reaches both 4 and 9. The first handle moves to the rebuilt holder, so
    // its name is still 9.
    providerContainer().invalidate(kCategoryHolders);
    EXPECT_TRUE(holder.isNull());
    EXPECT_EQ(view->property("firstName").toString(), QStringLiteral("9"));

    view.reset();
    EXPECT_FALSE(providerContainer().exists(kCategoryHolders, 4));
    EXPECT_FALSE(providerContainer().exists(kCategoryHolders, 9));
}
