// The choosers beside the path fields: each writes the chosen folder or file
// into its field, which then counts as an edit; nothing is stored here.

#include "preferencedialog.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QToolButton>

#include "mainwindow.h"
#include "pathlistdialog.h"
#include "prefs/preferences.h"

namespace Cv {

void PreferenceDialog::connectChoosers()
{
    // One row ties a button to its slot, so a new chooser needs a row here and a slot without
    // arguments.
    const struct {
        QToolButton* button;
        void (PreferenceDialog::*slot)();
    } choosers[] = {
        { myScoresButton, &PreferenceDialog::selectScoresDirectory },
        { myStylesButton, &PreferenceDialog::selectStylesDirectory },
        { myTemplatesButton, &PreferenceDialog::selectTemplatesDirectory },
        { myPluginsButton, &PreferenceDialog::selectPluginsDirectory },
        { mySoundfontsButton, &PreferenceDialog::changeSoundfontPaths },
        { myImagesButton, &PreferenceDialog::selectImagesDirectory },
        { myExtensionsButton, &PreferenceDialog::selectExtensionsDirectory },
        { startWithButton, &PreferenceDialog::selectStartWith },
        { instrumentList1Button, &PreferenceDialog::selectInstrumentList1 },
        { instrumentList2Button, &PreferenceDialog::selectInstrumentList2 },
        { scoreOrderList1Button, &PreferenceDialog::selectScoreOrderList1 },
        { scoreOrderList2Button, &PreferenceDialog::selectScoreOrderList2 },
        { defaultStyleButton, &PreferenceDialog::selectDefaultStyle },
        { partStyleButton, &PreferenceDialog::selectPartStyle },
        { styleFileButton, &PreferenceDialog::styleFileButtonClicked },
    };
    for (const auto& c : choosers) {
        // The clicked signal carries a bool, which Qt drops for slots that take no argument.
        connect(c.button, &QToolButton::clicked, this, c.slot);
    }
}

// The dialog opens at the folder now in the field. A cancelled dialog returns a null string, and
// the field is then left alone so that no edit is reported.
void PreferenceDialog::selectDirectory(QLineEdit* edit, const QString& title)
{
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    // Read from the store at each call, so a change made in this dialog counts for the choosers
    // only after it has been applied.
    if (!preferences.getBool("ui/application/useNativeDialogs")) {
        options |= QFileDialog::DontUseNativeDialog;
    }
    const QString folder = QFileDialog::getExistingDirectory(this, title, edit->text(), options);
    if (!folder.isNull()) {
        edit->setText(folder);
    }
}

// Works like selectDirectory, but for one existing file. The null argument means that the filter
// picked by the user is not reported back.
void PreferenceDialog::selectFile(QLineEdit* edit, const QString& title, const QString& filter)
{
    QFileDialog::Options options;
    if (!preferences.getBool("ui/application/useNativeDialogs")) {
        options |= QFileDialog::DontUseNativeDialog;
    }
    const QString file = QFileDialog::getOpenFileName(this, title, edit->text(), filter, nullptr, options);
    if (!file.isNull()) {
        edit->setText(file);
    }
}

// This slot and the five folder slots after it supply just a field and a title; what happens on
// cancel is settled in selectDirectory.
void PreferenceDialog::selectScoresDirectory()
{
    selectDirectory(myScores, tr("Choose Score Folder"));
}

void PreferenceDialog::selectStylesDirectory()
{
    selectDirectory(myStyles, tr("Choose Style Folder"));
}

void PreferenceDialog::selectTemplatesDirectory()
{
    selectDirectory(myTemplates, tr("Choose Template Folder"));
}

void PreferenceDialog::selectPluginsDirectory()
{
    selectDirectory(myPlugins, tr("Choose Plugin Folder"));
}

void PreferenceDialog::selectImagesDirectory()
{
    selectDirectory(myImages, tr("Choose Image Folder"));
}

void PreferenceDialog::selectExtensionsDirectory()
{
    selectDirectory(myExtensions, tr("Choose Extensions Folder"));
}

// The whole folder list is edited as one string. Unlike the other choosers, this one tests whether
// the dialog was accepted and not the result, so an accepted empty list does clear the field.
void PreferenceDialog::changeSoundfontPaths()
{
    PathListDialog dialog(this);
    dialog.setWindowTitle(tr("SoundFont Folders"));
    dialog.setPath(mySoundfonts->text());
    if (dialog.exec()) {
        mySoundfonts->setText(dialog.path());
    }
}

void PreferenceDialog::selectInstrumentList1()
{
    // The pattern is added outside tr, so a translation can change the label but not the file
    // type. Untranslated, the filter reads "Instrument List (*.xml)".
    selectFile(instrumentList1, tr("Choose Instrument List"), tr("Instrument List") + " (*.xml)");
}

void PreferenceDialog::selectInstrumentList2()
{
    selectFile(instrumentList2, tr("Choose Instrument List"), tr("Instrument List") + " (*.xml)");
}

// Both score order slots show the same title and filter and differ only in the field they fill.
void PreferenceDialog::selectScoreOrderList1()
{
    selectFile(scoreOrderList1, tr("Choose Score Order List"), tr("Score Order List") + " (*.xml)");
}

void PreferenceDialog::selectScoreOrderList2()
{
    selectFile(scoreOrderList2, tr("Choose Score Order List"), tr("Score Order List") + " (*.xml)");
}

void PreferenceDialog::selectStartWith()
{
    // Two semicolons separate the filters. The dialog starts with the first, the score files, and
    // the second lets the user see every file.
    selectFile(sessionScore, tr("Choose Starting Score"),
               tr("Cantovia Files") + " (*.cvcz *.cvcx);;" + tr("All") + " (*)");
}

// The helper returns the file name, and an empty one counts as no choice. The field can therefore
// be replaced from here but not emptied.
void PreferenceDialog::selectDefaultStyle()
{
    const QString name = mainWindowStyleFilename(true, tr("Choose Default Style"));
    if (!name.isEmpty()) {
        defaultStyle->setText(name);
    }
}

void PreferenceDialog::selectPartStyle()
{
    const QString name = mainWindowStyleFilename(true, tr("Choose Default Style for Parts"));
    if (!name.isEmpty()) {
        partStyle->setText(name);
    }
}

// Follows the same path as the two style slots above, with importStyleFile as the target field.
void PreferenceDialog::styleFileButtonClicked()
{
    const QString name = mainWindowStyleFilename(true, tr("Choose Default Style for Imports"));
    if (!name.isEmpty()) {
        importStyleFile->setText(name);
    }
}

}  // namespace Cv
