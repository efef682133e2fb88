/*
 * Maps a trigger's outcomes to the snack bar: an added download as a success, the two failures as
 * errors, in the app's current language.
 */
#include "features/downloads/presentation/snack_bar_trigger_view.h"

#include "core/l10n/app_texts.h"
#include "shared/widgets/app_snack_bar.h"

void SnackBarTriggerView::showDownloadAdded(const QString &title)
{
    AppSnackBar::instance().success(AppTexts::instance().table().downloadAdded(title));
}

void SnackBarTriggerView::showUnableToStart()
{
    AppSnackBar::instance().error(AppTexts::instance().table().downloadUnableToStart());
}

void SnackBarTriggerView::showInsufficientStorage()
{
    const AppLocalizations &texts = AppTexts::instance().table();
    // The hint goes on a second line of the same message.
    AppSnackBar::instance().error(texts.downloadInsufficientStorage() + QLatin1Char('\n') + texts.downloadStorageHint());
}
