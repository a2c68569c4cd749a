#ifndef CV_TEST_STDOUTCAPTURE_H
#define CV_TEST_STDOUTCAPTURE_H

// What this process writes to standard output while it lives: the file
// descriptor goes to a temporary file and comes back at the end.

#include <cstdio>
#include <unistd.h>

#include <QFile>
#include <QTemporaryFile>

namespace CvTest {

class StdoutCapture
{
public:
    StdoutCapture()
    {
        _file.open();
        fflush(stdout);
        _saved = dup(STDOUT_FILENO);
        dup2(_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Ends the capture; what was written.
    QString text()
    {
        restore();
        QFile f(_file.fileName());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

private:
    void restore()
    {
        if (_saved < 0) {
            return;
        }
        fflush(stdout);
        dup2(_saved, STDOUT_FILENO);
        close(_saved);
        _saved = -1;
    }

    QTemporaryFile _file;
    int _saved = -1;
};

}  // namespace CvTest

#endif
