#ifndef CV_ACTIONEVENTOBSERVER_H
#define CV_ACTIONEVENTOBSERVER_H

#include <QObject>
#include <QPair>
#include <QString>

#include "itelemetryservice.h"
#include "scorestate.h"
#include "serviceinjector.h"

namespace Cv {

// An application-wide event filter that keeps the window's state; it
// consumes no event and reports nothing.
class ActionEventObserver : public QObject, public ServiceInjector<ITelemetryService>
{
    Q_OBJECT

public:
    explicit ActionEventObserver(QObject* parent = nullptr);
    // The process-wide observer, made on first use.
    static ActionEventObserver* instance();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The category and the action name of a menu's active action or of a
    // tool button's default action; two empty strings otherwise.
    QPair<QString, QString> extractActionData(QObject* watched);
    ScoreState scoreState() const { return _scoreState; }

public slots:
    void setScoreState(Cv::ScoreState state);

private:
    ScoreState _scoreState = ScoreState(0);
};

}  // namespace Cv

#endif
