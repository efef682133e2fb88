// The guide sources page in the real signed-in player on the development backend: opened through its
// navigator for the active profile, the keys go from the first card up to the header, Add opens the
// form, the typed source is saved and loaded, its own Refresh reloads it, and its Delete asks first and
// then removes it; Back leaves the page.
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv_guide/presentation/epg_sources_navigator.h"
#include "features/tv_guide/presentation/epg_sources_screen_model.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class EpgSourcesScreenGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
        ASSERT_TRUE(gui::startInProfile(window, backend));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }));
    }

    EpgSourcesScreenModel *sources() const
    {
        QQuickItem *screen = window.find(QStringLiteral("epgSourcesScreen"));
        return screen ? qobject_cast<EpgSourcesScreenModel *>(screen->property("sourcesModel").value<QObject *>()) : nullptr;
    }
    bool dialogOpen(const QString &name) const
    {
        QQuickItem *screen = window.find(QStringLiteral("epgSourcesScreen"));
        QObject *dialog = screen ? screen->findChild<QObject *>(name) : nullptr;
        return dialog && dialog->property("opened").toBool();
    }
    int rowNamed(const QString &name) const
    {
        for (int row = 0; row < sources()->count(); ++row) {
            if (sources()->data(sources()->index(row), EpgSourcesScreenModel::NameRole).toString() == name)
                return row;
        }
        return -1;
    }
    bool busy(int row) const { return sources()->data(sources()->index(row), EpgSourcesScreenModel::BusyRole).toBool(); }

    DevBackendProcess backend;
    gui::GuiWindow window;
};

} // namespace

TEST_F(EpgSourcesScreenGui, KeysAddAGuideByAddressReloadItAndDeleteIt)
{
    const qint64 profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    EpgSourcesNavigator::instance().open(double(profileId));
    ASSERT_TRUE(window.waitUntil([&] { return sources() && sources()->status() == QStringLiteral("ready"); }));
    const int before = sources()->count();
    // The page keeps one of its controls focused: the first card, or Add on an empty page.
    const QString opening = before > 0 ? QStringLiteral("epgSourceSummary-0") : QStringLiteral("epgSourcesAdd");
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == opening; })) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("guide-sources-opened"));

    if (before > 0) {
        window.press(Qt::Key_Up);
        ASSERT_EQ(window.focusedName(), QStringLiteral("epgSourcesRefreshAll"));
        window.press(Qt::Key_Right);
    }
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgSourcesAdd"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("epgSourceDialog")); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("epgSourceDialogName"); }));
    window.type(QStringLiteral("Evening guide"));
    window.press(Qt::Key_Return);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgSourceDialogUrl"));
    window.type(backend.origin() + QStringLiteral("/demo/guide.xml"));
    window.press(Qt::Key_Return);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgSourceDialogUserAgent"));
    window.settle(200ms);
    window.shot(QStringLiteral("guide-sources-add-dialog"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpen(QStringLiteral("epgSourceDialog")); }));
    ASSERT_TRUE(window.waitUntil([&] { return rowNamed(QStringLiteral("Evening guide")) >= 0; }, 30s));
    const int added = rowNamed(QStringLiteral("Evening guide"));
    EXPECT_EQ(sources()->count(), before + 1);
    EXPECT_TRUE(sources()->data(sources()->index(added), EpgSourcesScreenModel::DisplayUrlRole).toString().endsWith(QStringLiteral("/demo/guide.xml")));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-sources-added"));

    // Down the cards to the new one, then along its actions to Refresh.
    const QString summary = QStringLiteral("epgSourceSummary-%1").arg(added);
    for (int presses = 0; presses < 4 * (added + 1) && window.focusedName() != summary; ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), summary);
    window.press(Qt::Key_Down);
    const QString refresh = QStringLiteral("epgSource-refresh-%1").arg(added);
    for (int presses = 0; presses < 3 && window.focusedName() != refresh; ++presses)
        window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), refresh);
    // A reload of the small demo guide can end between two polls: the card's busy turn is seen as it happens.
    bool sawBusy = false;
    {
        const QObject watch;
        QObject::connect(sources(), &QAbstractItemModel::dataChanged, &watch, [&] { sawBusy = sawBusy || busy(added); });
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return sawBusy; })) << window.focusedName().toStdString();
    }
    window.shot(QStringLiteral("guide-sources-reloading"));
    ASSERT_TRUE(window.waitUntil([&] { return !busy(added); }, 30s));

    // The reload redrew the list: the focus is back on a card. Delete asks first: Cancel is focused,
    // Right goes to Delete.
    // Card controls are named epgSource…; the list and the header's buttons are named epgSources….
    ASSERT_TRUE(window.waitUntil([&] {
        const QString focused = window.focusedName();
        return focused.startsWith(QStringLiteral("epgSource")) && !focused.startsWith(QStringLiteral("epgSources"));
    })) << window.focusedName().toStdString();
    if (window.focusedName() != refresh) {
        for (int presses = 0; presses < 4 * (added + 1) && window.focusedName() != summary; ++presses)
            window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), summary);
        window.press(Qt::Key_Down);
    }
    const QString remove = QStringLiteral("epgSource-delete-%1").arg(added);
    for (int presses = 0; presses < 4 && window.focusedName() != remove; ++presses)
        window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), remove);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("epgSourceDeleteDialog")); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("removalCancel"); }));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("removalConfirm"));
    window.settle(200ms);
    window.shot(QStringLiteral("guide-sources-delete"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return rowNamed(QStringLiteral("Evening guide")) < 0; }, 30s));
    EXPECT_EQ(sources()->count(), before);

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return sources() == nullptr; }));
}
