/*
 * Builds the dialog that creates a workspace or edits the current one, and carries out the choice
 * on Save. The caller sets editMode and then calls display(), which fills or blanks the controls.
 * accepted() reads the same flag again, so it must not change while the dialog is open. That slot
 * first settles on a free name, then stores the component choices and saves, and only then renames
 * or switches. An empty name or a cancelled name prompt leaves the dialog open with nothing
 * changed.
 */
#include "workspacedialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "appglobals.h"
#include "mainwindow.h"
#include "prefs/preferences.h"
#include "workspace.h"
#include "workspacesmanager.h"
#include "windows/windowgeometry.h"

namespace Cv {

// The controls are children of layoutWidget, which is a child of the dialog, so Qt deletes them
// with it and the form's pointers own nothing. gridLayout starts without a parent and gets one
// from addLayout().
void WorkspaceDialogForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName("WorkspaceDialog");
    }
    dialog->resize(379, 189);
    dialog->setWindowTitle("Create/Edit Workspace");
    layoutWidget = new QWidget(dialog);
    layoutWidget->setGeometry(10, 10, 370, 180);
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    nameLabel = new QLabel(layoutWidget);
    nameLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout->addWidget(nameLabel);
    nameLineEdit = new QLineEdit(layoutWidget);
    verticalLayout->addWidget(nameLineEdit);
    componentsLabel = new QLabel(layoutWidget);
    verticalLayout->addWidget(componentsLabel);
    gridLayout = new QGridLayout();
    toolbarsCheck = new QCheckBox(layoutWidget);
    gridLayout->addWidget(toolbarsCheck, 0, 0);
    menubarCheck = new QCheckBox(layoutWidget);
    gridLayout->addWidget(menubarCheck, 0, 1);
    prefsCheck = new QCheckBox(layoutWidget);
    gridLayout->addWidget(prefsCheck, 1, 0);
    componentsCheck = new QCheckBox(layoutWidget);
    gridLayout->addWidget(componentsCheck, 1, 1);
    verticalLayout->addLayout(gridLayout);
    buttonBox = new QDialogButtonBox(layoutWidget);
    buttonBox->setStandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);
    // The tab order follows the grid row by row, starting from the name.
    QWidget::setTabOrder(nameLineEdit, toolbarsCheck);
    QWidget::setTabOrder(toolbarsCheck, menubarCheck);
    QWidget::setTabOrder(menubarCheck, prefsCheck);
    QWidget::setTabOrder(prefsCheck, componentsCheck);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void WorkspaceDialogForm::retranslateUi(QDialog*)
{
    nameLabel->setText(QCoreApplication::translate("WorkspaceDialog", "Workspace Name:"));
    componentsLabel->setText(
        QCoreApplication::translate("WorkspaceDialog", "Select extra components to save to the workspace:"));
    toolbarsCheck->setText(QCoreApplication::translate("WorkspaceDialog", "Toolbars"));
    menubarCheck->setText(QCoreApplication::translate("WorkspaceDialog", "Menu Bar"));
    prefsCheck->setText(QCoreApplication::translate("WorkspaceDialog", "GUI Preferences"));
    componentsCheck->setText(QCoreApplication::translate("WorkspaceDialog", "GUI Components"));
}

WorkspaceDialog::WorkspaceDialog(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    retranslateUi(this);
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Comes after setupUi(), whose resize() would otherwise override the restored geometry.
    WindowGeometry::restore(this);
    // Save leads to the slot of this class and not to QDialog::accept(), so the dialog stays open
    // unless the slot reaches its close().
    connect(buttonBox, &QDialogButtonBox::accepted, this, &WorkspaceDialog::accepted);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &WorkspaceDialog::close);
}

void WorkspaceDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
    }
}

// Save and Cancel both end in close(), which hides the dialog, so the geometry is stored either
// way.
void WorkspaceDialog::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

void WorkspaceDialog::display()
{
    Workspace* current = WorkspacesManager::currentWorkspace();
    if (editMode && current) {
        componentsCheck->setChecked(current->saveComponents());
        toolbarsCheck->setChecked(current->saveToolbars());
        menubarCheck->setChecked(current->saveMenuBar());
        // This choice comes from the preferences object, unlike the three above, which are members
        // of the workspace.
        prefsCheck->setChecked(preferences.localPreferencesEnabled());
        nameLineEdit->setText(current->name());
        setWindowTitle(tr("Edit Workspace"));
    } else {
        componentsCheck->setChecked(false);
        toolbarsCheck->setChecked(false);
        menubarCheck->setChecked(false);
        prefsCheck->setChecked(false);
        nameLineEdit->setText("");
        setWindowTitle(tr("Create New Workspace"));
    }
    show();
}

void WorkspaceDialog::accepted()
{
    QString name = nameLineEdit->text();
    if (name.isEmpty()) {
        return;
    }
    Workspace* current = WorkspacesManager::currentWorkspace();
    // Repeats until the name is free or is the edited workspace's own. Each answer from the prompt
    // goes through the character replacement and the clash test again.
    for (;;) {
        // Windows does not allow these characters in file names, and the workspace's file is named
        // after it. "my:tools?" becomes "my_tools_".
        for (const QChar c : QString("\\/:*?\"<>|")) {
            name.replace(c, '_');
        }
        // Without this test an unchanged name would clash with the edited workspace itself in the
        // loop below.
        if (editMode && current && current->name() == name) {
            break;
        }
        bool clash = false;
        for (Workspace* w : WorkspacesManager::workspaces()) {
            // Compares with the names the user sees, ignoring case, so "Simple" and "simple"
            // clash.
            if (QCoreApplication::translate("Cv::Workspace", w->name().toUtf8().constData()).toLower()
                == name.toLower()) {
                clash = true;
                break;
            }
        }
        if (!clash) {
            break;
        }
        bool ok = false;
        const QString answer = QInputDialog::getText(
            this, tr("Read Workspace Name"), tr("'%1' does already exist,\nplease choose a different name:").arg(name),
            QLineEdit::Normal, name, &ok);
        // Nothing has been created or stored up to here, so giving up needs no undoing.
        if (!ok || answer.isEmpty()) {
            return;
        }
        name = answer;
    }

    Workspace* w = nullptr;
    if (editMode) {
        w = current;
    } else {
        w = WorkspacesManager::createNewWorkspace(name);
        // current was fetched before the creation, so it still points to the workspace being left.
        // Its pending changes are written before the window switches.
        if (current && current->dirty()) {
            current->save();
        }
    }
    // Also reached in edit mode when no workspace is current.
    if (!w) {
        return;
    }
    // The flags must be set before save(), which writes the components left out of the workspace
    // to the global files.
    w->setSaveComponents(componentsCheck->isChecked());
    w->setSaveToolbars(toolbarsCheck->isChecked());
    w->setSaveMenuBar(menubarCheck->isChecked());
    preferences.setLocalPreferencesEnabled(prefsCheck->isChecked());
    w->save();
    if (editMode) {
        if (w->name() != name) {
            // rename() moves the workspace's file, so the new choices are saved to it beforehand.
            w->rename(name);
        }
    } else {
        mainWindowChangeWorkspace(w, false);
        preferences.setLocalPreferenceMap(preferences.getDefaultLocalPreferences());
    }
    if (Workspace* now = WorkspacesManager::currentWorkspace()) {
        // Read after the rename or switch, because id() can come from the name. The combo box
        // selects its row by this preference.
        preferences.setPreference("application/workspace", now->id());
    }
    mainWindowWorkspacesChanged();
    close();
}

}  // namespace Cv
