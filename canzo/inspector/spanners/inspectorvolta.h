#ifndef CV_INSPECTORVOLTA_H
#define CV_INSPECTORVOLTA_H

#include "inspectortextlinebase.h"
#include "inspector/inspectorsectionform.h"

class QLabel;
class QLineEdit;

namespace Cv {

// The panel of volta segments: the text line sections and the volta's
// endings as a list of numbers.
class InspectorVolta : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorVolta(QWidget* parent);

    QLineEdit* repeatList() const { return voltaRepeatList; }
    const InspectorSectionForm& ownForm() const { return v; }

private:
    InspectorSectionForm v;
    QLabel* voltaRepeatListLabel = nullptr;
    QLineEdit* voltaRepeatList = nullptr;
};

}  // namespace Cv

#endif
