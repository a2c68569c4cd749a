#ifndef CV_REALIZEHARMONYDIALOG_H
#define CV_REALIZEHARMONYDIALOG_H

#include <QDialog>
#include <QList>

#include "realizeharmonydialogbaseform.h"

namespace Cv {

class Harmony;

// Shows the chord symbols about to be realized as notes, with the notes of
// each, and asks whether a voicing, duration and interpretation of its own
// override theirs. It changes nothing: its caller reads the controls.
class RealizeHarmonyDialog : public QDialog, public RealizeHarmonyDialogBaseForm
{
    Q_OBJECT

public:
    explicit RealizeHarmonyDialog(QWidget* parent = nullptr);

    void setChordList(const QList<Harmony*>& list);

private slots:
    void toggleChordTable();
};

}  // namespace Cv

#endif
