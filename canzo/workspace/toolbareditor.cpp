/*
 * Lets the user arrange the entries of three tool bars in a working copy, _lists, which goes to
 * the main window on OK. Selecting a tool bar fills the two item lists from that copy through
 * toolbarChanged and populateLists. The four move buttons change the items and then read the
 * action list back through updateNewToolbar, so edits survive a switch between tool bars. Indexes
 * 0, 1 and 2 stand for note input, file operations and playback controls in the names, the working
 * copy and the master lists, which must keep the same order.
 */
#include "toolbareditor.h"

#include <cstring>

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "icons.h"
#include "shortcut.h"
#include "workspace.h"
#include "workspacesmanager.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {
// Static storage, because items and _lists keep its bare address. Separators are recognised by
// their empty text, not by this address.
const char tbeSeparatorName[] = "";

const char* tbeItemName(const QListWidgetItem* item)
{
    // The item holds the address of the name as an integer, so the string must outlive the item.
    // An item without that data gives null.
    return reinterpret_cast<const char*>(item->data(Qt::UserRole).value<quintptr>());
}

bool tbeContains(const std::list<const char*>& l, const char* name)
{
    for (const char* n : l) {
        // Text is compared, since equal names in two lists need not share one address.
        if (std::strcmp(n, name) == 0) {
            return true;
        }
    }
    return false;
}

QIcon tbeIcon(Icons i)
{
    QIcon* icon = icons[int(i)];
    return icon ? *icon : QIcon();
}

QString tbeToolbarName(int i)
{
    // The macro just marks the texts for translation; the lookup happens at each call, so a
    // language change takes effect when init asks again. The index must be 0 to 2.
    static const char* const names[] = { QT_TRANSLATE_NOOP("toolbar", "Note Input"),
                                         QT_TRANSLATE_NOOP("toolbar", "File Operations"),
                                         QT_TRANSLATE_NOOP("toolbar", "Playback Controls") };
    return QCoreApplication::translate("toolbar", names[i]);
}
}  // namespace

ToolbarEditor::ToolbarEditor(QWidget* parent)
    : AbstractDialog(parent)
{
    setObjectName("ToolbarEditor");
    resize(719, 307);
    _workspaceLabel = new QLabel;
    _workspaceLabel->setObjectName("workspaceLabel");
    _workspaceName = new QLineEdit;
    _workspaceName->setObjectName("workspaceName");
    _workspaceName->setReadOnly(true);
    _toolbarLabel = new QLabel;
    _toolbarLabel->setObjectName("toolbarLabel");
    _actionsLabel = new QLabel;
    _actionsLabel->setObjectName("actionsLabel");
    _availableActionsLabel = new QLabel;
    _availableActionsLabel->setObjectName("availableActionsLabel");
    for (QLabel* l : { _toolbarLabel, _actionsLabel, _availableActionsLabel }) {
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    _toolbarList = new QListWidget;
    _toolbarList->setObjectName("toolbarList");
    _actionList = new QListWidget;
    _actionList->setObjectName("actionList");
    _availableList = new QListWidget;
    _availableList->setObjectName("availableList");
    auto toolButton = [](const char* name, Icons icon) {
        auto b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(tbeIcon(icon));
        return b;
    };
    _add = toolButton("add", Icons::goPrevious);
    _remove = toolButton("remove", Icons::goNext);
    _up = toolButton("up", Icons::arrowUp);
    _down = toolButton("down", Icons::arrowDown);
    auto buttonColumn = new QVBoxLayout;
    for (QToolButton* b : { _add, _remove, _up, _down }) {
        buttonColumn->addWidget(b);
    }
    buttonColumn->addStretch();
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto workspaceRow = new QHBoxLayout;
    workspaceRow->addWidget(_workspaceLabel);
    workspaceRow->addWidget(_workspaceName);
    auto grid = new QGridLayout(this);
    grid->addLayout(workspaceRow, 0, 0, 1, 5);
    grid->addWidget(_toolbarLabel, 1, 0);
    grid->addWidget(_actionsLabel, 1, 2);
    grid->addWidget(_availableActionsLabel, 1, 4);
    grid->addWidget(_toolbarList, 2, 0, 2, 2);
    grid->addWidget(_actionList, 2, 2, 2, 1);
    grid->addLayout(buttonColumn, 2, 3, 2, 1);
    grid->addWidget(_availableList, 2, 4, 2, 1);
    grid->addWidget(buttons, 4, 0, 1, 5);
    setTabOrder(_workspaceName, _toolbarList);
    setTabOrder(_toolbarList, _actionList);
    setTabOrder(_actionList, _add);
    setTabOrder(_add, _remove);
    setTabOrder(_remove, _up);
    setTabOrder(_up, _down);
    setTabOrder(_down, _availableList);

    // Rows are added and row 0 is selected before currentRowChanged is connected, so
    // toolbarChanged does not run during construction; the item lists stay empty until init or a
    // change of row.
    for (int i = 0; i < 3; ++i) {
        _toolbarList->addItem(tbeToolbarName(i));
    }
    _toolbarList->setCurrentRow(0);
    if (canzo) {
        _lists = { canzo->noteInputMenuEntries(), canzo->fileOperationEntries(), canzo->playbackControlEntries() };
    }
    retranslateTexts();

    connect(_toolbarList, &QListWidget::currentRowChanged, this, &ToolbarEditor::toolbarChanged);
    connect(_add, &QToolButton::clicked, this, &ToolbarEditor::addAction);
    connect(_remove, &QToolButton::clicked, this, &ToolbarEditor::removeAction);
    connect(_up, &QToolButton::clicked, this, &ToolbarEditor::upAction);
    connect(_down, &QToolButton::clicked, this, &ToolbarEditor::downAction);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Slots run in the order of connection, so accept closes the dialog first and the lists are
    // handed over right after. This accepted is the slot of this class, which hides the QDialog
    // signal of that name.
    connect(buttons, &QDialogButtonBox::accepted, this, &ToolbarEditor::accepted);
    WindowGeometry::restore(this);
}

void ToolbarEditor::retranslateTexts()
{
    setWindowTitle(tr("Edit Toolbar"));
    _workspaceLabel->setText(tr("Workspace:"));
    _toolbarLabel->setText(tr("Toolbar"));
    _actionsLabel->setText(tr("Actions"));
    _availableActionsLabel->setText(tr("Available Actions"));
    _down->setText(QString());
}

void ToolbarEditor::retranslate()
{
    retranslateTexts();
    init();
}

// Replaces the working copy, so edits not yet accepted are dropped. The constructor must have
// added the three tool bar rows, as their items are used without a check.
void ToolbarEditor::init()
{
    for (int i = 0; i < 3; ++i) {
        _toolbarList->item(i)->setText(tbeToolbarName(i));
    }
    Workspace* w = WorkspacesManager::currentWorkspace();
    // Having no current workspace counts as changeable.
    const bool readOnly = w && w->readOnly();
    QString name = w ? w->name() : QString();
    if (readOnly) {
        name += " " + tr("(not changeable)");
    }
    _workspaceName->setText(name);
    for (QToolButton* b : { _add, _remove, _up, _down }) {
        b->setEnabled(!readOnly);
    }
    if (canzo) {
        _lists = { canzo->noteInputMenuEntries(), canzo->fileOperationEntries(), canzo->playbackControlEntries() };
    }
    // Called directly, because the selected row has not changed and so no signal would refill the
    // lists.
    toolbarChanged(_toolbarList->currentRow());
}

void ToolbarEditor::toolbarChanged(int row)
{
    static const std::list<const char*>* const all[] = { &Cantovia::_allNoteInputMenuEntries,
                                                         &Cantovia::_allFileOperationEntries,
                                                         &Cantovia::_allPlaybackControlEntries };
    // The row is -1 when nothing is selected; the lists then stay as they are.
    if (row >= 0 && row < 3) {
        populateLists(*all[row], _lists[size_t(row)]);
    }
}

QListWidgetItem* ToolbarEditor::makeItem(const char* name) const
{
    auto item = new QListWidgetItem;
    // The name must not be null. An empty one is tested first, so no action is looked up for a
    // separator; a name without an action is shown as it stands.
    if (QAction* a = *name ? getAction(name) : nullptr) {
        item->setIcon(a->icon());
        // Takes out the mnemonic marks, so "&Open" is listed as "Open".
        item->setText(a->text().remove('&'));
    } else if (*name) {
        item->setText(QString::fromLatin1(name));
    } else {
        item->setText(tr("Separator"));
    }
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(name)));
    return item;
}

// Shows the current entries in their order, then offers what is left of the master list. With all
// = a, "", b, c and current = b, "", the action list gets b and Separator, and the available list
// gets a, c and one Separator.
void ToolbarEditor::populateLists(const std::list<const char*>& all, const std::list<const char*>& current)
{
    _actionList->clear();
    _availableList->clear();
    for (const char* name : current) {
        _actionList->addItem(makeItem(name));
    }
    for (const char* name : all) {
        if (*name && !tbeContains(current, name)) {
            _availableList->addItem(makeItem(name));
        }
    }
    _availableList->addItem(makeItem(tbeSeparatorName));
}

bool ToolbarEditor::isSeparator(const QListWidgetItem* item)
{
    const char* name = tbeItemName(item);
    return !name || !*name;
}

std::list<const char*> ToolbarEditor::itemNames(const QListWidget* list)
{
    std::list<const char*> names;
    for (int i = 0; i < list->count(); ++i) {
        const char* name = tbeItemName(list->item(i));
        // Null becomes the empty name, so that makeItem and tbeContains can dereference what they
        // find in _lists.
        names.push_back(name ? name : tbeSeparatorName);
    }
    return names;
}

void ToolbarEditor::updateNewToolbar(int toolbar)
{
    if (toolbar >= 0 && toolbar < 3) {
        // The whole list is taken over after each edit, so the order on screen is the order
        // stored.
        _lists[size_t(toolbar)] = itemNames(_actionList);
    }
}

void ToolbarEditor::addAction()
{
    const int row = _availableList->currentRow();
    if (row == -1) {
        return;
    }
    QListWidgetItem* item = _availableList->item(row);
    if (isSeparator(item)) {
        // A separator is copied and the offered one stays, so it can be added any number of times.
        // Other entries are moved out of the available list instead.
        item = makeItem(tbeSeparatorName);
    } else {
        item = _availableList->takeItem(row);
    }
    const int at = _actionList->currentRow();
    if (at == -1) {
        _actionList->addItem(item);
    } else {
        // The new item goes in front of the selected one: with row 1 selected it becomes row 1 and
        // the old one row 2. Without a selection it goes to the end.
        _actionList->insertItem(at, item);
    }
    updateNewToolbar(_toolbarList->currentRow());
}

void ToolbarEditor::removeAction()
{
    const int row = _actionList->currentRow();
    if (row == -1) {
        return;
    }
    QListWidgetItem* item = _actionList->takeItem(row);
    if (isSeparator(item)) {
        // takeItem hands ownership to the caller. The available list already offers a separator,
        // so this one is deleted rather than given back.
        delete item;
    } else {
        _availableList->addItem(item);
    }
    updateNewToolbar(_toolbarList->currentRow());
}

void ToolbarEditor::upAction()
{
    const int row = _actionList->currentRow();
    // Covers both no selection (-1) and the top row.
    if (row <= 0) {
        return;
    }
    QListWidgetItem* item = _actionList->takeItem(row);
    _actionList->insertItem(row - 1, item);
    // The selection follows the item, so repeated clicks carry the same entry further.
    _actionList->setCurrentRow(row - 1);
    updateNewToolbar(_toolbarList->currentRow());
}

void ToolbarEditor::downAction()
{
    const int row = _actionList->currentRow();
    // With three rows, row 2 is the last, and 2 >= 3 - 1 ends the call.
    if (row == -1 || row >= _actionList->count() - 1) {
        return;
    }
    QListWidgetItem* item = _actionList->takeItem(row);
    _actionList->insertItem(row + 1, item);
    _actionList->setCurrentRow(row + 1);
    updateNewToolbar(_toolbarList->currentRow());
}

void ToolbarEditor::accepted()
{
    Workspace* w = WorkspacesManager::currentWorkspace();
    // The same read-only test as in init, since OK stays enabled for a workspace that cannot be
    // changed.
    if ((w && w->readOnly()) || !canzo) {
        return;
    }
    canzo->noteInputMenuEntries() = _lists[0];
    canzo->fileOperationEntries() = _lists[1];
    canzo->playbackControlEntries() = _lists[2];
    canzo->populateNoteInputMenu();
    canzo->populateFileOperations();
    canzo->populatePlaybackControls();
    if (w) {
        // Starts the workspace's save timer, so the file is written from the event loop, after
        // this slot has returned.
        w->setDirty(true);
    }
}

void ToolbarEditor::hideEvent(QHideEvent* e)
{
    // Runs however the dialog is hidden, so the geometry is kept after Cancel too; the constructor
    // restores it.
    WindowGeometry::save(this);
    AbstractDialog::hideEvent(e);
}

}  // namespace Cv
