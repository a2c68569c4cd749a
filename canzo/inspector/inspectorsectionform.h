#ifndef CV_INSPECTORSECTIONFORM_H
#define CV_INSPECTORSECTIONFORM_H

class QFrame;
class QGridLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Cv {

class ResetButton;

// The frame of one foldable inspector section as the forms build it: a
// separator line, the bold title button and the body with its grid.
struct InspectorSectionForm {
    void setupSection(QWidget* form, const char* objectName);
    // A reset button of the body, named.
    ResetButton* reset(const char* name) const;

    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame = nullptr;
    QToolButton* title = nullptr;
    QWidget* panel = nullptr;
    QGridLayout* gridLayout = nullptr;
};

}  // namespace Cv

#endif
