#ifndef CV_ABOUTBOXDIALOG_H
#define CV_ABOUTBOXDIALOG_H

#include <QDialog>

namespace Cv {

// The About dialog of the Help menu: the program's version and revision,
// the revision copied with a button.
class AboutBoxDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBoxDialog(QWidget* parent = nullptr);
};

}  // namespace Cv

#endif
