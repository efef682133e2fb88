#pragma once

// A download trigger's messages in the window's snack bar; the view that asked says whether it is still
// shown and answers the replace question.
#include "features/downloads/data/download_trigger.h"

#include <QPointer>

class SnackBarTriggerView : public DownloadTriggerView {
public:
    void showDownloadAdded(const QString &title) override;
    void showUnableToStart() override;
    void showInsufficientStorage() override;
};

// A stored download submitted again from the view that named it (a retry, a file downloaded again): it
// replaces its own row, so nothing is asked; its messages show while `owner` lives.
class ResubmissionView final : public SnackBarTriggerView {
public:
    explicit ResubmissionView(QObject *owner) : m_owner(owner) {}
    bool isMounted() const override { return !m_owner.isNull(); }
    QCoro::Task<bool> confirmReplace(DownloadItem, std::optional<QString>) override { co_return true; }

private:
    QPointer<QObject> m_owner;
};
