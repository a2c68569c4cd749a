#ifndef CV_TIMESIGEDITOR_H
#define CV_TIMESIGEDITOR_H

#include <QStringList>
#include <QWidget>

class QComboBox;

namespace Cv {

// A numerator and a denominator to choose, and an OK button.
class TimeSigEditor : public QWidget
{
    Q_OBJECT

public:
    // The values: "__TimeSig__", "__Numerator__", the current numerator index,
    // the numerators, "__Denominator__", the current denominator index, the denominators.
    TimeSigEditor(const QStringList& values, QWidget* parent = nullptr);

    // The numerator index and the denominator index.
    QStringList data() const;
    QComboBox* numeratorBox() const { return _numerator; }
    QComboBox* denominatorBox() const { return _denominator; }

signals:
    void okClicked();

private:
    QComboBox* _numerator;
    QComboBox* _denominator;
};

}  // namespace Cv

#endif
