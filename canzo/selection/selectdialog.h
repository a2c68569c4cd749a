#ifndef CV_SELECTDIALOG_H
#define CV_SELECTDIALOG_H

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace Cv {

class Element;
class SelectOptions;
struct ElementPattern;

// Asks which elements like the given one to select.
class SelectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectDialog(const Element* e, QWidget* parent = nullptr);

    // Writes the ticked criteria into the pattern.
    void setPattern(ElementPattern* p) const;
    const SelectOptions* options() const { return _options; }

protected:
    void hideEvent(QHideEvent* e) override;

private:
    const Element* _e;
    QLineEdit* _type;
    QLineEdit* _subtype;
    QCheckBox* _sameSubtype;
    QCheckBox* _sameStaff;
    QCheckBox* _sameVoice;
    QCheckBox* _sameSystem;
    QCheckBox* _sameDuration;
    QCheckBox* _sameBeat;
    QCheckBox* _sameMeasure;
    SelectOptions* _options;
};

}  // namespace Cv

#endif
