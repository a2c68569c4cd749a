#ifndef CV_INSPECTORSTAFFTEXT_H
#define CV_INSPECTORSTAFFTEXT_H

#include "inspector/inspectortextbase.h"
#include "inspectorstafftextform.h"

namespace Cv {

// The panel of staff and system texts and rehearsal marks: text style,
// placement and, for staff and system texts, the properties dialog of the
// first selected text. Titled after the element when all selected are of
// one type.
class InspectorStaffText : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorStaffText(QWidget* parent) : InspectorStaffText(parent, nullptr) {}

    void setElement() override;

    const InspectorStaffTextForm& form() const { return s; }

public slots:
    void propertiesClicked();

protected:
    // styles: the list the style box offers from the start, when not the
    // primary text styles (a derived panel's own list is not yet reachable
    // through the virtual call while this constructor runs)
    InspectorStaffText(QWidget* parent, const std::vector<Tid>* styles);
    const std::vector<Tid>& allowedTextStyles() override;

    InspectorStaffTextForm s;

private:
    const std::vector<Tid>* _styles = nullptr;
};

}  // namespace Cv

#endif
