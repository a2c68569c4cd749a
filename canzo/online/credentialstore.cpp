/*
 * Keeps the two login tokens as one JSON object under a single service and key, so that they are
 * stored, replaced and removed together. Reading, writing and removing each build a QtKeychain job
 * and pass it to runJob, which turns the asynchronous job into a blocking call through a nested
 * event loop. That loop goes on handling other events of the calling thread while it waits.
 */
#include "credentialstore.h"

#include <functional>

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace Cv {

namespace {
// Service and key together name the entry; changing either leaves tokens stored earlier out of
// reach.
const char* const SERVICE = "Cantovia online account";
const char* const KEY = "tokens";
// a store that asks the user to unlock it may take a while, but not forever
const int STORE_WAIT_MS = 120000;

// Runs the job and waits for it; done reads a job that finished. A job that
// never answers is left to delete itself should it finish later.
CredentialStore::Result runJob(QKeychain::Job* job, QString* error,
                               const std::function<void(QKeychain::Job*)>& done = nullptr)
{
    // error() and done still need the job after it has finished, so it must not delete itself; the
    // delete below frees it.
    job->setAutoDelete(false);
    // Without a secret store the job has to fail rather than let QtKeychain write the tokens as
    // plain settings.
    job->setInsecureFallback(false);
    job->setKey(KEY);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&]() {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(STORE_WAIT_MS, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    if (!finished) {
        // The lambda refers to locals of this call, so a late finish must no longer reach it.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        if (error) {
            *error = QObject::tr("The secret store did not answer");
        }
        return CredentialStore::Result::UNAVAILABLE;
    }
    const QKeychain::Error e = job->error();
    if (error) {
        *error = job->errorString();
    }
    // done runs for a successful job only, and before the delete, since it reads from the job.
    if (e == QKeychain::NoError && done) {
        done(job);
    }
    delete job;
    if (e == QKeychain::NoError) {
        return CredentialStore::Result::OK;
    }
    return e == QKeychain::EntryNotFound ? CredentialStore::Result::NOT_FOUND : CredentialStore::Result::UNAVAILABLE;
}
}  // namespace

CredentialStore::Result CredentialStore::read(QString* accessToken, QString* refreshToken, QString* error)
{
    // Cleared first, so a failed read hands back empty tokens and not the caller's earlier values.
    accessToken->clear();
    refreshToken->clear();
    return runJob(new QKeychain::ReadPasswordJob(SERVICE), error, [&](QKeychain::Job* job) {
        const QByteArray data = static_cast<QKeychain::ReadPasswordJob*>(job)->binaryData();
        // Data that isn't a JSON object gives an empty object here: the result is then OK with
        // both tokens empty.
        const QJsonObject obj = QJsonDocument::fromJson(data).object();
        *accessToken = obj.value("accessToken").toString();
        *refreshToken = obj.value("refreshToken").toString();
    });
}

CredentialStore::Result CredentialStore::write(const QString& accessToken, const QString& refreshToken, QString* error)
{
    QJsonObject obj;
    obj.insert("accessToken", accessToken);
    obj.insert("refreshToken", refreshToken);
    auto job = new QKeychain::WritePasswordJob(SERVICE);
    job->setBinaryData(QJsonDocument(obj).toJson(QJsonDocument::Compact));
    const Result r = runJob(job, error);
    // Callers of write thus get only OK or UNAVAILABLE.
    return r == Result::NOT_FOUND ? Result::UNAVAILABLE : r;
}

CredentialStore::Result CredentialStore::remove(QString* error)
{
    return runJob(new QKeychain::DeletePasswordJob(SERVICE), error);
}

}  // namespace Cv
