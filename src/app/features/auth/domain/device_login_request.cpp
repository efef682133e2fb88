/*
 * Turns the backend's address and status text into what the device shows and acts on.
 */
#include "features/auth/domain/device_login_request.h"

#include <QUrl>

QString DeviceLoginRequest::typedAddress() const
{
    const QUrl url(verifyUrl);
    // An address without a scheme parses as a bare path with no host and is returned unchanged.
    // Otherwise scheme, port and query are dropped to shorten the typing.
    if (!url.isValid() || url.host().isEmpty())
        return verifyUrl;
    return url.host() + url.path();
}

DeviceLoginState parseDeviceLoginState(const QString &status)
{
    static const std::pair<QLatin1String, DeviceLoginState> kStates[] = {
        {QLatin1String("pending"), DeviceLoginState::pending},     {QLatin1String("opened"), DeviceLoginState::opened},
        {QLatin1String("approved"), DeviceLoginState::approved},   {QLatin1String("consumed"), DeviceLoginState::consumed},
        {QLatin1String("denied"), DeviceLoginState::denied},       {QLatin1String("cancelled"), DeviceLoginState::cancelled},
    };
    // The comparison is exact and case-sensitive: "Pending" would end up as expired.
    for (const auto &[text, state] : kStates)
        if (status == text)
            return state;
    return DeviceLoginState::expired;
}
