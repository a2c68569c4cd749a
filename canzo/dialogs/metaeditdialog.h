#ifndef CV_METAEDITDIALOG_H
#define CV_METAEDITDIALOG_H

#include <QDialog>
#include <QPair>

#include "metaeditdialogform.h"

class QAbstractButton;
class QLineEdit;

namespace Cv {

class Score;

// The score properties: the metadata tags of one score (a part score edits
// its own), where its file lives, and the program and format that saved it.
// The tags reach the score only on OK or Save, as one undoable change.
class MetaEditDialog : public QDialog, public MetaEditDialogForm
{
    Q_OBJECT

public:
    MetaEditDialog(Score* score, QWidget* parent = nullptr);

    // One tag row; its name and value edits.
    QPair<QLineEdit*, QLineEdit*> addTag(const QString& name, const QString& value, bool builtin);
    bool isBuiltinTag(const QString& name) const;
    void setDirty(bool dirty);
    bool dirty() const { return _dirty; }
    // Writes the rows into the score; false when a row was refused.
    bool save();

    // The folder the reveal button opens: the score's file, else the file it
    // was read from; empty when neither exists.
    QString revealedPath() const;

public slots:
    void accept() override;
    void newClicked();
    void buttonBoxClicked(QAbstractButton* button);
    void openFileLocation();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Score* _score;
    bool _dirty = false;
};

}  // namespace Cv

#endif
