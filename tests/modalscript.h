#ifndef CV_TEST_MODALSCRIPT_H
#define CV_TEST_MODALSCRIPT_H

#include <functional>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace CvTest {

// Handles the modal widgets that show up, one step each, in order; a modal
// widget beyond the steps is rejected and counted.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(std::vector<Step> steps = {}) : _steps(std::move(steps))
    {
        connect(&_timer, &QTimer::timeout, this, [this]() { poll(); });
        _timer.start(5);
    }
    int answered() const { return _next; }
    int unexpected() const { return _unexpected; }
    // Modal widgets for which ignore is true are left alone.
    void setIgnored(std::function<bool(QWidget*)> ignore) { _ignore = std::move(ignore); }

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || _pending || (_ignore && _ignore(w))) {
            _seen = nullptr;
            return;
        }
        // a dialog whose box was just answered is still on top until its
        // own loop goes on: act on a widget only when the next poll finds
        // it again
        if (w != _seen) {
            _seen = w;
            return;
        }
        _seen = nullptr;
        if (_next < _steps.size()) {
            // outside this timer's slot, so that a box the step opens is
            // answered too
            _pending = true;
            QPointer<QWidget> target(w);
            QTimer::singleShot(0, this, [this, target]() {
                _pending = false;
                if (target) {
                    _steps[_next++](target);
                }
            });
        } else {
            ++_unexpected;
            if (auto d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        }
    }

    std::vector<Step> _steps;
    size_t _next = 0;
    bool _pending = false;
    QPointer<QWidget> _seen;
    int _unexpected = 0;
    QTimer _timer;
    std::function<bool(QWidget*)> _ignore;
};

}  // namespace CvTest

#endif
