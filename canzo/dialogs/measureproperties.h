#ifndef CV_MEASUREPROPERTIES_H
#define CV_MEASUREPROPERTIES_H

#include <QDialog>

#include "core/fraction.h"
#include "measurepropertiesbaseform.h"

class QAbstractButton;
class QHideEvent;

namespace Cv {

class Measure;

// The measures the dialog steps to: multimeasure rests are passed over.
Measure* getNextMeasure(Measure* m);
Measure* getPrevMeasure(Measure* m);

// Shows and edits one measure: its actual length, the staves' visible and
// stemless flags, numbering, play count and stretch. The user steps from
// measure to measure; Apply and OK write into the shown one. The opener
// holds the command open, so all that is applied is one undo step.
class MeasureProperties : public QDialog, public MeasurePropertiesBaseForm
{
    Q_OBJECT

public:
    explicit MeasureProperties(Measure* m, QWidget* parent = nullptr);
    Measure* measure() const { return _measure; }

    bool visible(int staffIdx) const;
    bool stemless(int staffIdx) const;
    // The actual length the controls show.
    Fraction len() const;
    bool isIrregular() const;
    int repeatCount() const;

public slots:
    void gotoNextMeasure();
    void gotoPreviousMeasure();

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void bboxClicked(QAbstractButton* button);

private:
    void setMeasure(Measure* m);
    void apply();
    void updateNavigation();

    Measure* _measure = nullptr;
};

}  // namespace Cv

#endif
