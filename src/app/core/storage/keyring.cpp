/*
 * Runs QtKeychain jobs as coroutines. The three methods differ only in the job they prepare; run
 * starts it, waits for its finished signal and reduces the library's error codes to the four
 * statuses by which KeychainSecureStore chooses between keyring, file and exception.
 */
#include "core/storage/keyring.h"

#include <QCoro/QCoroSignal>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

template<typename Job>
QCoro::Task<KeyringAnswer> run(std::unique_ptr<Job> job)
{
    // The unique_ptr owns the job. With auto-delete on, the job would also delete itself after
    // finishing, while its error and text are still read below.
    job->setAutoDelete(false);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);

    KeyringAnswer answer;
    switch (job->error()) {
    case QKeychain::NoError:
        answer.status = KeyringAnswer::Status::ok;
        break;
    // Also the answer to deleting an entry that does not exist, which KeychainSecureStore::remove
    // accepts as done.
    case QKeychain::EntryNotFound:
        answer.status = KeyringAnswer::Status::notFound;
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        // A missing session bus or secret service lands here on Linux.
        answer.status = KeyringAnswer::Status::unavailable;
        break;
    // The keyring is there but refused, so these must not count as unavailable, or secrets would
    // go to the file.
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        answer.status = KeyringAnswer::Status::failed;
        break;
    }
    answer.error = job->errorString();
    // Only the read job has textData, so the check must happen at compile time for the other two
    // jobs to build.
    if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>)
        answer.value = job->textData();
    co_return answer;
}

} // namespace

QCoro::Task<KeyringAnswer> QtKeychainKeyring::read(QString key)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setKey(key);
    co_return co_await run(std::move(job));
}

QCoro::Task<KeyringAnswer> QtKeychainKeyring::write(QString key, QString value)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(key);
    job->setTextData(value);
    co_return co_await run(std::move(job));
}

QCoro::Task<KeyringAnswer> QtKeychainKeyring::remove(QString key)
{
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
    job->setKey(key);
    co_return co_await run(std::move(job));
}
