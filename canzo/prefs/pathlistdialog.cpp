/*
 * Edits a folder list as rows: setPath() splits the text into rows, the buttons add and remove
 * them, and path() joins them again. The caller sets the path before showing the dialog and reads
 * it afterwards; the dialog stores nothing but its window geometry.
 */
#include "pathlistdialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

#include "prefs/preferences.h"
#include "windows/windowgeometry.h"

namespace Cv {

PathListDialog::PathListDialog(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &PathListDialog::addClicked);
    connect(remove, &QPushButton::clicked, this, &PathListDialog::removeClicked);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    WindowGeometry::restore(this);
}

void PathListDialog::setPath(const QString& path)
{
    // "a;;b" gives three rows, and path() returns "a;;b" again. An empty path adds one empty row,
    // and a second call adds to the rows already there.
    files->addItems(path.split(';'));
}

QString PathListDialog::path() const
{
    QStringList rows;
    for (int i = 0; i < files->count(); ++i) {
        rows.append(files->item(i)->text());
    }
    return rows.join(';');
}

void PathListDialog::addClicked()
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/"
                          + QCoreApplication::applicationName();
    // Passing options replaces the default argument, which is ShowDirsOnly, so it is named again
    // here.
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    if (!preferences.getBool("ui/application/useNativeDialogs")) {
        options |= QFileDialog::DontUseNativeDialog;
    }
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Choose a directory"), start, options);
    if (chosen.isEmpty()) {
        return;
    }
    const QString folder = QDir(chosen).absolutePath();
    for (int i = 0; i < files->count(); ++i) {
        // A folder already listed is not added twice; the comparison is on the exact text.
        if (files->item(i)->text() == folder) {
            return;
        }
    }
    files->addItem(folder);
}

void PathListDialog::removeClicked()
{
    if (QListWidgetItem* item = files->currentItem()) {
        // Deleting a QListWidgetItem also takes it out of its list. With no current row nothing
        // happens.
        delete item;
    }
}

void PathListDialog::hideEvent(QHideEvent* event)
{
    // Hiding happens on accept, reject and close alike, so the geometry is saved in each case.
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
