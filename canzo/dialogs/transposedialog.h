#ifndef CV_TRANSPOSEDIALOG_H
#define CV_TRANSPOSEDIALOG_H

#include <QDialog>

#include "transpose.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace Cv {

// Asks how to transpose: to a key or by an interval (chromatically), or
// by scale steps (diatonically), and in which direction.
class TransposeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TransposeDialog(QWidget* parent = nullptr);

    // Only ranges can transpose keys, go to a key or take chord symbols.
    void enableTransposeKeys(bool val);
    void enableTransposeToKey(bool val);
    void enableTransposeChordNames(bool val);

    TransposeMode mode() const;
    TransposeDirection direction() const;
    // The key list's index: the key + 7.
    int keyIndex() const;
    void setKeyIndex(int index);
    // The chromatic box, else the diatonic one, is checked.
    bool chromatic() const;
    int intervalIndex() const;
    int degreeIndex() const;
    bool transposeKeys() const;
    bool keepDegreeAlterations() const;
    bool transposeChordNames() const;
    bool useDoubleSharpsFlats() const;

private:
    void chromaticToggled(bool on);
    void diatonicToggled(bool on);

    QGroupBox* _chromaticBox;
    QRadioButton* _byKey;
    QRadioButton* _byInterval;
    QComboBox* _keyList;
    QComboBox* _intervalList;
    QCheckBox* _transposeKeys;
    QGroupBox* _diatonicBox;
    QComboBox* _degreeList;
    QCheckBox* _keepDegreeAlterations;
    QRadioButton* _up;
    QRadioButton* _down;
    QRadioButton* _closest;
    QCheckBox* _transposeChordNames;
    QComboBox* _accidentalOptions;
};

}  // namespace Cv

#endif
