#ifndef CV_SCOREMIGRATIONDIALOG_H
#define CV_SCOREMIGRATIONDIALOG_H

#include <QDialog>

class QQmlEngine;

namespace Cv {

class Score;

// Offers to bring a score of an older version up to date; not modal, and
// deleted when closed.
class ScoreMigrationDialog : public QDialog
{
    Q_OBJECT

public:
    ScoreMigrationDialog(QQmlEngine* engine, Score* score, QWidget* parent = nullptr);

    QQmlEngine* engine() const { return _engine; }
    Score* score() const { return _score; }

private:
    QQmlEngine* _engine;
    Score* _score;
};

}  // namespace Cv

#endif
