#ifndef CV_TEST_WRITELIMIT_H
#define CV_TEST_WRITELIMIT_H

#include <csignal>
#include <sys/resource.h>

namespace CvTest {

// While it lives, no file of this process may grow past the limit: writes
// beyond it fail (the signal that would end the process is ignored).
class WriteLimit
{
public:
    explicit WriteLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = _saved;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~WriteLimit()
    {
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _handler);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    rlimit _saved {};
    void (*_handler)(int) = nullptr;
};

}  // namespace CvTest

#endif
