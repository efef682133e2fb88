/*
 * Reports the kind of network connection through Qt's network information and resolves host names
 * within a time limit. Changes of reachability and of transport medium both lead to one signal
 * that carries the freshly read kinds. OfflineModePlatform hands out the connectivity and lookup
 * services as a pair, either the system's or the pair set by a test.
 */
#include "features/offline/data/connectivity_service.h"

#include "core/sync/one_shot.h"
#include "core/utils/clock.h"

#include <QHostInfo>
#include <QNetworkInformation>

#include <algorithm>
#include <optional>
#include <stdexcept>

QString connectionKindName(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::wifi: return QStringLiteral("wifi");
    case ConnectionKind::ethernet: return QStringLiteral("ethernet");
    case ConnectionKind::mobile: return QStringLiteral("mobile");
    case ConnectionKind::vpn: return QStringLiteral("vpn");
    case ConnectionKind::bluetooth: return QStringLiteral("bluetooth");
    case ConnectionKind::satellite: return QStringLiteral("satellite");
    case ConnectionKind::other: return QStringLiteral("other");
    case ConnectionKind::none: return QStringLiteral("none");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind lacks a name.
    return QStringLiteral("other");
}

bool isUnconnected(const QList<ConnectionKind> &kinds)
{
    // all_of is true for an empty range, which makes {} count as unconnected like {none}; {none,
    // wifi} counts as connected.
    return std::all_of(kinds.begin(), kinds.end(), [](ConnectionKind kind) { return kind == ConnectionKind::none; });
}

NetworkInformationConnectivity::NetworkInformationConnectivity(QObject *parent)
    : ConnectivityService(parent)
    , m_available(QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
{
    // Without a backend there is no instance to connect to: the object then emits no changes, and
    // checkConnectivity throws.
    if (!m_available)
        return;
    QNetworkInformation *information = QNetworkInformation::instance();
    // Moving from one network to another can fire both signals, so the same kinds may be reported
    // twice in a row; receivers have to tolerate repeats.
    const auto report = [this] { emit changed(currentKinds()); };
    connect(information, &QNetworkInformation::reachabilityChanged, this, report);
    connect(information, &QNetworkInformation::transportMediumChanged, this, report);
}

QCoro::Task<QList<ConnectionKind>> NetworkInformationConnectivity::checkConnectivity()
{
    // The exception reaches the caller at its co_await. OfflineModeController takes it as online,
    // so a system without a backend does not start offline.
    if (!m_available)
        throw std::runtime_error("no network information backend on this system");
    co_return currentKinds();
}

QList<ConnectionKind> NetworkInformationConnectivity::currentKinds() const
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        return {};
    // Reachability is judged before the medium, so a medium that is still named while disconnected
    // does not count as a connection.
    switch (information->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    // Unknown is reported as none, which makes the controller's initial detection probe the
    // backend host before it settles on a status.
    case QNetworkInformation::Reachability::Unknown:
        return {ConnectionKind::none};
    default:
        break;
    }
    switch (information->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi: return {ConnectionKind::wifi};
    case QNetworkInformation::TransportMedium::Ethernet: return {ConnectionKind::ethernet};
    case QNetworkInformation::TransportMedium::Cellular: return {ConnectionKind::mobile};
    case QNetworkInformation::TransportMedium::Bluetooth: return {ConnectionKind::bluetooth};
    // A reachable network with an unknown medium still counts as connected. The kinds vpn and
    // satellite are not produced by this class.
    default: return {ConnectionKind::other};
    }
}

QCoro::Task<bool> SystemHostLookup::resolves(QString host, std::chrono::milliseconds timeout)
{
    if (host.isEmpty())
        co_return false;
    // Shared with the callback, because the lookup is not cancelled on a time-out: a late answer
    // then completes an object that still exists.
    auto answer = std::make_shared<OneShot<bool>>();
    QHostInfo::lookupHost(host, [answer](const QHostInfo &info) {
        answer->complete(info.error() == QHostInfo::NoError && !info.addresses().isEmpty());
    });
    const SharedTask<bool> task = answer->task();
    // No value means the time ran out, which the next line turns into false.
    const std::optional<bool> resolved = co_await waitAtMost(task, Clock::system(), timeout);
    co_return resolved.value_or(false);
}

namespace {
std::optional<OfflineModePlatform> &platformOverride()
{
    static std::optional<OfflineModePlatform> platform;
    return platform;
}
} // namespace

OfflineModePlatform OfflineModePlatform::standard()
{
    if (platformOverride())
        return *platformOverride();
    // Each call without an override makes a new pair of services, while an override is handed out
    // as shared pointers to the same two objects.
    return {std::make_shared<NetworkInformationConnectivity>(), std::make_shared<SystemHostLookup>()};
}

void OfflineModePlatform::overrideForTesting(OfflineModePlatform platform)
{
    platformOverride() = std::move(platform);
}
