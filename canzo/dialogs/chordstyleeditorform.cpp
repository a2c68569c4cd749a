/*
 * Builds the widget tree of the chord style dialog and puts its texts in. setupUi makes the
 * widgets from the outside in: a horizontal splitter with the list on the left and a vertical
 * splitter on the right, then a row of buttons below. It ends by calling retranslateUi, which uses
 * the widgets made before and can be run again by itself to change the language. OK and Cancel go
 * straight to the dialog's accept and reject.
 */
#include "chordstyleeditorform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "harmonycanvas.h"

namespace Cv {

void ChordStyleEditorForm::setupUi(QDialog* dialog)
{
    dialog->resize(662, 437);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName("verticalLayout");

    splitter1 = new QSplitter(Qt::Horizontal, dialog);
    splitter1->setObjectName("splitter1");
    splitter1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With no indentation, no root decoration and no expanding, the tree widget looks and behaves
    // like a flat table of two columns.
    harmonyList = new QTreeWidget(splitter1);
    harmonyList->setObjectName("harmonyList");
    harmonyList->setIndentation(0);
    harmonyList->setRootIsDecorated(false);
    harmonyList->setItemsExpandable(false);
    harmonyList->setExpandsOnDoubleClick(false);
    harmonyList->setColumnCount(2);
    splitter1->addWidget(harmonyList);

    splitter2 = new QSplitter(Qt::Vertical, splitter1);
    splitter2->setObjectName("splitter2");
    canvas = new HarmonyCanvas(splitter2);
    canvas->setObjectName("canvas");
    canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    canvas->setMinimumWidth(200);
    // else the font palettes take all the height
    canvas->setMinimumHeight(150);
    splitter2->addWidget(canvas);
    paletteTab = new QTabWidget(splitter2);
    paletteTab->setObjectName("paletteTab");
    // The close buttons just make the tab widget emit tabCloseRequested; a page stays until a slot
    // connected to that signal removes it.
    paletteTab->setTabsClosable(true);
    // The pages are made without a parent, as addTab hands them to the tab widget.
    tab1 = new QWidget;
    tab1->setObjectName("tab1");
    paletteTab->addTab(tab1, QString());
    tab_2 = new QWidget;
    tab_2->setObjectName("tab_2");
    paletteTab->addTab(tab_2, QString());
    paletteTab->setCurrentIndex(0);
    splitter2->addWidget(paletteTab);
    splitter1->addWidget(splitter2);
    verticalLayout->addWidget(splitter1);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName("horizontalLayout");
    saveButton = new QPushButton(dialog);
    saveButton->setObjectName("saveButton");
    horizontalLayout->addWidget(saveButton);
    fileButton = new QToolButton(dialog);
    fileButton->setObjectName("fileButton");
    fileButton->setIcon(QIcon(":/data/icons/document-open.svg"));
    horizontalLayout->addWidget(fileButton);
    // The expanding spacer takes the spare width and so keeps OK and Cancel at the right edge.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    horizontalLayout->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayout);

    // Must come after the last widget is made, since it uses the list, the tabs and both buttons.
    retranslateUi(dialog);
    // accept is virtual, so a dialog that overrides it gets its own version called here.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void ChordStyleEditorForm::retranslateUi(QDialog*)
{
    harmonyList->setHeaderLabels({ QCoreApplication::translate("ChordStyleEditor", "ID"), QCoreApplication::translate("ChordStyleEditor", "Name") });
    // The tab is looked up by its page, so the text follows the page if its place changes.
    paletteTab->setTabText(paletteTab->indexOf(tab1), QCoreApplication::translate("ChordStyleEditor", "Tab 1"));
    paletteTab->setTabText(paletteTab->indexOf(tab_2), QCoreApplication::translate("ChordStyleEditor", "Tab 2"));
    saveButton->setText(QCoreApplication::translate("ChordStyleEditor", "Save As…"));
    fileButton->setText(QString());
}

}  // namespace Cv
