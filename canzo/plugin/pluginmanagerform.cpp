/*
 * Builds the plugin manager dialog's controls in code and gives them their translated texts.
 * setupUi has to run first: it creates the widgets, nests them in layouts and then calls
 * retranslateUi, which sets texts on widgets that must already exist. The widgets have the dialog
 * or the frame as Qt parent, so they are destroyed with the dialog and the form's pointers dangle
 * afterwards. Only the button box is connected here; the list is left empty and the shortcut and
 * reload buttons unconnected.
 */
#include "pluginmanagerform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace Cv {

namespace {

// The detail fields only display values, so they start both disabled and read-only; enabling one
// later still leaves it closed to typing.
QLineEdit* pluginDetailField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEnabled(false);
    edit->setReadOnly(true);
    return edit;
}

// The form is no QObject and has no tr() of its own, so texts are looked up under the fixed
// context "PluginManager". Changing that string would lose the existing translations.
QString pmTr(const char* text)
{
    return QCoreApplication::translate("PluginManager", text);
}

}  // namespace

void PluginManagerForm::setupUi(QDialog* dialog)
{
    // A name the caller has already given to the dialog is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("PluginManager"));
    }
    dialog->resize(582, 382);
    dialog->setWindowModality(Qt::ApplicationModal);
    auto* outer = new QVBoxLayout(dialog);
    auto* columns = new QHBoxLayout();

    pluginListWidget = new QListWidget(dialog);
    pluginListWidget->setObjectName(QStringLiteral("pluginListWidget"));
    pluginListWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    pluginListWidget->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                      | QAbstractItemView::EditKeyPressed);
    pluginListWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    pluginListWidget->setResizeMode(QListView::Adjust);
    // Items are kept in sorted order, so an item's row need not match the order in which it was
    // added.
    pluginListWidget->setSortingEnabled(true);
    columns->addWidget(pluginListWidget);

    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setMinimumWidth(100);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The grid has four columns: name and path fields span the last three, while version and
    // shortcut share row 2 as two label and field pairs.
    auto* grid = new QGridLayout(frame);
    nameLabel = new QLabel(frame);
    grid->addWidget(nameLabel, 0, 0);
    pluginName = pluginDetailField(frame, "pluginName");
    grid->addWidget(pluginName, 0, 1, 1, 3);
    pathLabel = new QLabel(frame);
    grid->addWidget(pathLabel, 1, 0);
    pluginPath = pluginDetailField(frame, "pluginPath");
    grid->addWidget(pluginPath, 1, 1, 1, 3);
    versionLabel = new QLabel(frame);
    grid->addWidget(versionLabel, 2, 0);
    pluginVersion = pluginDetailField(frame, "pluginVersion");
    grid->addWidget(pluginVersion, 2, 1);
    shortcutLabel = new QLabel(frame);
    grid->addWidget(shortcutLabel, 2, 2);
    pluginShortcut = pluginDetailField(frame, "pluginShortcut");
    grid->addWidget(pluginShortcut, 2, 3);
    pluginDescription = new QTextBrowser(frame);
    pluginDescription->setObjectName(QStringLiteral("pluginDescription"));
    pluginDescription->setReadOnly(true);
    grid->addWidget(pluginDescription, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout();
    definePluginShortcut = new QPushButton(frame);
    definePluginShortcut->setObjectName(QStringLiteral("definePluginShortcut"));
    buttons->addWidget(definePluginShortcut);
    clearPluginShortcut = new QPushButton(frame);
    clearPluginShortcut->setObjectName(QStringLiteral("clearPluginShortcut"));
    buttons->addWidget(clearPluginShortcut);
    reloadPlugins = new QPushButton(frame);
    reloadPlugins->setObjectName(QStringLiteral("reloadPlugins"));
    buttons->addWidget(reloadPlugins);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 4);
    columns->addWidget(frame);
    outer->addLayout(columns);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    outer->addWidget(buttonBox);

    // Each call links one pair, so the calls must follow the chain in order. Qt passes over
    // disabled fields when Tab is pressed.
    QWidget::setTabOrder(pluginListWidget, pluginName);
    QWidget::setTabOrder(pluginName, pluginPath);
    QWidget::setTabOrder(pluginPath, pluginVersion);
    QWidget::setTabOrder(pluginVersion, pluginShortcut);
    QWidget::setTabOrder(pluginShortcut, pluginDescription);
    QWidget::setTabOrder(pluginDescription, definePluginShortcut);

    // The texts have to be set before the width below is measured, since the buttons are still
    // blank until then. A row needing 340 pixels raises the minimum to 340, one needing 80 leaves
    // it at 100.
    retranslateUi(dialog);
    // never narrower than its row of buttons with their whole text
    frame->setMinimumWidth(qMax(100, frame->layout()->totalMinimumSize().width()));
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// Sets texts only and creates nothing, so it can be called again after a language change.
void PluginManagerForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(pmTr("Plugin Manager"));
    nameLabel->setText(pmTr("Name:"));
    pathLabel->setText(pmTr("Path:"));
    versionLabel->setText(pmTr("Version:"));
    shortcutLabel->setText(pmTr("Shortcut:"));
    definePluginShortcut->setText(pmTr("Define Shortcut"));
    clearPluginShortcut->setText(pmTr("Clear Shortcut"));
    reloadPlugins->setText(pmTr("Reload Plugins"));
    reloadPlugins->setToolTip(pmTr("Reload all plugins.\nThis will re-evaluate all plugins, picking up any changes "
                                   "that may have occurred."));
}

}  // namespace Cv
