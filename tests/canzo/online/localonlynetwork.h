#ifndef CV_TEST_LOCALONLYNETWORK_H
#define CV_TEST_LOCALONLYNETWORK_H

// Keeps the network of a test on this machine: while installed, every
// request's host is recorded and one that is not 127.0.0.1 is sent to a
// proxy port where nothing listens, so it fails here and the test can say so.

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QStringList>

namespace CvTest {

class LocalOnlyNetwork : public QNetworkProxyFactory
{
public:
    // Installs a new hook for the whole process; Qt owns it.
    static LocalOnlyNetwork* install()
    {
        auto hook = new LocalOnlyNetwork;
        QNetworkProxyFactory::setApplicationProxyFactory(hook);
        return hook;
    }
    static void uninstall() { QNetworkProxyFactory::setApplicationProxyFactory(nullptr); }

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        if (host.isEmpty() || host == "127.0.0.1") {
            return { QNetworkProxy::NoProxy };
        }
        QMutexLocker lock(&_mutex);
        _foreign.append(host);
        return { QNetworkProxy(QNetworkProxy::Socks5Proxy, "127.0.0.1", 9) };
    }
    // The hosts other than 127.0.0.1 asked since the installation.
    QStringList foreignHosts()
    {
        QMutexLocker lock(&_mutex);
        return _foreign;
    }

private:
    QMutex _mutex;
    QStringList _foreign;
};

}  // namespace CvTest

#endif
