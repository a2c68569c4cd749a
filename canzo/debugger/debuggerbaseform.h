#ifndef CV_DEBUGGERBASEFORM_H
#define CV_DEBUGGERBASEFORM_H

class QDialog;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace Cv {

// The debugger's window: a row of buttons above a splitter holding the
// element tree and the stack of element views.
struct DebuggerBaseForm {
    void setupUi(QDialog* dialog);

    QToolButton* back = nullptr;
    QToolButton* forward = nullptr;
    QToolButton* reload = nullptr;
    QToolButton* selectButton = nullptr;
    QToolButton* resetButton = nullptr;
    QToolButton* layoutButton = nullptr;
    QSplitter* split = nullptr;
    QTreeWidget* list = nullptr;
    QStackedWidget* stack = nullptr;
    QWidget* page = nullptr;
    QWidget* page_2 = nullptr;
};

}  // namespace Cv

#endif
