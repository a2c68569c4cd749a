#ifndef CV_EDITSTRINGDATA_H
#define CV_EDITSTRINGDATA_H

#include <QDialog>
#include <QList>

#include "instruments/stringdata.h"
#include "editstringdatabaseform.h"

class QTableWidgetItem;

namespace Cv {

// Edits the open strings and the fret count of a fretted instrument. The
// table shows the highest string on top; the caller's list and fret count
// are written back on OK only when something changed, and exec() is then
// accepted. OK without a change rejects.
class EditStringData : public QDialog, public EditStringDataBaseForm
{
    Q_OBJECT

public:
    // strings: the caller's, lowest first.
    EditStringData(QWidget* parent, QList<instrString>* strings, int* frets);

    // "E 2" for 40.
    static QString midiCodeToStr(int pitch);

public slots:
    void accept() override;

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void deleteStringClicked();
    void editStringClicked();
    void listItemClicked(QTableWidgetItem* item);
    void newStringClicked();

private:
    void setRow(int row, const instrString& s);

    int* callerFrets;
    bool modified = false;
    QList<instrString>* callerStrings;
    // one per row, highest string first
    QList<instrString> localStrings;
};

}  // namespace Cv

#endif
