#ifndef CV_TEST_SECRETSTORETEST_H
#define CV_TEST_SECRETSTORETEST_H

// The online tests that keep a login: the secret store they need is the
// throw-away one that scripts/secretsession.sh gives the suites named
// "OnlineSecrets...". Outside it they are skipped; inside it a store that
// does not answer fails them.

#include <gtest/gtest.h>

#include <QString>

#include "online/credentialstore.h"
#include "onlinetest.h"

namespace CvTest {

class SecretStoreTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        QString error;
        const bool available = Cv::CredentialStore::remove(&error) != Cv::CredentialStore::Result::UNAVAILABLE;
        if (!available && qEnvironmentVariableIsSet("CANTOVIA_SECRET_SESSION")) {
            FAIL() << "the secret store of the test session does not answer: " << qPrintable(error);
        }
        if (!available) {
            GTEST_SKIP() << "no secret store: run under scripts/secretsession.sh";
        }
    }
    void TearDown() override
    {
        Cv::CredentialStore::remove();
        OnlineTest::TearDown();
    }
    static QPair<QString, QString> stored()
    {
        QString access;
        QString refresh;
        Cv::CredentialStore::read(&access, &refresh);
        return { access, refresh };
    }
};

}  // namespace CvTest

#endif
