#pragma once

// What the user may do with a completed download whose file is no longer on disk: download it again
// (online only) or remove it from the downloads. Each acts on the download it is given by id, read
// again when it acts, and says the outcome in the window's snack bar.
#include "core/providers/provider_watch.h"
#include "features/offline/providers/offline_mode_controller.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MissingDownloadActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canDownloadAgain READ canDownloadAgain NOTIFY canDownloadAgainChanged)

public:
    explicit MissingDownloadActions(QObject *parent = nullptr);
    ~MissingDownloadActions() override;

    bool canDownloadAgain() const;

    Q_INVOKABLE void downloadAgain(double downloadId);
    Q_INVOKABLE void remove(double downloadId);

signals:
    void canDownloadAgainChanged();
    // The download and its row are gone.
    void removed(double downloadId);

private:
    QCoro::Task<> downloadAgainNow(qint64 downloadId);
    QCoro::Task<> removeNow(qint64 downloadId);

    std::unique_ptr<ProviderWatch<OfflineModeController>> m_offline;
};
