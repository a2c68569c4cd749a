#ifndef CV_PAGESETTINGS_H
#define CV_PAGESETTINGS_H

#include "controls/abstractdialog.h"
#include "pagesettingsbaseform.h"

class QAbstractButton;

namespace Cv {

class MasterScore;
class Navigator;
class NScrollArea;
class Score;

// The page format of a score: size, orientation, margins, staff space and
// first page number, tried out on a private laid-out copy of the score (the
// preview) and written to the score only on OK, Apply or "Apply to all
// Parts", one undo step each. Page lengths are stored in inches; the fields
// show millimetres or inches.
class PageSettings : public AbstractDialog, public PageSettingsBaseForm
{
    Q_OBJECT

public:
    explicit PageSettings(QWidget* parent = nullptr);
    ~PageSettings() override;

    void setScore(Score* s);
    Score* score() const { return _score; }
    MasterScore* preview() const { return _preview; }
    bool changed() const { return _changed; }

protected:
    void hideEvent(QHideEvent* event) override;
    void retranslate() override;

private slots:
    void mmClicked();
    void inchClicked();
    void orientationClicked();
    void twosidedToggled(bool);
    void pageFormatSelected(int);
    void pageWidthChanged(double);
    void pageHeightChanged(double);
    void otmChanged(double);
    void obmChanged(double);
    void olmChanged(double);
    void ormChanged(double);
    void etmChanged(double);
    void ebmChanged(double);
    void elmChanged(double);
    void ermChanged(double);
    void spatiumChanged(double);
    void pageOffsetChanged(int);
    void on_resetPageStyleButton_clicked();
    void applyToAllParts();
    void buttonBoxClicked(QAbstractButton*);

private:
    void updateValues();
    void updatePreview();
    void apply();
    void applyToScore(Score* s);
    void blockSignals(bool block);
    void setMarginsMax(double max);
    // Millimetres or inches per inch stored.
    double unit() const;
    // The printable width from the margin fields: width (inches) - odd left - odd right;
    // the width field's by default.
    void setPrintableWidth(double width);
    void setPrintableWidth();
    void setQuietly(QDoubleSpinBox* field, double value);

    Score* _score = nullptr;
    MasterScore* _preview = nullptr;
    NScrollArea* _previewArea = nullptr;
    Navigator* _navigator = nullptr;
    bool _mm = true;
    bool _changed = false;
};

}  // namespace Cv

#endif
