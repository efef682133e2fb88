#pragma once

// A download trigger's messages in the window's snack bar; the view that asked says whether it is still
// shown and answers the replace question.
#include "features/downloads/data/download_trigger.h"

class SnackBarTriggerView : public DownloadTriggerView {
public:
    void showDownloadAdded(const QString &title) override;
    void showUnableToStart() override;
    void showInsufficientStorage() override;
};
