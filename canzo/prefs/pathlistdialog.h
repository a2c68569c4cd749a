#ifndef CV_PATHLISTDIALOG_H
#define CV_PATHLISTDIALOG_H

#include <QDialog>

#include "pathlistdialogform.h"

namespace Cv {

// Edits a ";"-separated list of folders, one row per folder.
class PathListDialog : public QDialog, public PathListDialogForm
{
    Q_OBJECT

public:
    explicit PathListDialog(QWidget* parent = nullptr);

    // Appends the parts of path, empty ones included.
    void setPath(const QString& path);
    // The rows joined by ";".
    QString path() const;

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void addClicked();
    void removeClicked();
};

}  // namespace Cv

#endif
