/*
 * Shows where a score is stored and lets its metadata tags be edited as rows of line edits. The
 * constructor fills the form and makes one row per tag; from then on the grid itself holds the
 * edited state, and no second copy of the tags is kept. Edits, new rows and deletions all go
 * through setDirty, which decides whether save has anything to do and whether closing asks first.
 * Save reads the grid back into a map, checks the names and hands the map to the score as one undo
 * command.
 */
#include "metaeditdialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "appglobals.h"
#include "file/openfilelocation.h"
#include "icons.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "undo/propertycommands.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// Names matched exactly, case included: "composer" is builtin, "Composer" is an ordinary tag that
// can be renamed or deleted.
const char* const builtinTags[] = { "platform", "movementNumber", "movementTitle", "workNumber",
                                    "workTitle", "arranger", "composer", "lyricist",
                                    "poet", "translator", "source", "copyright",
                                    "creationDate" };

// The file the score was saved to, and the one it was read from.
QString currentPath(const Score* score)
{
    return score->masterScore()->fileInfo().absoluteFilePath();
}

QString importedPath(const Score* score)
{
    return score->masterScore()->importedFilePath();
}

// Blocks until the box is dismissed, so a caller can move the focus afterwards.
void warn(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Cantovia"), text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace

MetaEditDialog::MetaEditDialog(Score* score, QWidget* parent) : QDialog(parent), _score(score)
{
    setObjectName("MetaEditDialog");
    setupUi(this);
    // Starts from the present flags so that the dialog keeps its window type; only the help button
    // goes and the minimise and maximise buttons come.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinMaxButtonsHint);

    version->setText(score->programVersion());
    level->setText(QString::number(score->cvcVersion()));
    const int rev = score->programRevision();
    // Up to 99999 the revision is shown in decimal, above that in hexadecimal: 99999 stays
    // "99999", 100000 becomes "186a0".
    revision->setText(rev > 99999 ? QString::number(rev, 16) : QString::number(rev));

    const QString current = currentPath(score);
    const QString imported = importedPath(score);
    // Three cases: never imported, imported from the very file it is saved to, or imported from
    // another file, where both places are shown.
    if (imported.isEmpty()) {
        // a score never read from a file: the file it was saved to, or the
        // form's "not saved yet"
        if (QFileInfo::exists(current)) {
            filePath->setText(current);
        }
    } else if (imported == current) {
        filePath->setText(imported);
    } else {
        const QString shown = QFileInfo::exists(current)
                                  ? current
                                  : QStringLiteral("<b>") + tr("Not saved yet,") + QStringLiteral("</b>");
        filePath->setText(QStringLiteral("%1\n%2\n%3").arg(shown, tr("initially read from:"), imported));
    }

    // a copy: the rows are made while the map may change under them
    const QMap<QString, QString> tags = score->metaTags();
    // QMap iterates in key order, so the rows start out sorted by name; rows added later go to the
    // end.
    for (auto i = tags.constBegin(); i != tags.constEnd(); ++i) {
        addTag(i.key(), i.value(), isBuiltinTag(i.key()));
    }

    scrollAreaLayout->setColumnStretch(1, 1);
    connect(newButton, &QPushButton::clicked, this, &MetaEditDialog::newClicked);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &MetaEditDialog::buttonBoxClicked);
    connect(revealButton, &QToolButton::clicked, this, &MetaEditDialog::openFileLocation);

    // Making the rows has not marked the dialog dirty, because addTag connects its signals after
    // the texts are set. Save therefore starts disabled.
    buttonBox->button(QDialogButtonBox::Save)->setEnabled(_dirty);
    revealButton->setEnabled(!revealedPath().isEmpty());
    if (const QIcon* icon = icons[int(Icons::documentOpen)]) {
        revealButton->setIcon(*icon);
    }
    revealButton->setToolTip(OpenFileLocation::platformText());

    WindowGeometry::restore(this);
}

bool MetaEditDialog::isBuiltinTag(const QString& name) const
{
    for (const char* t : builtinTags) {
        if (name == QLatin1String(t)) {
            return true;
        }
    }
    return false;
}

QPair<QLineEdit*, QLineEdit*> MetaEditDialog::addTag(const QString& name, const QString& value, bool builtin)
{
    auto* nameEdit = new QLineEdit(name, scrollAreaWidgetContents);
    auto* valueEdit = new QLineEdit(value, scrollAreaWidgetContents);
    connect(valueEdit, &QLineEdit::textChanged, this, [this]() { setDirty(true); });

    // Each row goes below all earlier ones. An empty QGridLayout already counts one row, so the
    // first tag lands in row 1, and the count does not shrink on deletion: with rows 1 to 3 and
    // row 2 deleted, the next tag goes to row 4.
    const int row = scrollAreaLayout->rowCount();
    // A builtin row has a fixed name and no delete button; only its value can change, and clearing
    // that still leaves the tag in the map that save builds.
    if (builtin) {
        nameEdit->setReadOnly(true);
        nameEdit->setStyleSheet("QLineEdit { background: transparent; }");
        nameEdit->setFrame(false);
        nameEdit->setFocusPolicy(Qt::NoFocus);
        nameEdit->setToolTip(tr("This is a builtin tag. Its name cannot be modified."));
    } else {
        nameEdit->setPlaceholderText(tr("Name"));
        connect(nameEdit, &QLineEdit::textChanged, this, [this]() { setDirty(true); });
        auto* deleteButton = new QToolButton(scrollAreaWidgetContents);
        if (const QIcon* icon = icons[int(Icons::bin)]) {
            deleteButton->setIcon(*icon);
        }
        // Half the scaled toolbar icon width plus 2, truncated: an iconWidth of 28 at a scaling of
        // 1 gives 16.
        const int w = int(preferences.getInt("ui/theme/iconWidth") * guiScaling * 0.5 + 2);
        deleteButton->setIconSize(QSize(w, w));
        connect(deleteButton, &QToolButton::clicked, this, [this, nameEdit, valueEdit, deleteButton]() {
            setDirty(true);
            // the row stays in the grid, empty
            for (QWidget* w : { static_cast<QWidget*>(nameEdit), static_cast<QWidget*>(valueEdit),
                                static_cast<QWidget*>(deleteButton) }) {
                scrollAreaLayout->removeWidget(w);
                w->hide();
                // Deletion is deferred because the button is still emitting the clicked signal
                // that runs this lambda. Taking the widgets out of the layout first makes save
                // pass over the row at once.
                w->deleteLater();
            }
        });
        scrollAreaLayout->addWidget(deleteButton, row, 2);
    }
    scrollAreaLayout->addWidget(nameEdit, row, 0);
    scrollAreaLayout->addWidget(valueEdit, row, 1);
    return { nameEdit, valueEdit };
}

void MetaEditDialog::newClicked()
{
    const QPair<QLineEdit*, QLineEdit*> edits = addTag(QString(), QString(), false);
    // shown now, not when the grid is next laid out, so that it takes the focus
    edits.first->show();
    edits.second->show();
    edits.first->setFocus();
    edits.second->setPlaceholderText(tr("Value"));
    QScrollBar* bar = scrollArea->verticalScrollBar();
    bar->setMaximum(bar->maximum() + 1);
    bar->setValue(bar->maximum());
    // the grid grows only when laid out again: then the row is brought in view
    QPointer<QLineEdit> name = edits.first;
    QTimer::singleShot(0, this, [this, name]() {
        if (name) {
            scrollArea->ensureWidgetVisible(name);
        }
    });
    // A new row counts as a change even while blank, so saving before it has a name is refused.
    setDirty(true);
}

void MetaEditDialog::setDirty(bool dirty)
{
    // Repeated calls with the same state stop here, so typing updates the button and title only on
    // the first change.
    if (dirty == _dirty) {
        return;
    }
    buttonBox->button(QDialogButtonBox::Save)->setEnabled(dirty);
    // Both arguments are filled in by one call, so a "%2" inside the score's title is not taken
    // for a placeholder.
    setWindowTitle(tr("Score properties: %1%2").arg(_score->title(), dirty ? QStringLiteral("*") : QString()));
    _dirty = dirty;
}

// Collects and checks every row before touching the score, so a refusal leaves the score as it was
// and the dialog dirty. With nothing changed it succeeds without adding an undo step.
bool MetaEditDialog::save()
{
    if (!_dirty) {
        return true;
    }
    QMap<QString, QString> tags;
    for (int row = 0; row < scrollAreaLayout->rowCount(); ++row) {
        QLayoutItem* nameItem = scrollAreaLayout->itemAtPosition(row, 0);
        QLayoutItem* valueItem = scrollAreaLayout->itemAtPosition(row, 1);
        // Deleted rows leave empty cells, as does the unused row 0.
        if (!nameItem || !valueItem) {
            continue;
        }
        auto* nameEdit = qobject_cast<QLineEdit*>(nameItem->widget());
        auto* valueEdit = qobject_cast<QLineEdit*>(valueItem->widget());
        if (!nameEdit || !valueEdit) {
            continue;
        }
        const QString name = nameEdit->text();
        QString refusal;
        if (name.isEmpty()) {
            refusal = tr("Tags can't have empty names.");
        } else if (tags.contains(name)) {
            refusal = isBuiltinTag(name) ? tr("%1 is a reserved builtin tag.\nIt can't be used.").arg(name)
                                         : tr("You have multiple tags with the same name.");
        }
        if (!refusal.isEmpty()) {
            warn(this, refusal);
            nameEdit->setFocus();
            return false;
        }
        tags.insert(name, valueEdit->text());
    }
    // inside the command the window opened for the dialog, this joins its
    // undo step; opened elsewhere, it is a step of its own
    _score->startCmd();
    _score->undo(new ChangeMetaTags(_score, tags));
    _score->endCmd();
    setDirty(false);
    return true;
}

// An unchanged dialog is accepted too, since save then returns true at once.
void MetaEditDialog::accept()
{
    if (save()) {
        QDialog::accept();
    }
}

void MetaEditDialog::buttonBoxClicked(QAbstractButton* button)
{
    // Decided by role rather than by button: OK and Save both have the accept role in Qt, Cancel
    // the reject role.
    switch (buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        accept();
        close();
        break;
    case QDialogButtonBox::RejectRole:
        close();
        break;
    default:
        break;
    }
}

void MetaEditDialog::closeEvent(QCloseEvent* event)
{
    if (_dirty) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Cantovia"), tr("You have unsaved changes.\nSave?"),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::Save);
        const int answer = box.exec();
        // Cancel, or a save that was refused, keeps the window open; Discard and a successful save
        // go on to store the geometry and close.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save())) {
            event->ignore();
            return;
        }
    }
    WindowGeometry::save(this);
    event->accept();
}

QString MetaEditDialog::revealedPath() const
{
    const QString current = currentPath(_score);
    if (!current.isEmpty() && QFileInfo::exists(current)) {
        return current;
    }
    const QString imported = importedPath(_score);
    return QFileInfo::exists(imported) ? imported : QString();
}

void MetaEditDialog::openFileLocation()
{
    // The path is worked out again at each click, so a file saved since the dialog opened is
    // found.
    if (!OpenFileLocation::openFileLocation(revealedPath())) {
        QMessageBox box(QMessageBox::Warning, tr("Open Containing Folder Error"),
                        tr("Could not open containing folder"), QMessageBox::Ok, this);
        box.setDefaultButton(static_cast<QPushButton*>(nullptr));
        box.exec();
    }
}

}  // namespace Cv
