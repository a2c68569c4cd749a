/*
 * Builds the widgets of the comparison dock, lays them out in three boxes side by side and gives
 * them their texts. setupUi() runs once per dock: it creates the widgets, sets the tab order,
 * fills in the texts through retranslateUi() and last connects the dock's slots by name. The
 * object names given here are therefore part of the dock's behaviour. The widgets belong to their
 * Qt parents, so this object only points to them and deletes none.
 */
#include "scorecomparisontoolform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Cv {

namespace {

// Creates a widget under its parent and names it in one step. The name must match the middle part
// of the dock's on_name_signal slots, or connectSlotsByName() will not find the widget.
template<class W>
W* comparisonFormWidget(QWidget* parent, const char* name)
{
    auto w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Looks texts up in the same translation context as the dock's own titles, so "Comparison" has one
// translation for both.
QString comparisonFormText(const char* text)
{
    return QCoreApplication::translate("ScoreComparisonTool", text);
}

}  // namespace

void ScoreComparisonToolForm::setupUi(QDockWidget* dock)
{
    // A name set by the caller is kept. Qt's main window uses a dock's object name to recognise it
    // when saving and restoring the layout.
    if (dock->objectName().isEmpty()) {
        dock->setObjectName(QStringLiteral("ScoreComparisonTool"));
    }
    dockWidgetContents = comparisonFormWidget<QWidget>(dock, "dockWidgetContents");
    // A layout constructed with a widget installs itself on it, so no setLayout() call is needed
    // here or below.
    auto row = new QHBoxLayout(dockWidgetContents);

    groupBox_2 = comparisonFormWidget<QGroupBox>(dockWidgetContents, "groupBox_2");
    auto scores = new QGridLayout(groupBox_2);
    score1Label = comparisonFormWidget<QLabel>(groupBox_2, "score1Label");
    score1ComboBox = comparisonFormWidget<QComboBox>(groupBox_2, "score1ComboBox");
    version1ComboBox = comparisonFormWidget<QComboBox>(groupBox_2, "version1ComboBox");
    score1Label->setBuddy(score1ComboBox);
    score2Label = comparisonFormWidget<QLabel>(groupBox_2, "score2Label");
    score2ComboBox = comparisonFormWidget<QComboBox>(groupBox_2, "score2ComboBox");
    version2ComboBox = comparisonFormWidget<QComboBox>(groupBox_2, "version2ComboBox");
    score2Label->setBuddy(score2ComboBox);
    browseFileButton = comparisonFormWidget<QPushButton>(groupBox_2, "browseFileButton");
    compareButton = comparisonFormWidget<QPushButton>(groupBox_2, "compareButton");
    scores->addWidget(score1Label, 0, 0);
    scores->addWidget(score1ComboBox, 0, 1);
    scores->addWidget(version1ComboBox, 0, 2);
    scores->addWidget(score2Label, 1, 0);
    scores->addWidget(score2ComboBox, 1, 1);
    scores->addWidget(version2ComboBox, 1, 2);
    scores->addWidget(browseFileButton, 2, 0);
    // Spans one row and two columns, so the button fills the width of the score and version boxes
    // above it.
    scores->addWidget(compareButton, 2, 1, 1, 2);
    row->addWidget(groupBox_2);

    groupBox = comparisonFormWidget<QGroupBox>(dockWidgetContents, "groupBox");
    auto modes = new QVBoxLayout(groupBox);
    // The two radio buttons exclude each other because they share a parent. Moving one to another
    // box would let both be checked.
    rawModeRadioButton = comparisonFormWidget<QRadioButton>(groupBox, "rawModeRadioButton");
    intelligentModeRadioButton = comparisonFormWidget<QRadioButton>(groupBox, "intelligentModeRadioButton");
    // Checked before any slot is connected, so no mode change runs. It must agree with the page
    // made current below and with the dock's starting mode.
    intelligentModeRadioButton->setChecked(true);
    modes->addWidget(rawModeRadioButton);
    modes->addWidget(intelligentModeRadioButton);
    modes->addStretch(1);
    row->addWidget(groupBox);

    diffWidgetBox = comparisonFormWidget<QGroupBox>(dockWidgetContents, "diffWidgetBox");
    auto result = new QVBoxLayout(diffWidgetBox);
    diffWidget = comparisonFormWidget<QStackedWidget>(diffWidgetBox, "diffWidget");
    pageRawDiff = comparisonFormWidget<QWidget>(diffWidget, "pageRawDiff");
    auto rawLayout = new QVBoxLayout(pageRawDiff);
    rawLayout->setContentsMargins(0, 0, 0, 0);
    rawDiffView = comparisonFormWidget<QListView>(pageRawDiff, "rawDiffView");
    // rows hold several lines each
    rawDiffView->setTextElideMode(Qt::ElideNone);
    // With scrolling by item, a tall row would jump past in one step and its lower lines could be
    // out of reach.
    rawDiffView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    rawLayout->addWidget(rawDiffView);
    pageIntelligentDiff = comparisonFormWidget<QWidget>(diffWidget, "pageIntelligentDiff");
    auto intelligentLayout = new QVBoxLayout(pageIntelligentDiff);
    intelligentLayout->setContentsMargins(0, 0, 0, 0);
    intelligentDiffView = comparisonFormWidget<QListView>(pageIntelligentDiff, "intelligentDiffView");
    intelligentLayout->addWidget(intelligentDiffView);
    // Being a child of the stack does not make a widget one of its pages. Both are added here, and
    // only then can one of them be made current.
    diffWidget->addWidget(pageRawDiff);
    diffWidget->addWidget(pageIntelligentDiff);
    diffWidget->setCurrentWidget(pageIntelligentDiff);
    result->addWidget(diffWidget);
    // The stretch factor gives extra width to the results, while the two boxes on the left keep
    // their preferred size.
    row->addWidget(diffWidgetBox, 1);

    dock->setWidget(dockWidgetContents);
    // Each call places its second widget right after its first, so the calls form a chain and must
    // stay in this order. A new widget has to be linked in on both sides.
    QWidget::setTabOrder(score1ComboBox, version1ComboBox);
    QWidget::setTabOrder(version1ComboBox, score2ComboBox);
    QWidget::setTabOrder(score2ComboBox, version2ComboBox);
    QWidget::setTabOrder(version2ComboBox, browseFileButton);
    QWidget::setTabOrder(browseFileButton, compareButton);
    QWidget::setTabOrder(compareButton, rawModeRadioButton);
    QWidget::setTabOrder(rawModeRadioButton, intelligentModeRadioButton);
    QWidget::setTabOrder(intelligentModeRadioButton, intelligentDiffView);
    QWidget::setTabOrder(intelligentDiffView, rawDiffView);

    retranslateUi(dock);
    // Searches the dock's children by object name, so it has to come after all of them have been
    // created and named.
    QMetaObject::connectSlotsByName(dock);
}

// Sets texts only and creates nothing, so it can run again after each language change. The entries
// of the combo boxes come from their models and are not touched.
void ScoreComparisonToolForm::retranslateUi(QDockWidget* dock)
{
    dock->setWindowTitle(comparisonFormText("Score Comparison Tool"));
    dock->setAccessibleName(comparisonFormText("Score Comparison Tool"));
    dock->setAccessibleDescription(comparisonFormText("A tool to examine differences between the chosen scores"));
    groupBox_2->setTitle(comparisonFormText("Choose scores to compare:"));
    score1Label->setText(comparisonFormText("Score 1:"));
    score1ComboBox->setAccessibleName(comparisonFormText("Score 1"));
    score1ComboBox->setAccessibleDescription(comparisonFormText("Choose the first score to compare"));
    version1ComboBox->setAccessibleName(comparisonFormText("Score version 1"));
    version1ComboBox->setAccessibleDescription(comparisonFormText("Choose a version of the first score to compare"));
    score2Label->setText(comparisonFormText("Score 2:"));
    score2ComboBox->setAccessibleName(comparisonFormText("Score 2"));
    score2ComboBox->setAccessibleDescription(comparisonFormText("Choose the second score to compare"));
    version2ComboBox->setAccessibleName(comparisonFormText("Score version 2"));
    version2ComboBox->setAccessibleDescription(comparisonFormText("Choose a version of the second score to compare"));
    browseFileButton->setText(comparisonFormText("Browse"));
    browseFileButton->setToolTip(comparisonFormText("Browse files for comparison"));
    compareButton->setText(comparisonFormText("Compare"));
    compareButton->setToolTip(comparisonFormText("Perform comparison of chosen scores"));
    groupBox->setTitle(comparisonFormText("Diff mode"));
    rawModeRadioButton->setText(comparisonFormText("Raw"));
    intelligentModeRadioButton->setText(comparisonFormText("Intelligent"));
    diffWidgetBox->setTitle(comparisonFormText("Comparison"));
}

}  // namespace Cv
