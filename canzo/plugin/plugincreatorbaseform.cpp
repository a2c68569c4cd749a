/*
 * Builds the window's widgets, menus and actions in code and then gives them their texts. setupUi
 * creates the whole tree and ends by calling retranslateUi, which only sets texts and so can be
 * run again on a finished form. Widgets and actions get a Qt parent or a layout that owns them, so
 * they go with the window and the form needs no destructor. No signal is connected here; the
 * public pointers are there for the user of the form to do that.
 */
#include "plugincreatorbaseform.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "qmledit.h"

namespace Cv {

void PluginCreatorBaseForm::setupUi(QMainWindow* w)
{
    w->resize(800, 560);
    // The window is the parent and so the owner of the action, but that alone puts it in no menu;
    // the addAction calls further down do.
    auto action = [w](const char* name) {
        QAction* a = new QAction(w);
        a->setObjectName(name);
        return a;
    };
    actionNew = action("actionNew");
    actionOpen = action("actionOpen");
    actionSave = action("actionSave");
    actionSaveAs = action("actionSaveAs");
    actionQuit = action("actionQuit");
    actionReload = action("actionReload");
    actionUndo = action("actionUndo");
    actionRedo = action("actionRedo");
    actionManual = action("actionManual");
    // Keeps icons out of the menus while leaving them visible wherever else the action is shown,
    // such as a tool bar.
    for (QAction* a : { actionNew, actionOpen, actionSave, actionManual, actionUndo, actionRedo, actionQuit }) {
        a->setIconVisibleInMenu(false);
    }

    centralwidget = new QWidget(w);
    centralwidget->setObjectName("centralwidget");
    gridLayout = new QGridLayout(centralwidget);
    gridLayout->setObjectName("gridLayout");

    widget = new QWidget(centralwidget);
    widget->setObjectName("widget");
    // Maximum stops the button column from growing beyond its size hint, so extra window width
    // goes to the splitter in the next grid column.
    QSizePolicy maximum(QSizePolicy::Maximum, QSizePolicy::Preferred);
    widget->setSizePolicy(maximum);
    verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName("verticalLayout_2");
    // The stretching spacer has to come first: it takes the spare height and thereby pushes Run
    // and Stop to the bottom. The layout owns it from here on.
    verticalLayout_2->addItem(new QSpacerItem(20, 456, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QSizePolicy button(QSizePolicy::Expanding, QSizePolicy::Fixed);
    run = new QPushButton(widget);
    run->setObjectName("run");
    run->setSizePolicy(button);
    verticalLayout_2->addWidget(run);
    stop = new QPushButton(widget);
    stop->setObjectName("stop");
    stop->setSizePolicy(button);
    verticalLayout_2->addWidget(stop);
    gridLayout->addWidget(widget, 0, 0);

    splitter = new QSplitter(Qt::Vertical, centralwidget);
    splitter->setObjectName("splitter");
    textEdit = new QmlEdit(splitter);
    textEdit->setObjectName("textEdit");
    log = new QPlainTextEdit(splitter);
    log->setObjectName("log");
    // The order of these two calls puts the source on top and the log below it; addWidget moves a
    // widget that is already a child of the splitter to the end.
    splitter->addWidget(textEdit);
    splitter->addWidget(log);
    gridLayout->addWidget(splitter, 0, 1);
    w->setCentralWidget(centralwidget);

    menubar = new QMenuBar(w);
    menubar->setObjectName("menubar");
    menuFile = new QMenu(menubar);
    menuFile->setObjectName("menuFile");
    menuEdit = new QMenu(menubar);
    menuEdit->setObjectName("menuEdit");
    menuHelp = new QMenu(menubar);
    menuHelp->setObjectName("menuHelp");
    w->setMenuBar(menubar);
    statusbar = new QStatusBar(w);
    statusbar->setObjectName("statusbar");
    w->setStatusBar(statusbar);

    // Being a child of the menu bar does not make a menu appear in it; adding its menuAction does,
    // and the order here is the order on screen.
    menubar->addAction(menuFile->menuAction());
    menubar->addAction(menuEdit->menuAction());
    menubar->addAction(menuHelp->menuAction());
    menuFile->addAction(actionNew);
    menuFile->addAction(actionOpen);
    menuFile->addAction(actionSave);
    menuFile->addSeparator();
    menuFile->addAction(actionSaveAs);
    menuFile->addAction(actionQuit);
    menuEdit->addAction(actionUndo);
    menuEdit->addAction(actionRedo);
    menuHelp->addAction(actionManual);

    // Has to stay last, as retranslateUi uses the action, button and menu pointers without
    // checking them for null.
    retranslateUi(w);
}

void PluginCreatorBaseForm::retranslateUi(QMainWindow*)
{
    // The form is no QObject and has no tr() of its own. The context string is part of the key of
    // each translation, so changing it would make existing translations go unfound.
    auto tr = [](const char* text) { return QCoreApplication::translate("PluginCreatorBase", text); };
    actionNew->setText(tr("New"));
    actionOpen->setText(tr("Open…"));
    actionSave->setText(tr("Save"));
    actionSave->setToolTip(tr("Save"));
    actionSaveAs->setText(tr("Save As…"));
    actionQuit->setText(tr("Close Plugin Creator"));
    actionReload->setText(tr("Reload"));
    actionReload->setToolTip(tr("Reload current plugin source"));
    actionUndo->setText(tr("Undo"));
    actionRedo->setText(tr("Redo"));
    actionManual->setText(tr("Manual"));
    run->setText(tr("Run"));
    stop->setText(tr("Stop"));
    menuFile->setTitle(tr("File"));
    menuEdit->setTitle(tr("Edit"));
    menuHelp->setTitle(tr("Help"));
}

}  // namespace Cv
