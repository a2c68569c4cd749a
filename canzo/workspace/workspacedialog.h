#ifndef CV_WORKSPACEDIALOG_H
#define CV_WORKSPACEDIALOG_H

#include <QDialog>

#include "workspacedialogform.h"

class QEvent;
class QHideEvent;

namespace Cv {

// Creates a workspace from the current window, or edits the current one:
// its name and the components it keeps in its own file.
class WorkspaceDialog : public QDialog, public WorkspaceDialogForm
{
    Q_OBJECT

public:
    explicit WorkspaceDialog(QWidget* parent = nullptr);
    // Fills the dialog for the mode and shows it without blocking.
    void display();
    bool editMode = false;

public slots:
    void accepted();

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

}  // namespace Cv

#endif
