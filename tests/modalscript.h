#ifndef CV_TEST_MODALSCRIPT_H
#define CV_TEST_MODALSCRIPT_H

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace CvTest {

// Handles the modal widgets that show up, one step each, in order; a modal
// widget beyond the steps is rejected and counted.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(std::vector<Step> steps = {}) : _steps(std::move(steps))
    {
        ++alive();
        connect(&_timer, &QTimer::timeout, this, [this]() { poll(); });
        _timer.start(5);
    }
    ~ModalScript() override { --alive(); }
    // How many scripts answer modal widgets now: while one does, the test
    // expects them.
    static int& alive()
    {
        static int count = 0;
        return count;
    }
    int answered() const { return _next; }
    int unexpected() const { return _unexpected; }
    // The class and title of each modal widget beyond the steps.
    const QStringList& unexpectedNames() const { return _unexpectedNames; }
    // Modal widgets for which ignore is true are left alone.
    void setIgnored(std::function<bool(QWidget*)> ignore) { _ignore = std::move(ignore); }

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || _pending || _answering.contains(w) || (_ignore && _ignore(w))) {
            _seen = nullptr;
            return;
        }
        // a dialog whose box was just answered is still on top until its
        // own loop goes on: act on a widget only when the next poll finds
        // it again
        if (w != _seen) {
            _seen = w;
            _seenFor.start();
            return;
        }
        // as a user, answer once the window manager made it the active
        // window: keys sent before go to the window that was active
        if (QApplication::activeWindow() != w->window() && _seenFor.elapsed() < 3000) {
            // offscreen, no window manager activates the dialog that is
            // left on top when the one over it closes, and a window that
            // has the focus again may stay without an active widget: do
            // what the window manager's activation does
            if (QGuiApplication::platformName() == "offscreen") {
                if (QGuiApplication::focusWindow() == w->window()->windowHandle()) {
                    QApplication::setActiveWindow(w->window());
                } else {
                    w->window()->activateWindow();
                }
            }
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
                    // a step that waits lets this timer run: the dialog it
                    // is still answering is not the next one to answer,
                    // though a box it opens is
                    QWidget* const answered = target.data();
                    _answering.append(answered);
                    _steps[_next++](answered);
                    _answering.removeAll(answered);
                }
            });
        } else {
            ++_unexpected;
            _unexpectedNames << QString("%1 \"%2\"").arg(w->metaObject()->className(), w->windowTitle());
            if (auto d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        }
    }

    std::vector<Step> _steps;
    size_t _next = 0;
    bool _pending = false;
    QList<QWidget*> _answering;
    QPointer<QWidget> _seen;
    QElapsedTimer _seenFor;
    int _unexpected = 0;
    QStringList _unexpectedNames;
    QTimer _timer;
    std::function<bool(QWidget*)> _ignore;
};

// What a message box showed.
struct BoxSeen {
    QString title;
    QString text;
    QString informativeText;
    QString detailedText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A step that records the message box and presses one of its buttons.
inline ModalScript::Step pressButton(QMessageBox::StandardButton button, BoxSeen* seen = nullptr)
{
    return [button, seen](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << qPrintable(w->metaObject()->className());
        if (seen) {
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->informativeText = box->informativeText();
            seen->detailedText = box->detailedText();
            seen->icon = box->icon();
            seen->buttons = box->standardButtons();
            seen->defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        }
        QAbstractButton* b = box->button(button);
        ASSERT_NE(b, nullptr);
        b->click();
    };
}

// The same for a box whose buttons have texts of their own.
inline ModalScript::Step pressButtonText(const QString& text, BoxSeen* seen = nullptr)
{
    return [text, seen](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << qPrintable(w->metaObject()->className());
        if (seen) {
            seen->title = box->windowTitle();
            seen->text = box->text();
        }
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == text) {
                b->click();
                return;
            }
        }
        FAIL() << "no button " << qPrintable(text);
    };
}

}  // namespace CvTest

#endif
