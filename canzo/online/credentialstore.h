#ifndef CV_CREDENTIALSTORE_H
#define CV_CREDENTIALSTORE_H

#include <QString>

namespace Cv {

// The online login's two tokens in the desktop's secret store (the Secret
// Service on Linux, through QtKeychain); never in a file of our own. Each
// call waits for the store's answer.
class CredentialStore
{
public:
    enum class Result { OK, NOT_FOUND, UNAVAILABLE };

    static Result read(QString* accessToken, QString* refreshToken, QString* error = nullptr);
    static Result write(const QString& accessToken, const QString& refreshToken, QString* error = nullptr);
    // NOT_FOUND when nothing was stored.
    static Result remove(QString* error = nullptr);
};

}  // namespace Cv

#endif
