#ifndef CV_TEST_ADDRESSSPACELIMIT_H
#define CV_TEST_ADDRESSSPACELIMIT_H

#include <sys/resource.h>

#include <QFile>
#include <QtGlobal>

namespace CvTest {

// Keeps the process under an address-space limit of about 1 GiB while it lives.
class AddressSpaceLimit
{
public:
    AddressSpaceLimit()
    {
#if !defined(__SANITIZE_ADDRESS__)
        getrlimit(RLIMIT_AS, &_old);
        rlimit l = _old;
        const rlim_t gib = rlim_t(1) << 30;
        // a test program maps much already: 1 GiB beyond what it holds at most
        l.rlim_cur = qMax(gib, rlim_t(vmSize()) + gib / 2);
        _set = setrlimit(RLIMIT_AS, &l) == 0;
#endif
    }
    ~AddressSpaceLimit()
    {
        if (_set) {
            setrlimit(RLIMIT_AS, &_old);
        }
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    static qint64 vmSize()
    {
        QFile f("/proc/self/status");
        if (!f.open(QIODevice::ReadOnly)) {
            return 0;
        }
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("VmSize:")) {
                return line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
            }
        }
        return 0;
    }
    rlimit _old {};
    bool _set = false;
};

}  // namespace CvTest

#endif
