/*
 * Runs openssl in a temporary folder to write PEM keys and certificates there, and hands them out
 * as Qt objects. The private constructor does all of that work at the first call of instance();
 * afterwards the accessors read the files back from the folder at each call. If a command fails,
 * isValid() is false and error() holds what that command printed, so callers check isValid()
 * before they use a certificate.
 */
#ifndef CV_TEST_TESTCERTIFICATES_H
#define CV_TEST_TESTCERTIFICATES_H

// A throw-away certificate authority with a certificate for 127.0.0.1 that
// it signed, and a self-signed one for 127.0.0.1 that nobody trusts, made
// with the openssl command once per test process.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace CvTest {

class TestCertificates
{
public:
    static const TestCertificates& instance()
    {
        static const TestCertificates certificates;
        return certificates;
    }

    bool isValid() const { return _valid; }
    // The authority's certificate as PEM file.
    QString caFile() const { return _dir.filePath("ca.pem"); }
    QSslCertificate server() const { return certificate("server.pem"); }
    QSslKey serverKey() const { return key("server.key"); }
    QSslCertificate stranger() const { return certificate("stranger.pem"); }
    QSslKey strangerKey() const { return key("stranger.key"); }
    const QString& error() const { return _error; }

private:
    TestCertificates()
    {
        const QString ext = _dir.filePath("ext.cnf");
        QFile f(ext);
        f.open(QIODevice::WriteOnly);
        // Clients compare the address they connect to with subjectAltName, so the IP entry is what
        // makes the certificate match 127.0.0.1.
        f.write("basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
        f.close();
        // With -nodes the keys are written without a passphrase, so key() can load them
        // unattended. The key type has to match the QSsl::Ec given there.
        const QStringList ec { "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes" };
        // The order matters: signing server.csr needs ca.pem and ca.key from the first command.
        // The && chain stops at the first failure, so error() holds the output of that one
        // command.
        _valid = openssl(QStringList { "req", "-x509" } + ec
                         + QStringList { "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Cantovia Test CA" })
            && openssl(QStringList { "req" } + ec
                       + QStringList { "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1" })
            && openssl({ "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                         "-out", "server.pem", "-days", "2", "-extfile", ext })
            && openssl(QStringList { "req", "-x509" } + ec
                       + QStringList { "-keyout", "stranger.key", "-out", "stranger.pem", "-days", "2", "-subj",
                                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1" })
            && !server().isNull() && !serverKey().isNull() && !stranger().isNull();
    }
    bool openssl(const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(_dir.path());
        p.start("openssl", args);
        // waitForFinished() is also false when the program could not be started.
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            _error += QString::fromLocal8Bit(p.readAllStandardError());
            return false;
        }
        return true;
    }
    QSslCertificate certificate(const QString& name) const
    {
        // A file that is missing or holds no certificate gives an empty list; the null certificate
        // returned then is what the constructor tests for.
        const QList<QSslCertificate> list = QSslCertificate::fromPath(_dir.filePath(name));
        return list.isEmpty() ? QSslCertificate() : list.first();
    }
    QSslKey key(const QString& name) const
    {
        QFile f(_dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        return QSslKey(f.readAll(), QSsl::Ec);
    }

    // Deletes the folder when the static instance is destroyed at exit, so the path from caFile()
    // holds for the whole run.
    QTemporaryDir _dir;
    bool _valid = false;
    QString _error;
};

}  // namespace CvTest

#endif
