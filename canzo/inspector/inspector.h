#ifndef CV_INSPECTOR_H
#define CV_INSPECTOR_H

#include <QDockWidget>
#include <QList>
#include <QPointer>

#include "model/elementtype.h"

class QScrollArea;
class QTimer;

namespace Cv {

class Element;
class InspectorBase;
class Score;

// The dock that shows and edits the properties of the selection. It keeps
// one panel, chosen by the kind of the selection (inspectorchoice.cpp),
// rebuilds it when the first selected element or the kind changes and
// reloads it on every update, so that changes made elsewhere show at once.
class Inspector : public QDockWidget
{
    Q_OBJECT

public:
    explicit Inspector(QWidget* parent = nullptr);

    // The selected elements of the shown score, empty without a score.
    QList<Element*> el() const;
    // The first selected element, or none.
    Element* element() const;
    Score* score() const { return _score; }
    InspectorBase* currentPanel() const;
    // True once the dock is as wide as every kind of panel needs.
    bool panelsMeasured() const;
    // The dock's height that shows every row of the current panel.
    int rowsHeight() const;
    // The least height at which the dock is of use, whatever is selected:
    // the rows of the panel shown when nothing is, whole.
    int leastUsefulHeight() const;
    // The dock's width at which every kind of panel shows whole; narrower,
    // down to its least width, the wider panels scroll across.
    int naturalWidth() const;

    // Set by a panel while its own command ends: updates are ignored then.
    void setInspectorEdit(bool val) { _inspectorEdit = val; }
    bool inspectorEdit() const { return _inspectorEdit; }
    // Called by a panel when its change has ended.
    void changeEnded();

signals:
    // Another panel is shown.
    void panelChanged();
    // A panel wider than the others was measured or shown.
    void naturalWidthChanged();

public slots:
    // Shows the selection of the score.
    void update(Score* score);
    // The same for the score shown.
    void update();
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    InspectorBase* makePanel(Element* e, bool sameTypes);
    void installPanel(InspectorBase* panel);
    // The least width of a panel of one of the kinds a selection shows
    // (0, 1, ...), made to measure it with every row it may show; -1 past
    // the last kind.
    int panelWidth(int kind);
    static bool isNoteKind(int kind);
    // Widens the dock for the next kind of panel, until all are measured.
    void measureNextPanel();
    // The dock's natural width at least what a panel of the width needs.
    void widenFor(int panelWidth);
    // The scroll area's width that shows a panel of that width whole.
    int scrollWidthFor(int panelWidth) const;
    // The dock's height with rows so high in its scroll area.
    int heightAround(int rows) const;
    // The dock's least width what a panel of the width needs.
    void narrowTo(int panelWidth);
    // Focus policies and list widths of a panel's widgets, before it is
    // shown or measured.
    void preparePanel(InspectorBase* panel);
    // Letters a list shows at least, whatever its items.
    static constexpr int kListLetters = 12;

    QScrollArea* _scrollArea = nullptr;
    QPointer<InspectorBase> _currentPanel;
    Score* _score = nullptr;
    bool _inspectorEdit = false;
    // the first selected element and its type, and whether the selection
    // was of one kind, when the panel was built; compared only
    const Element* _shownElement = nullptr;
    ElementType _shownType = ElementType::INVALID;
    bool _shownSameTypes = true;
    // an update was asked for while a panel's change ran
    bool _updateAfterChange = false;
    // the kind of panel measured next; -1 once all are
    int _measuredKinds = 0;
    QTimer* _measureTimer = nullptr;
    // the scroll area's width that shows the widest panel whole
    int _wholeWidth = 0;
};

}  // namespace Cv

#endif
