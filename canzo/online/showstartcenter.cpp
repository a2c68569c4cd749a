// The main window's start center: made on first showing, a child of the
// window for the rest of the run.

#include <QAction>

#include "cantovia.h"
#include "shortcut.h"
#include "startcenter.h"
#include "startup/tourhandler.h"

namespace Cv {

void Cantovia::showStartcenter(bool show)
{
    QAction* action = getAction("startcenter");
    if (show) {
        if (!_startcenter) {
            _startcenter = new Startcenter(this);
            if (action) {
                _startcenter->addAction(action);
                connect(_startcenter, &Startcenter::closed, action, &QAction::setChecked);
            }
            _startcenter->readSettings();
            connect(_startcenter, &Startcenter::closed, _tourHandler, &TourHandler::showWelcomeTour,
                    Qt::QueuedConnection);
        }
        _startcenter->setVisible(true);
    } else if (_startcenter) {
        _startcenter->close();
    }
}

}  // namespace Cv
