#ifndef CV_INSPECTORBASE_H
#define CV_INSPECTORBASE_H

#include <functional>
#include <vector>

#include <QVariant>
#include <QWidget>

#include "inspectoritem.h"
#include "inspectorpanel.h"

class QComboBox;
class QVBoxLayout;

namespace Cv {

class Element;
class Inspector;
class InspectorScrollPreventer;
class InspectorUndoKeys;

// The base of every inspector panel. A panel lists its rows (property,
// value widget, reset button) and its foldable sections; the base wires
// them, loads every row from the first selected element and turns each
// edit, reset and "Set as style" into one undoable command over the whole
// selection. Values are converted between the units the elements hold and
// the units the widgets show in inspectorvalues.cpp.
class InspectorBase : public QWidget
{
    Q_OBJECT

public:
    // The parent is the dock.
    explicit InspectorBase(QWidget* parent);

    // The widget's value in the property's units.
    QVariant getValue(const InspectorItem& ii) const;
    // The element whose property the row shows: the first selected element,
    // parentLevel parents up, then its delegate for the property.
    Element* effectiveElement(const InspectorItem& ii) const;
    bool isDefault(const InspectorItem& ii) const;
    bool compareValues(const InspectorItem& ii, const QVariant& a, const QVariant& b) const;
    // Colours a row whose value differs across the selection or follows the
    // style, and enables its reset button when resetting would change something.
    void checkDifferentValues(const InspectorItem& ii);
    void setupLineStyle(QComboBox* cb);

    const std::vector<InspectorItem>& items() const { return itemList; }
    const std::vector<InspectorPanel>& panels() const { return panelList; }
    // Whether a panel is applying a change, a reset or "Set as style".
    static bool changeRunning() { return _changing; }

public slots:
    virtual void valueChanged(int idx, bool reset);
    virtual void valueChanged(int idx);
    // Shows a property value in the row's widget; signals are not blocked.
    virtual void setValue(const InspectorItem& ii, QVariant v);
    // Loads every row from the selection.
    virtual void setElement();
    // Adjusts widgets after loading and after each change.
    virtual void postInit() {}
    void resetToStyle();
    void resetClicked(int idx);
    void setStyleClicked(int idx);

signals:
    // A change replaced the element the dock shows.
    void elementChanged();

protected:
    // A new section widget, placed after the ones before.
    QWidget* addWidget();
    // Makes the element the only selection of its score and has the dock
    // show its panel from the event loop; no undo step.
    void selectOnly(Element* target);
    // Appends rows and sections and wires all of them; called once.
    void mapSignals(const std::vector<InspectorItem>& il = {}, const std::vector<InspectorPanel>& pl = {});
    // Runs an edit the panel makes outside its rows (a dialog, a canvas) as
    // a row's change runs: an update asked for meanwhile waits until it ends.
    void runOutsideRows(const std::function<void()>& edit);

    InspectorScrollPreventer* scrollPreventer = nullptr;
    InspectorUndoKeys* undoKeys = nullptr;
    std::vector<InspectorItem> itemList;
    std::vector<InspectorPanel> panelList;
    QVBoxLayout* _layout = nullptr;
    Inspector* inspector = nullptr;

private:
    // The element that carries the row's property for a selected element.
    static Element* rowElement(Element* e, const InspectorItem& ii);
    double spatium() const;
    void setRowStyleSheet(const InspectorItem& ii, bool highlight) const;
    void startTour(const QString& name) const;
    // Ends a change: the dock runs an update asked for meanwhile.
    void endChange();

    static bool _changing;
};

// Fills a placement combo box: "Above" (0) and "Below" (1).
void populatePlacement(QComboBox* cb);

}  // namespace Cv

#endif
