#ifndef CV_TUPLETDIALOG_H
#define CV_TUPLETDIALOG_H

#include <QDialog>

#include "tupletdialogform.h"

class QHideEvent;

namespace Cv {

class Score;
class Tuplet;

// Asks for a tuplet's ratio and how its number and bracket are shown.
class TupletDialog : public QDialog, public TupletDialogForm
{
    Q_OBJECT

public:
    explicit TupletDialog(QWidget* parent = nullptr);
    // Checks the number and bracket buttons the score's style asks for.
    void defaultToStyleSettings(const Score* score);
    // Ratio, number and bracket type into t; a type equal to its style value stays styled.
    void setupTuplet(Tuplet* t) const;

protected:
    void hideEvent(QHideEvent* event) override;
};

}  // namespace Cv

#endif
