#ifndef CV_ASYNCWAIT_H
#define CV_ASYNCWAIT_H

#include <QEventLoop>
#include <QString>

namespace Cv {

// The nested event loop of a call that waits for an answer signal. An answer
// that comes before the wait starts ends it at once.
class AsyncWait : public QEventLoop
{
    Q_OBJECT

public:
    explicit AsyncWait(QObject* parent = nullptr) : QEventLoop(parent) {}

    // Forgets the earlier answer; call before starting the operation.
    void reset()
    {
        _answered = false;
        _result = 0;
    }
    // 0 after success, 1 after failure.
    int wait() { return _answered ? _result : exec(); }
    const QString& errorMsg() const { return _errorMsg; }

public slots:
    void success()
    {
        _errorMsg.clear();
        answer(0);
    }
    void failure(QString message)
    {
        _errorMsg = message;
        answer(1);
    }

private:
    void answer(int result)
    {
        _answered = true;
        _result = result;
        exit(result);
    }

    QString _errorMsg;
    bool _answered = false;
    int _result = 0;
};

}  // namespace Cv

#endif
