#ifndef CV_TRANSPOSEDIALOG_H
#define CV_TRANSPOSEDIALOG_H

#include <QDialog>

#include "edit/transpose.h"
#include "transposedialogbaseform.h"

namespace Cv {

// Asks how to transpose: chromatically to a key (at concert pitch) or by an
// interval, or diatonically by scale steps, each with its own directions.
// The caller reads the lists and check boxes of the form.
class TransposeDialog : public QDialog, public TransposeDialogBaseForm
{
    Q_OBJECT

public:
    explicit TransposeDialog(QWidget* parent = nullptr);

    // Only ranges go to a key or take chord symbols.
    void enableTransposeToKey(bool val);
    void enableTransposeChordNames(bool val);

    TransposeMode mode() const;
    TransposeDirection direction() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // Each box of a pair is checked when its partner is not.
    void transposeByKeyToggled(bool val);
    void transposeByIntervalToggled(bool val);
    void chromaticBoxToggled(bool val);
    void diatonicBoxToggled(bool val);
};

}  // namespace Cv

#endif
