/*
 * Fills a window with a tree on the left and a stack of pages on the right, and opens or hides it
 * for the main window. Each tree item stores the index of its page under Qt::UserRole, and
 * currentChanged uses that number to flip the stack. Items and pages must therefore be added in
 * step, and a page taken out or moved would leave later items pointing at the wrong one. Closing
 * the window saves the two editors and reports back to the menu action.
 */
#include "masterpalette.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "dialogs/keyeditor.h"
#include "palette.h"
#include "palettescrollarea.h"
#include "shortcut.h"
#include "smuflranges.h"
#include "symboldialog.h"
#include "timedialog.h"
#include "windows/windowgeometry.h"

namespace Cv {

// Qt::Dialog gives it a window of its own although it has a parent.
MasterPalette::MasterPalette(QWidget* parent) : QWidget(parent, Qt::WindowFlags(Qt::Dialog))
{
    // Must come first: addPalette and the lines below use the tree and the stack made there.
    setupUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    addPalette(Cantovia::newClefsPalette(false));

    _keyEditor = new KeyEditor;
    _keyItem = new QTreeWidgetItem();
    // The count before the widget is added is the index it will get: with one page present the
    // count is 1, and the new page becomes number 1. Reading it after addWidget would be one too
    // high. The item has no text until retranslate runs.
    _keyItem->setData(0, Qt::UserRole, stack->count());
    stack->addWidget(_keyEditor);
    treeWidget->addTopLevelItem(_keyItem);

    _timeItem = new QTreeWidgetItem();
    _timeItem->setData(0, Qt::UserRole, stack->count());
    _timeDialog = new TimeDialog;
    stack->addWidget(_timeDialog);
    treeWidget->addTopLevelItem(_timeItem);

    addPalette(Cantovia::newBracketsPalette());
    addPalette(Cantovia::newAccidentalsPalette(false));
    addPalette(Cantovia::newArticulationsPalette());
    addPalette(Cantovia::newOrnamentsPalette());
    addPalette(Cantovia::newBreathPalette());
    addPalette(Cantovia::newGraceNotePalette());
    addPalette(Cantovia::newNoteHeadsPalette());
    addPalette(Cantovia::newLinesPalette());
    addPalette(Cantovia::newBarLinePalette());
    addPalette(Cantovia::newArpeggioPalette());
    addPalette(Cantovia::newTremoloPalette());
    addPalette(Cantovia::newTextPalette(false));
    addPalette(Cantovia::newTempoPalette(false));
    addPalette(Cantovia::newDynamicsPalette(false));
    addPalette(Cantovia::newFingeringPalette());
    addPalette(Cantovia::newRepeatsPalette());
    addPalette(Cantovia::newFretboardDiagramPalette());
    addPalette(Cantovia::newAccordionPalette());
    addPalette(Cantovia::newBagpipeEmbellishmentPalette());
    addPalette(Cantovia::newBreaksPalette());
    addPalette(Cantovia::newFramePalette());
    addPalette(Cantovia::newBeamPalette());

    _symbolItem = new QTreeWidgetItem();
    // Kept in a member because two items share this page, the Symbols entry and its "All symbols"
    // child, and clicked compares against it.
    _idxAllSymbols = stack->count();
    _symbolItem->setData(0, Qt::UserRole, _idxAllSymbols);
    _symbolItem->setText(0, QCoreApplication::translate("MasterPalette", "Symbols"));
    treeWidget->addTopLevelItem(_symbolItem);
    stack->addWidget(new SymbolDialog("All symbols"));

    const QMap<QString, QStringList>& ranges = smuflRanges();
    for (auto i = ranges.cbegin(); i != ranges.cend(); ++i) {
        const QString& range = i.key();
        auto child = new QTreeWidgetItem(QStringList(range));
        if (range == "All symbols") {
            // Reuses the page made above, so no second dialog is built for this range.
            child->setData(0, Qt::UserRole, _idxAllSymbols);
            // the first child, ahead of the ranges
            _symbolItem->insertChild(0, child);
            continue;
        }
        child->setData(0, Qt::UserRole, stack->count());
        stack->addWidget(new SymbolDialog(range));
        _symbolItem->addChild(child);
    }

    // Connected after the tree is filled, so filling it cannot flip pages.
    connect(treeWidget, &QTreeWidget::currentItemChanged, this, &MasterPalette::currentChanged);
    connect(treeWidget, &QTreeWidget::itemClicked, this, &MasterPalette::clicked);
    retranslate(true);
    // Comes after the default size from setupUi, which would otherwise replace the restored one.
    WindowGeometry::restore(this);
}

void MasterPalette::setupUi()
{
    setObjectName("MasterPalette");
    resize(878, 407);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("splitter");
    treeWidget = new QTreeWidget(splitter);
    treeWidget->setObjectName("treeWidget");
    treeWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    treeWidget->setRootIsDecorated(false);
    treeWidget->setAllColumnsShowFocus(true);
    treeWidget->header()->setVisible(false);
    treeWidget->setHeaderLabel("1");
    stack = new QStackedWidget(splitter);
    stack->setObjectName("stack");
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    verticalLayout->addWidget(splitter);
    setWindowTitle(tr("Master Palette"));
}

void MasterPalette::addPalette(Palette* palette)
{
    palette->setReadOnly(true);
    auto sa = new PaletteScrollArea(palette);
    sa->setRestrictHeight(false);
    // The name is translated with its "&&" still in place, since that is the lookup key. Only then
    // is the pair, which Qt uses for a literal ampersand in labels, cut to the single "&" a tree
    // item shows.
    auto item = new QTreeWidgetItem(
        QStringList(QCoreApplication::translate("Palette", qPrintable(palette->name())).replace("&&", "&")));
    item->setData(0, Qt::UserRole, stack->count());
    stack->addWidget(sa);
    treeWidget->addTopLevelItem(item);
}

// Adds a page but no tree item; the caller has to add one holding this page's index to make it
// reachable from the list.
Palette* MasterPalette::createPalette(int w, int h, bool grid, double mag)
{
    auto sp = new Palette;
    sp->setMag(mag);
    sp->setGrid(w, h);
    sp->setDrawGrid(grid);
    sp->setReadOnly(true);
    stack->addWidget(new PaletteScrollArea(sp));
    return sp;
}

// Matches the displayed, translated text of top-level items only, so symbol ranges are not found.
// The first match wins, and without one the selection stays. Setting the current item flips the
// page through currentChanged.
void MasterPalette::selectItem(const QString& s)
{
    for (int idx = 0; idx < treeWidget->topLevelItemCount(); ++idx) {
        if (treeWidget->topLevelItem(idx)->text(0) == s) {
            treeWidget->setCurrentItem(treeWidget->topLevelItem(idx));
            break;
        }
    }
}

QString MasterPalette::selectedItem()
{
    QTreeWidgetItem* item = treeWidget->currentItem();
    return item ? item->text(0) : QString();
}

void MasterPalette::currentChanged(QTreeWidgetItem* item, QTreeWidgetItem*)
{
    if (!item) {
        return;
    }
    // An item with no stored number reads as 0, the first page; only an explicit -1 means no page.
    const int idx = item->data(0, Qt::UserRole).toInt();
    if (idx != -1) {
        stack->setCurrentIndex(idx);
    }
}

void MasterPalette::clicked(QTreeWidgetItem* item, int)
{
    const int idx = item->data(0, Qt::UserRole).toInt();
    if (idx == _idxAllSymbols) {
        // The tree draws no expand arrows at the top level, so a click on Symbols has to open and
        // close its ranges.
        item->setExpanded(!item->isExpanded());
        // Clicking the item that is already current emits no currentItemChanged, so the page is
        // set here as well.
        stack->setCurrentIndex(_idxAllSymbols);
    }
}

void MasterPalette::retranslate(bool firstTime)
{
    _keyItem->setText(0, QCoreApplication::translate("Palette", "Key Signatures"));
    _timeItem->setText(0, QCoreApplication::translate("Palette", "Time Signatures"));
    _symbolItem->setText(0, QCoreApplication::translate("MasterPalette", "Symbols"));
    // On the first call setupUi has just set the title.
    if (!firstTime) {
        setWindowTitle(tr("Master Palette"));
    }
}

void MasterPalette::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate(false);
    }
}

void MasterPalette::keyPressEvent(QKeyEvent* ev)
{
    // A plain QWidget does not close on Escape as a QDialog does. Going through close() makes
    // closeEvent run.
    if (ev->key() == Qt::Key_Escape && ev->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(ev);
}

void MasterPalette::closeEvent(QCloseEvent* event)
{
    WindowGeometry::save(this);
    // Unsaved edits in the two editor pages are written before closed(false) goes out. Hiding the
    // window with setVisible(false) does not pass through here.
    if (_timeDialog->dirty()) {
        _timeDialog->save();
    }
    if (_keyEditor->dirty()) {
        _keyEditor->save();
    }
    emit closed(false);
    QWidget::closeEvent(event);
}

void Cantovia::showMasterPalette(const QString& s)
{
    QAction* a = getAction("masterpalette");
    if (!_masterPalette) {
        _masterPalette = new MasterPalette(this);
        if (a) {
            // closeEvent emits closed(false), which unchecks the action when the user closes the
            // window directly.
            connect(_masterPalette, &MasterPalette::closed, a, &QAction::setChecked);
        }
        stackUnder(_masterPalette);
    }
    // a checkable action tells whether the window shows; else the window itself
    const bool checkable = a && a->isCheckable();
    bool show = checkable ? a->isChecked() : !_masterPalette->isVisible();
    if (!s.isEmpty()) {
        // A named call hides the window only if it already shows that entry. With "Symbols" open,
        // asking for "Symbols" hides it, while asking for another entry keeps it open and switches
        // the page.
        show = !(_masterPalette->isVisible() && _masterPalette->selectedItem() == s);
        if (checkable) {
            // The name may have overruled the action's state, so the action is brought back in
            // line with the window.
            a->setChecked(show);
        }
    }
    _masterPalette->setVisible(show);
    if (!s.isEmpty()) {
        _masterPalette->selectItem(s);
    }
}

}  // namespace Cv
