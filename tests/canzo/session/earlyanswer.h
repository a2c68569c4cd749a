#pragma once

#include <QPointer>
#include <QThread>
#include <QWindow>

namespace CvTest {

// When a question shown before the window may be clicked: once its own
// loop runs and its window is on the screen (a click before that is lost,
// or closes a box whose loop then waits for ever), on the second poll that
// finds it so, and again every ten polls while it stays up.
class EarlyAnswer
{
public:
    bool due(QObject* question, QWindow* window)
    {
        if (!question || !window || !window->isVisible() || !window->isExposed()
            || QThread::currentThread()->loopLevel() < 1) {
            return false;
        }
        if (question != _last) {
            _last = question;
            _polls = 0;
        }
        return ++_polls % 10 == 2;
    }
    // true the first time a question is clicked
    bool first(QObject* question)
    {
        if (question == _answered) {
            return false;
        }
        _answered = question;
        return true;
    }

private:
    QPointer<QObject> _last;
    QPointer<QObject> _answered;
    int _polls = 0;
};

}  // namespace CvTest
