#ifndef CV_NEWWIZARDKEYSIGPAGE_H
#define CV_NEWWIZARDKEYSIGPAGE_H

#include <QWizardPage>

#include "signatures/keysigevent.h"

namespace Cv {

class PaletteListView;

// The new-score wizard's choice of a key signature from the palette's.
class NewWizardKeysigPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit NewWizardKeysigPage(QWidget* parent = nullptr);

    bool isComplete() const override { return true; }
    // The key of the chosen cell.
    KeySigEvent keysig() const;
    PaletteListView* paletteView() const { return _view; }

private:
    PaletteListView* _view;
};

}  // namespace Cv

#endif
