#pragma once

// The progress line of the phone and tablet settings home while the remaining movie and series
// categories load in the background: how many of them are in, and a way to stop.
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

class BackgroundContentLoader;
class ProviderContainer;
template <typename Holder> class ProviderWatch;

class SettingsLoadingStatus : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // While the loader runs or after it failed.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // "3/8 categories (37%)".
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit SettingsLoadingStatus(QObject *parent = nullptr);
    ~SettingsLoadingStatus() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    bool shown() const;
    double progress() const;
    QString text() const;

    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    BackgroundContentLoader *loader() const;

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<BackgroundContentLoader>> m_loader;
};
