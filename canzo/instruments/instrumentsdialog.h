#ifndef CV_INSTRUMENTSDIALOG_H
#define CV_INSTRUMENTSDIALOG_H

#include "controls/abstractdialog.h"

class QAbstractButton;
class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace Cv {

class InstrumentsWidget;
class Score;
class ScoreOrder;

// The instruments panel with OK and Cancel, for editing the parts and
// staves of a score.
class InstrumentsDialog : public AbstractDialog
{
    Q_OBJECT

public:
    explicit InstrumentsDialog(QWidget* parent = nullptr);

    void init();
    void genPartList(Score* score);
    void setScoreOrder(ScoreOrder* order);
    ScoreOrder* getScoreOrder() const;
    void setBracketsAndBarlines(Score* score);
    QTreeWidget* partiturList() const;
    void buildInstrumentsList();
    InstrumentsWidget* instrumentsWidget() const { return _widget; }

    // Writes the instrument groups and their templates to the file: a
    // temporary file renamed into place, so a failed write keeps the old
    // one. Failures are shown; false then.
    bool saveInstrumentList(const QString& path);
    // Reads an instrument list and refills the template tree.
    bool loadInstrumentList(const QString& path);

    void accept() override;
    void writeSettings();
    void readSettings();

private slots:
    void buttonBoxClicked(QAbstractButton* button);
    void on_saveButton_clicked();
    void on_loadButton_clicked();

protected:
    void retranslate() override;

private:
    QVBoxLayout* _layout;
    InstrumentsWidget* _widget;
    QHBoxLayout* _buttonRow;
    QPushButton* _loadButton;
    QPushButton* _saveButton;
    QDialogButtonBox* _buttonBox;
};

}  // namespace Cv

#endif
