/*
 * Builds the debugger dialog's widgets in code and publishes them through the struct's pointers,
 * which are null until setupUi has run. The dialog, the splitter and the stack own the widgets
 * through Qt parenting, so the struct frees nothing. No signals are connected here.
 */
#include "debuggerbaseform.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Cv {

namespace {

// A null text or tip leaves that property unset, as for the buttons that show only an icon.
QToolButton* toolButton(QWidget* parent, const char* name, const char* text, const char* tip)
{
    auto b = new QToolButton(parent);
    b->setObjectName(name);
    if (text) {
        b->setText(text);
    }
    if (tip) {
        b->setToolTip(tip);
    }
    return b;
}

}  // namespace

void DebuggerBaseForm::setupUi(QDialog* dialog)
{
    dialog->setWindowTitle(QString());
    auto main = new QVBoxLayout(dialog);

    auto buttons = new QHBoxLayout;
    back = toolButton(dialog, "back", nullptr, nullptr);
    back->setIcon(QIcon(":/data/icons/go-previous.svg"));
    // There is no history to step through yet; updateList disables both buttons again when another
    // score is shown.
    back->setEnabled(false);
    forward = toolButton(dialog, "forward", nullptr, nullptr);
    forward->setIcon(QIcon(":/data/icons/go-next.svg"));
    forward->setEnabled(false);
    reload = toolButton(dialog, "reload", nullptr, "Reload");
    reload->setIcon(QIcon(":/data/icons/view-refresh.svg"));
    selectButton = toolButton(dialog, "selectButton", "Select", "Select element");
    resetButton = toolButton(dialog, "resetButton", "Reset", "Reset element Properties");
    layoutButton = toolButton(dialog, "layoutButton", "Layout", nullptr);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(reload);
    // Two equal stretches, here and after Reset, keep the middle pair apart from both ends.
    buttons->addStretch(1);
    buttons->addWidget(selectButton);
    buttons->addWidget(resetButton);
    buttons->addStretch(1);
    buttons->addWidget(layoutButton);
    main->addLayout(buttons);

    split = new QSplitter(Qt::Horizontal, dialog);
    split->setObjectName("split");
    split->setChildrenCollapsible(false);
    list = new QTreeWidget(split);
    list->setObjectName("list");
    list->setColumnCount(1);
    list->setHeaderLabels({ "Element" });
    list->setUniformRowHeights(true);
    // deep nodes stay in reach beside a wide view
    list->setMinimumWidth(240);
    stack = new QStackedWidget(split);
    stack->setObjectName("stack");
    // Made without a parent: addWidget hands both pages to the stack, at index 0 and 1.
    page = new QWidget;
    page->setObjectName("page");
    page_2 = new QWidget;
    page_2->setObjectName("page_2");
    stack->addWidget(page);
    stack->addWidget(page_2);
    // The order fixes the indexes that the stretch factors use: 0 is the tree, 1 the stack.
    split->addWidget(list);
    split->addWidget(stack);
    // the view area takes the room the tree leaves
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    main->addWidget(split, 1);
}

}  // namespace Cv
