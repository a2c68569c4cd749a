#ifndef CV_BREAKSDIALOG_H
#define CV_BREAKSDIALOG_H

#include <QDialog>

#include "breaksdialogform.h"

namespace Cv {

// Asks how system breaks are to be added to or removed from the selection:
// every n measures, at the end of each system, or removed. The caller reads
// the choice after OK.
class BreaksDialog : public QDialog, public BreaksDialogForm
{
    Q_OBJECT

public:
    explicit BreaksDialog(QWidget* parent = nullptr);

    void accept() override;

    // Measures per system; 0 unless that option was chosen.
    int interval() const { return _interval; }
    bool lock() const { return _lock; }
    bool remove() const { return _remove; }

private:
    int _interval = 4;
    bool _lock = false;
    bool _remove = false;
};

}  // namespace Cv

#endif
