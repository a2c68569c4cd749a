#ifndef CV_INSTRUMENTSDIALOG_H
#define CV_INSTRUMENTSDIALOG_H

#include <QDialog>

class QListWidget;

namespace Cv {

class Score;

// The parts of a score, for choosing its instruments.
class InstrumentsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InstrumentsDialog(QWidget* parent = nullptr);

    // Lists the score's parts; none without a score.
    void genPartList(Score* score);
    // Stores the dialog's geometry.
    void writeSettings();

private:
    QListWidget* _partList;
};

}  // namespace Cv

#endif
