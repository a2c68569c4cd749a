#ifndef CV_SELECTDIALOG_H
#define CV_SELECTDIALOG_H

#include <QDialog>

class QCheckBox;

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

    // The elements of the chosen kind.
    void setPattern(ElementPattern* p) const;
    const SelectOptions* options() const { return _options; }

private:
    const Element* _e;
    QCheckBox* _sameSubtype;
    QCheckBox* _sameStaff;
    SelectOptions* _options;
};

}  // namespace Cv

#endif
