// The shortcut page of the preference dialog: the list of actions with
// their keys, defining, resetting and clearing keys on the working copies,
// shortcut files and the printed list.

#include <QFileDialog>
#include <QFont>
#include <QKeyEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>

#include "appglobals.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "preferencedialog.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "shortcutcapturedialog.h"
#include "shortcutitem.h"
#include "style/style.h"

namespace Cv {

namespace {

// Actions shown only in experimental mode.
bool isExperimentalAction(const QString& name)
{
    // A case-sensitive match on the start of the name: "layer" also covers any longer name that
    // begins with it.
    for (const char* prefix : { "media", "layer", "debugger", "edit_harmony", "insert-fretframe" }) {
        if (name.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    return false;
}

// Empty options leave the choice to Qt, which uses the platform's dialog where there is one.
QFileDialog::Options shortcutFileDialogOptions()
{
    return preferences.getBool("ui/application/useNativeDialogs") ? QFileDialog::Options()
                                                                  : QFileDialog::DontUseNativeDialog;
}

}  // namespace

// Activating a row and pressing the define button run the same slot; the item and column that
// itemActivated passes are dropped.
void PreferenceDialog::connectShortcutPage()
{
    connect(shortcutList, &QTreeWidget::itemActivated, this, &PreferenceDialog::defineShortcutClicked);
    connect(resetShortcut, &QPushButton::clicked, this, &PreferenceDialog::resetShortcutClicked);
    connect(saveShortcutList, &QPushButton::clicked, this, &PreferenceDialog::saveShortcutListClicked);
    connect(loadShortcutList, &QPushButton::clicked, this, &PreferenceDialog::loadShortcutListClicked);
    connect(clearShortcut, &QPushButton::clicked, this, &PreferenceDialog::clearShortcutClicked);
    connect(defineShortcut, &QPushButton::clicked, this, &PreferenceDialog::defineShortcutClicked);
    connect(filterShortcuts, &QLineEdit::textChanged, this, &PreferenceDialog::filterShortcutsTextChanged);
    connect(printShortcuts, &QPushButton::clicked, this, &PreferenceDialog::printShortcutsClicked);
}

// Enter on a row defines its keys and goes no further: it would press
// the default button too.
void PreferenceDialog::keyPressEvent(QKeyEvent* event)
{
    // Key_Return is the main key, Key_Enter the one on the keypad.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == shortcutList) {
        event->accept();
        return;
    }
    AbstractDialog::keyPressEvent(event);
}

// Rebuilds all rows from the working copies. clear() deletes the old items, so pointers to them
// die, the current row is lost and rows hidden by the filter come back visible.
void PreferenceDialog::updateSCListView()
{
    shortcutList->clear();
    for (const auto& copy : shortcutCopies) {
        // Experimental actions are left out of the list only; they stay in shortcutCopies and
        // still count in the conflict check.
        if (!enableExperimental && isExperimentalAction(copy.first)) {
            continue;
        }
        shortcutList->addTopLevelItem(new ShortcutItem(copy.second));
    }
    shortcutList->resizeColumnToContents(0);
}

// Hides rows instead of removing them, so their keys and order survive. A row stays if its
// description or its keys contain the text; an empty text matches every row.
void PreferenceDialog::filterShortcutsTextChanged(const QString& text)
{
    for (int i = 0; i < shortcutList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = shortcutList->topLevelItem(i);
        const bool found = item->text(0).contains(text, Qt::CaseInsensitive)
                           || item->text(1).contains(text, Qt::CaseInsensitive);
        item->setHidden(!found);
    }
}

// Finds the working copy through the name that ShortcutItem stored in the row. Null means no
// current row, a row without a name, or a name that has no copy; callers then do nothing.
Shortcut* PreferenceDialog::currentShortcutCopy() const
{
    QTreeWidgetItem* item = shortcutList->currentItem();
    if (!item) {
        return nullptr;
    }
    const QString name = QString::fromLatin1(item->data(0, Qt::UserRole).toByteArray());
    if (name.isEmpty()) {
        return nullptr;
    }
    auto it = shortcutCopies.find(name);
    return it == shortcutCopies.end() ? nullptr : it->second;
}

// Call it only with the copy of the current row: the new keys are written to that row, and
// currentItem() is not checked for null here.
void PreferenceDialog::shortcutCopyEdited(Shortcut* copy)
{
    shortcutList->currentItem()->setText(1, copy->keysToString());
    shortcutsEdited = true;
    applySetActive(true);
}

void PreferenceDialog::defineShortcutClicked()
{
    Shortcut* copy = currentShortcutCopy();
    if (!copy) {
        return;
    }
    // The dialog wants a QMap, so the copies are gathered into one. It holds the same pointers,
    // not new shortcuts, so conflicts are checked against edits not yet applied.
    QMap<QString, Shortcut*> all;
    for (const auto& entry : shortcutCopies) {
        all.insert(entry.first, entry.second);
    }
    ShortcutCaptureDialog capture(copy, all, this);
    const int result = capture.exec();
    // Every other result, a cancelled dialog included, leaves the keys untouched.
    if (result != ShortcutCaptureDialog::AddKey && result != ShortcutCaptureDialog::ReplaceKeys) {
        return;
    }
    // Replace empties the old keys first, so the captured sequence ends up as the only one; Add
    // skips this and keeps them.
    if (result == ShortcutCaptureDialog::ReplaceKeys) {
        copy->clear();
    }
    copy->addShortcut(capture.capturedKey);
    shortcutCopyEdited(copy);
}

void PreferenceDialog::resetShortcutClicked()
{
    if (Shortcut* copy = currentShortcutCopy()) {
        copy->reset();
        shortcutCopyEdited(copy);
    }
}

void PreferenceDialog::clearShortcutClicked()
{
    if (Shortcut* copy = currentShortcutCopy()) {
        copy->clear();
        shortcutCopyEdited(copy);
    }
}

void PreferenceDialog::loadShortcutListClicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Load Shortcuts"), preferences.getString("application/paths/myShortcuts"),
        tr("Cantovia Shortcuts File") + " (*.xml)", nullptr, shortcutFileDialogOptions());
    // The path is null when the user cancels, and the current keys stay as they are.
    if (path.isNull()) {
        return;
    }
    preferences.setPreference("application/paths/myShortcuts", path);
    Shortcut::loadFromNewFile(path);
    // the page shows the loaded keys, and a later Apply keeps them
    makeShortcutCopies();
    // The rows must be rebuilt after the copies, since they are filled from them.
    updateSCListView();
    // New rows start out visible, so the text still in the filter field is applied again.
    filterShortcutsTextChanged(filterShortcuts->text());
}

void PreferenceDialog::saveShortcutListClicked()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save Shortcuts"), preferences.getString("application/paths/myShortcuts") + "/shortcuts.xml",
        tr("Cantovia Shortcuts File") + " (*.xml)", nullptr, shortcutFileDialogOptions());
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    preferences.setPreference("application/paths/myShortcuts", path);
    Shortcut::saveToNewFile(path);
}

// Prints the rows as the list shows them, in its current order and without those the filter hides.
void PreferenceDialog::printShortcutsClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    const QSizeF paper(Canzo::_defaultStyle.value(Sid::pageWidth).toDouble(),
                       Canzo::_defaultStyle.value(Sid::pageHeight).toDouble());
    printer.setPageSize(QPageSize(paper, QPageSize::Inch));
    printer.setCreator(QString("Cantovia Version: %1").arg(CANTOVIA_VERSION));
    // Coordinates now start at the corner of the paper, not of the printable area, so the margins
    // are worked out by hand below.
    printer.setFullPage(true);
    printer.setColorMode(QPrinter::Color);
    printer.setDocName(tr("Cantovia Shortcuts"));
    printer.setOutputFormat(QPrinter::NativeFormat);

    // The dialog changes this same printer object, so resolution and page height are read only
    // after it closes.
    QPrintDialog dialog(&printer, nullptr);
    dialog.setWindowTitle(tr("Print Shortcuts"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }

    QPainter p(&printer);
    // The painter is inactive when printing could not be started.
    if (!p.isActive()) {
        return;
    }
    // Device pixels per millimetre, from 25.4 mm to the inch: at 1200 dpi it is about 47.2, which
    // puts the left margin of 20 mm at about 945 pixels.
    const qreal mm = printer.logicalDpiY() / 25.4;
    const qreal pageHeight = printer.height();
    const qreal left = 20 * mm;
    const qreal top = 15 * mm;
    const qreal bottom = pageHeight - 15 * mm;
    const qreal gap = 5 * mm;

    const QFont font = p.font();
    // Measured for the printer, because widths in screen pixels would not fit its resolution.
    const QFontMetricsF metrics(font, &printer);
    qreal columnWidth = 0;
    // The widest description of all copies, hidden ones included, sets where the key column
    // starts, so filtering does not move it.
    for (const auto& copy : shortcutCopies) {
        columnWidth = qMax(columnWidth, metrics.horizontalAdvance(copy.second->descr()));
    }

    QFont headingFont(font);
    headingFont.setPointSize(14);
    headingFont.setWeight(75);
    p.setFont(headingFont);
    p.drawText(QPoint(int(left), int(top)), tr("Cantovia Shortcuts"));
    // y is a text baseline: the first row sits one heading line plus 5 mm below the title.
    qreal y = top + QFontMetricsF(headingFont, &printer).lineSpacing() + gap;
    p.setFont(font);

    // Keeps the first printed row on the title's page even if y is already past the bottom margin,
    // so no page carries the title alone.
    bool first = true;
    for (int i = 0; i < shortcutList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = shortcutList->topLevelItem(i);
        if (item->isHidden()) {
            continue;
        }
        // Checked before drawing, so a new page is started only when another visible row needs it.
        // Later pages have no heading and begin at the top margin.
        if (!first && y >= bottom) {
            printer.newPage();
            y = top;
        }
        first = false;
        p.drawText(QPoint(int(left), int(y)), item->text(0));
        p.drawText(QPoint(int(left + columnWidth + gap), int(y)), item->text(1));
        y += metrics.lineSpacing();
    }
    p.end();
}

}  // namespace Cv
