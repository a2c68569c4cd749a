#ifndef CV_TEST_MODALGUARD_H
#define CV_TEST_MODALGUARD_H

// Fails the running test when a dialog waits in its exec() for an answer
// nobody gives: no ModalScript lives, and the same dialog is still there a
// few seconds later. The failure names the dialog and its texts; the dialog
// is then rejected, as Escape does, so that the test goes on to its end
// instead of waiting for ever. Dialogs a test shows without exec(), or
// answers itself within the grace (a timer that clicks), are left alone.

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <cstdint>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "modalscript.h"

namespace CvTest {

class ModalGuard : public QObject
{
public:
    explicit ModalGuard(int graceMs = 3000) : _graceMs(graceMs)
    {
        connect(&_timer, &QTimer::timeout, this, [this]() { poll(); });
        _timer.start(100);
    }

    // The class, title and texts of a modal widget, for a message.
    static QString describe(QWidget* w)
    {
        QStringList parts { QString("%1 \"%2\"").arg(w->metaObject()->className(), w->windowTitle()) };
        if (auto box = qobject_cast<QMessageBox*>(w)) {
            for (const QString& t : { box->text(), box->informativeText(), box->detailedText() }) {
                if (!t.isEmpty()) {
                    parts << t;
                }
            }
        } else {
            for (QLabel* l : w->findChildren<QLabel*>()) {
                if (l->isVisible() && !l->text().isEmpty()) {
                    parts << l->text();
                }
            }
        }
        return parts.join(": ");
    }

    // Whether a QDialog::exec() runs on this thread, below the caller.
    static bool inDialogExec()
    {
        static const std::pair<std::uintptr_t, std::uintptr_t> exec = []() {
            void* start = dlsym(RTLD_DEFAULT, "_ZN7QDialog4execEv");
            Dl_info info;
            ElfW(Sym)* symbol = nullptr;
            if (!start || !dladdr1(start, &info, reinterpret_cast<void**>(&symbol), RTLD_DL_SYMENT) || !symbol) {
                return std::pair<std::uintptr_t, std::uintptr_t>(0, 0);
            }
            return std::pair<std::uintptr_t, std::uintptr_t>(std::uintptr_t(start),
                                                             std::uintptr_t(start) + symbol->st_size);
        }();
        void* frames[512];
        const int n = backtrace(frames, 512);
        for (int i = 0; i < n; ++i) {
            const std::uintptr_t a = std::uintptr_t(frames[i]);
            if (a > exec.first && a <= exec.second) {
                return true;
            }
        }
        return false;
    }

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (ModalScript::alive() > 0 || !w || !w->isVisible() || !inDialogExec()) {
            _seen = nullptr;
            return;
        }
        if (w != _seen) {
            _seen = w;
            _since.start();
            return;
        }
        if (_since.elapsed() < _graceMs) {
            return;
        }
        _seen = nullptr;
        ADD_FAILURE() << "a modal dialog waited " << _since.elapsed() << " ms for an answer nobody gives: "
                      << qPrintable(describe(w));
        if (auto d = qobject_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }

    const int _graceMs;
    QTimer _timer;
    QPointer<QWidget> _seen;
    QElapsedTimer _since;
};

}  // namespace CvTest

#endif
