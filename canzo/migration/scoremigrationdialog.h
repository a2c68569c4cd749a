#ifndef CV_SCOREMIGRATIONDIALOG_H
#define CV_SCOREMIGRATIONDIALOG_H

#include <QQuickView>

class QQmlEngine;

namespace Cv {

class Score;
class ScoreMigrationDialogModel;

// The application-modal window that offers a score of an older format the
// new fonts and automatic placement.
class ScoreMigrationDialog : public QQuickView
{
    Q_OBJECT

public:
    ScoreMigrationDialog(QQmlEngine* engine, Score* score);
    ~ScoreMigrationDialog() override;

    ScoreMigrationDialogModel* model() const { return _model; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    ScoreMigrationDialogModel* _model;
};

}  // namespace Cv

#endif
