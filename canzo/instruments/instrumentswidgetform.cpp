/*
 * Builds the controls of the instruments panel in code and gives them their texts. setupUi()
 * creates the widgets from left to right into nested layouts, fixes part of the tab order and ends
 * with retranslateUi(), which can be run again alone when the language changes. The widgets are
 * children of w, which deletes them; the form keeps plain pointers. No signal is connected here,
 * but each control's object name equals its member name, the name on which the on_ slots of
 * InstrumentsWidget are built.
 */
#include "instrumentswidgetform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "searchbox.h"

namespace Cv {

void InstrumentsWidgetForm::setupUi(QWidget* w)
{
    // A name given by the caller is kept; only a nameless widget gets this one.
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("InstrumentsWidget"));
    }
    // Passing w installs this as its layout. A widget takes only one layout, so setupUi() is to be
    // run once per widget.
    auto* mainLayout = new QHBoxLayout(w);

    // templates
    auto* templateLayout = new QVBoxLayout();
    instrumentSearch = new SearchBox(w);
    instrumentSearch->setObjectName(QStringLiteral("instrumentSearch"));
    instrumentSearch->setFocusPolicy(Qt::StrongFocus);
    instrumentSearch->setInputMask(QString());
    instrumentSearch->setClearButtonEnabled(true);
    templateLayout->addWidget(instrumentSearch);
    instrumentGenreFilter = new QComboBox(w);
    instrumentGenreFilter->setObjectName(QStringLiteral("instrumentGenreFilter"));
    templateLayout->addWidget(instrumentGenreFilter);
    instrumentList = new FilterableTreeViewTemplate<QTreeWidget>(w);
    instrumentList->setObjectName(QStringLiteral("instrumentList"));
    instrumentList->setColumnCount(1);
    instrumentList->setHeaderHidden(true);
    instrumentList->setAlternatingRowColors(true);
    // The view takes the height of one row for all of them, so every row has to be equally high.
    instrumentList->setUniformRowHeights(true);
    instrumentList->setItemsExpandable(true);
    // A double click on a group row does not fold it; its arrow still does, as the items stay
    // expandable.
    instrumentList->setExpandsOnDoubleClick(false);
    instrumentList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    templateLayout->addWidget(instrumentList);
    // Together with the 3 of the part list this splits the width left by the button columns: of
    // 500 pixels about 200 and 300, as far as the minimum sizes allow.
    mainLayout->addLayout(templateLayout, 2);

    // add and remove
    auto* buttonLayout = new QVBoxLayout();
    buttonLayout->addStretch(1);
    addButton = new QPushButton(w);
    addButton->setObjectName(QStringLiteral("addButton"));
    // In a dialog the default button answers Enter. It starts disabled, as no template is selected
    // yet.
    addButton->setDefault(true);
    addButton->setAutoDefault(true);
    addButton->setEnabled(false);
    buttonLayout->addWidget(addButton);
    removeButton = new QPushButton(w);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    removeButton->setEnabled(false);
    buttonLayout->addWidget(removeButton);
    buttonLayout->addStretch(1);
    mainLayout->addLayout(buttonLayout);

    // the part list
    auto* partLayout = new QVBoxLayout();
    auto* orderLayout = new QHBoxLayout();
    label = new QLabel(w);
    label->setObjectName(QStringLiteral("label"));
    orderLayout->addWidget(label);
    scoreOrderComboBox = new QComboBox(w);
    scoreOrderComboBox->setObjectName(QStringLiteral("scoreOrderComboBox"));
    orderLayout->addWidget(scoreOrderComboBox, 1);
    partLayout->addLayout(orderLayout);
    partiturList = new QTreeWidget(w);
    partiturList->setObjectName(QStringLiteral("partiturList"));
    partiturList->setColumnCount(5);
    partiturList->setIndentation(10);
    partiturList->setAlternatingRowColors(true);
    partiturList->setUniformRowHeights(true);
    partiturList->setSelectionMode(QAbstractItemView::SingleSelection);
    partLayout->addWidget(partiturList);
    auto* staffButtons = new QHBoxLayout();
    makeSoloistButton = new QPushButton(w);
    makeSoloistButton->setObjectName(QStringLiteral("makeSoloistButton"));
    makeSoloistButton->setEnabled(false);
    staffButtons->addWidget(makeSoloistButton);
    addStaffButton = new QPushButton(w);
    addStaffButton->setObjectName(QStringLiteral("addStaffButton"));
    staffButtons->addWidget(addStaffButton);
    addLinkedStaffButton = new QPushButton(w);
    addLinkedStaffButton->setObjectName(QStringLiteral("addLinkedStaffButton"));
    staffButtons->addWidget(addLinkedStaffButton);
    staffButtons->addStretch(1);
    partLayout->addLayout(staffButtons);
    mainLayout->addLayout(partLayout, 3);

    auto* moveLayout = new QVBoxLayout();
    moveLayout->addStretch(1);
    upButton = new QToolButton(w);
    upButton->setObjectName(QStringLiteral("upButton"));
    moveLayout->addWidget(upButton);
    downButton = new QToolButton(w);
    downButton->setObjectName(QStringLiteral("downButton"));
    moveLayout->addWidget(downButton);
    moveLayout->addStretch(1);
    mainLayout->addLayout(moveLayout);

    QWidget::setTabOrder(instrumentGenreFilter, instrumentList);
    QWidget::setTabOrder(instrumentList, removeButton);
    QWidget::setTabOrder(removeButton, downButton);

    // Has to come last: it goes through the pointers set above.
    retranslateUi(w);
}

void InstrumentsWidgetForm::retranslateUi(QWidget* w)
{
    // The context is this literal, so translations have to be filed under it; under another name
    // they are not found and the English text shows.
    const auto tr = [](const char* text) { return QCoreApplication::translate("InstrumentsWidget", text); };
    w->setWindowTitle(tr("Instruments"));
    instrumentSearch->setPlaceholderText(tr("Search"));
    instrumentSearch->setAccessibleName(tr("Search"));
    instrumentGenreFilter->setAccessibleName(tr("Instrument genre filter"));
    instrumentList->setAccessibleName(tr("Instrument list"));
    addButton->setText(tr("Add to score"));
    addButton->setAccessibleName(tr("Add"));
    removeButton->setText(tr("Remove from score"));
    removeButton->setAccessibleName(tr("Remove"));
    label->setText(tr("Ordering:"));
    // Puts back the plain text whatever row is selected, so a caller that shows another text has
    // to set it again afterwards.
    makeSoloistButton->setText(tr("Make soloist"));
    addStaffButton->setText(tr("Add Staff"));
    addLinkedStaffButton->setText(tr("Add Linked Staff"));
    partiturList->setAccessibleName(tr("Part list"));
    upButton->setAccessibleName(tr("Up"));
    downButton->setAccessibleName(tr("Down"));
}

}  // namespace Cv
