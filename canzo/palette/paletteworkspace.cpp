/*
 * Serves the palette UI from three tree models: the user's model takes the edits, the master
 * supplies palettes and cells to add, and the default is tried first when a palette is reset. The
 * main and custom views with their controllers are built on first request and then kept, so they
 * stay bound to one user model while its tree may be swapped beneath them. Pool models, pool
 * controllers and the list of extra palettes are made anew at each call and left to the script
 * engine. Indices arriving from the views are mapped back to the user's model before it is
 * changed.
 */
#include "paletteworkspace.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardItemModel>

#include "appglobals.h"
#include "mainwindow.h"
#include "core/canzo.h"
#include "customizedcellfilter.h"
#include "excludepalettecellfilter.h"
#include "filterpalettetreemodel.h"
#include "palettecellfilterproxymodel.h"
#include "paletteindex.h"
#include "palettepanel.h"
#include "palettetree.h"
#include "prefs/preferences.h"
#include "userpalettecontroller.h"
#include "visibilitycellfilter.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The names of the open palettes, in the order of the dock.
const char* const kExpandedPalettesKey = "expandedPalettes";

}  // namespace

// Takes ownership of both models by becoming their parent. Without a user model,
// setUserPaletteTree makes one later, and that has to happen before the views, pools or commands
// are used, since they reach for the user's model without checking it.
PaletteWorkspace::PaletteWorkspace(PaletteTreeModel* user, PaletteTreeModel* master, QObject* parent)
    : QObject(parent), _userPalette(user), _masterPalette(master)
{
    if (user) {
        user->setParent(this);
        connect(user, &PaletteTreeModel::treeChanged, this, &PaletteWorkspace::userPaletteChanged);
        watchExpanded();
    }
    if (master) {
        master->setParent(this);
    }
    // Writers of the preference other than setSinglePalette also end up here, so the property's
    // change signal follows the stored value and not the setter.
    _preferenceListener = preferences.addOnSetListener([this](const QString& key, const QVariant&) {
        if (key == "application/useSinglePalette") {
            emit singlePaletteChanged();
        }
    });
}

PaletteWorkspace::~PaletteWorkspace()
{
    // The listener holds a bare this, so it has to be removed here; otherwise a later preference
    // change would call into a destroyed workspace.
    preferences.removeOnSetListener(_preferenceListener);
}

bool PaletteWorkspace::singlePalette() const
{
    return preferences.getBool("application/useSinglePalette");
}

void PaletteWorkspace::setSinglePalette(bool val)
{
    // No signal is sent from here: the preference listener sends it once the value is set.
    if (val != singlePalette()) {
        preferences.setPreference("application/useSinglePalette", val);
    }
}

// Replaces the whole tree without reporting it as a user change: userPaletteChanged is
// disconnected during the swap and connected again afterwards. The connections made by
// watchExpanded stay in place throughout.
void PaletteWorkspace::setUserPaletteTree(std::unique_ptr<PaletteTree> tree)
{
    // The open palettes have to be marked before the model gets the tree. If the swap signals
    // treeChanged, storeExpanded runs at once and would otherwise overwrite the stored names with
    // those of a tree not yet restored.
    restoreExpanded(tree.get());
    if (_userPalette) {
        disconnect(_userPalette, &PaletteTreeModel::treeChanged, this, &PaletteWorkspace::userPaletteChanged);
        // The model object stays and just its tree changes, because the cached proxies, filters
        // and controllers hold pointers to the model.
        _userPalette->setPaletteTree(std::move(tree));
    } else {
        _userPalette = new PaletteTreeModel(std::move(tree), this);
        watchExpanded();
    }
    connect(_userPalette, &PaletteTreeModel::treeChanged, this, &PaletteWorkspace::userPaletteChanged);
}

// To be called once for each user model, either from the constructor or when setUserPaletteTree
// makes the model. A second call would connect the lambdas again and store twice.
void PaletteWorkspace::watchExpanded()
{
    connect(_userPalette, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                if (roles.contains(PaletteTreeModel::PaletteExpandedRole)) {
                    storeExpanded();
                }
            });
    // a palette removed, moved or renamed while open
    connect(_userPalette, &PaletteTreeModel::treeChanged, this, [this]() { storeExpanded(); });
}

void PaletteWorkspace::storeExpanded() const
{
    const PaletteTree* tree = _userPalette ? _userPalette->paletteTree() : nullptr;
    if (!tree) {
        return;
    }
    QStringList names;
    for (const std::unique_ptr<PalettePanel>& p : tree->palettes) {
        if (p->expanded()) {
            names.append(p->name());
        }
    }
    QSettings settings;
    // This runs at each change of the tree, so an unchanged list is not written again. A missing
    // key also reads as an empty list, hence the second test: with no palette open, the key is
    // still created.
    if (settings.value(kExpandedPalettesKey).toStringList() != names || !settings.contains(kExpandedPalettesKey)) {
        settings.setValue(kExpandedPalettesKey, names);
    }
}

// Opens palettes by name and closes none, so one already marked open in the tree stays open.
// Stored names that match no palette are ignored.
void PaletteWorkspace::restoreExpanded(PaletteTree* tree)
{
    // A start with factory settings leaves the tree as it came.
    if (!tree || useFactorySettings) {
        return;
    }
    QStringList names = QSettings().value(kExpandedPalettesKey).toStringList();
    // palettes of one name open in their order
    for (const std::unique_ptr<PalettePanel>& p : tree->palettes) {
        const int i = names.indexOf(p->name());
        if (i >= 0) {
            p->setExpanded(true);
            // Each stored name opens one palette. With two palettes called Clefs and one stored
            // Clefs, the first opens and the second finds no name left; with two stored, both
            // open.
            names.removeAt(i);
        }
    }
}

void PaletteWorkspace::setDefaultPaletteTree(std::unique_ptr<PaletteTree> tree)
{
    if (_defaultPalette) {
        _defaultPalette->setPaletteTree(std::move(tree));
    } else {
        _defaultPalette = new PaletteTreeModel(std::move(tree), this);
    }
}

void PaletteWorkspace::write(XmlWriter& xml) const
{
    if (_userPalette && _userPalette->paletteTree()) {
        _userPalette->paletteTree()->write(xml);
    }
}

bool PaletteWorkspace::read(XmlReader& e)
{
    // The tree is read apart from the model, so a failed read leaves the current palettes as they
    // were.
    auto tree = std::make_unique<PaletteTree>();
    if (!tree->read(e)) {
        return false;
    }
    setUserPaletteTree(std::move(tree));
    return true;
}

// Chains two proxies over the user's model: the inner one drops hidden rows, the outer one applies
// the search. The inner proxy is a child of the outer, which is a child of the workspace, so they
// go together.
QAbstractItemModel* PaletteWorkspace::mainPaletteModel()
{
    if (!_mainPalette) {
        auto search = new PaletteCellFilterProxyModel(this);
        search->setFilterCaseSensitivity(Qt::CaseInsensitive);
        auto visible = new QSortFilterProxyModel(search);
        visible->setFilterRole(PaletteTreeModel::VisibleRole);
        // The proxy compares the role's data as text, and a true bool reads as "true".
        visible->setFilterFixedString("true");
        visible->setSourceModel(_userPalette);
        search->setSourceModel(visible);
        _mainPalette = search;
    }
    return _mainPalette;
}

AbstractPaletteController* PaletteWorkspace::getMainPaletteController()
{
    if (!_mainPaletteController) {
        _mainPaletteController = new UserPaletteController(mainPaletteModel(), _userPalette, this);
        _mainPaletteController->setVisible(true);
        _mainPaletteController->setCustom(false);
        _mainPaletteController->setFilterCustom(false);
        _mainPaletteController->setUserEditable(true);
    }
    return _mainPaletteController;
}

FilterPaletteTreeModel* PaletteWorkspace::customElementsPaletteModel()
{
    if (!_customPalette) {
        auto filter = new VisibilityCellFilter(false);
        // A cell has to pass both filters: hidden and custom.
        filter->addChainedFilter(new CustomizedCellFilter(true));
        _customPalette = new FilterPaletteTreeModel(filter, _userPalette, this);
    }
    return _customPalette;
}

AbstractPaletteController* PaletteWorkspace::getCustomElementsPaletteController()
{
    if (!_customElementsPaletteController) {
        _customElementsPaletteController =
            new UserPaletteController(customElementsPaletteModel(), _userPalette, this);
        _customElementsPaletteController->setVisible(false);
        _customElementsPaletteController->setCustom(true);
        _customElementsPaletteController->setFilterCustom(true);
        _customElementsPaletteController->setUserEditable(true);
    }
    return _customElementsPaletteController;
}

FilterPaletteTreeModel* PaletteWorkspace::poolPaletteModel(const QModelIndex& index) const
{
    const QModelIndex userIndex = convertProxyIndex(index, _userPalette);
    PaletteCellFilter* filter = _userPalette->getFilter(userIndex);
    // Without a filter for this index there is no pool to show, and the caller gets null.
    if (!filter) {
        return nullptr;
    }
    auto pool = new FilterPaletteTreeModel(filter, _masterPalette);
    // The engine collects the model once no script refers to it, which requires that it has no
    // parent. A C++ caller would have to delete it itself.
    QQmlEngine::setObjectOwnership(pool, QQmlEngine::JavaScriptOwnership);
    return pool;
}

// Looks for the same entry in the pool first and, failing that, for the pool's palette of the same
// content type. The result is invalid when the index carries no such type.
QModelIndex PaletteWorkspace::poolPaletteIndex(const QModelIndex& index, FilterPaletteTreeModel* poolPalette) const
{
    const QModelIndex same = convertIndex(index, poolPalette);
    if (same.isValid()) {
        return same;
    }
    const QVariant contentType = index.data(PaletteTreeModel::PaletteContentTypeRole);
    if (!contentType.canConvert<PalettePanel::Type>()) {
        return QModelIndex();
    }
    return findPaletteIndex(poolPalette, contentType.value<PalettePanel::Type>());
}

AbstractPaletteController* PaletteWorkspace::poolPaletteController(FilterPaletteTreeModel* poolPalette,
                                                                   const QModelIndex& rootIndex) const
{
    Q_UNUSED(rootIndex);
    // The pool is what is shown, while the user's model is passed along as the second model.
    auto c = new UserPaletteController(poolPalette, _userPalette);
    c->setVisible(false);
    c->setCustom(false);
    c->setFilterCustom(true);
    c->setUserEditable(false);
    QQmlEngine::setObjectOwnership(c, QQmlEngine::JavaScriptOwnership);
    return c;
}

QModelIndex PaletteWorkspace::customElementsPaletteIndex(const QModelIndex& index)
{
    FilterPaletteTreeModel* custom = customElementsPaletteModel();
    // The custom model keeps all the user's palettes in their order, so a user row serves there
    // directly. The main model leaves out hidden ones: if user row 0 is hidden, main row 0 maps to
    // user row 1, and row 1 is taken from the custom model.
    if (index.model() == mainPaletteModel() && !index.parent().isValid()) {
        const QModelIndex userIndex = convertProxyIndex(index, _userPalette);
        return custom->index(userIndex.row(), 0);
    }
    return convertIndex(index, custom);
}

QAbstractItemModel* PaletteWorkspace::availableExtraPalettesModel() const
{
    auto list = new QStandardItemModel;
    QQmlEngine::setObjectOwnership(list, QQmlEngine::JavaScriptOwnership);
    list->setItemRoleNames({ { Qt::DisplayRole, "display" },
                             { Qt::UserRole + 1, "custom" },
                             { Qt::UserRole + 2, "paletteIndex" } });
    const auto add = [list](const QModelIndex& i, bool custom) {
        auto item = new QStandardItem(i.data(Qt::DisplayRole).toString());
        item->setData(custom, Qt::UserRole + 1);
        // A persistent index follows its palette when rows move while the list is in use, and
        // turns invalid if the palette goes, which addPalette then refuses.
        item->setData(QVariant::fromValue(QPersistentModelIndex(i)), Qt::UserRole + 2);
        list->appendRow(item);
    };
    for (int row = 0; row < _masterPalette->rowCount(); ++row) {
        const QModelIndex i = _masterPalette->index(row, 0);
        // No counterpart in the user's model means that the user lacks this palette.
        if (!convertIndex(i, _userPalette).isValid()) {
            add(i, false);
        }
    }
    for (int row = 0; row < _userPalette->rowCount(); ++row) {
        const QModelIndex i = _userPalette->index(row, 0);
        if (!i.data(PaletteTreeModel::VisibleRole).toBool()) {
            add(i, i.data(PaletteTreeModel::CustomRole).toBool());
        }
    }
    return list;
}

// Expects an index of the user's or master model itself, as availableExtraPalettesModel hands out;
// a proxy's index is refused.
bool PaletteWorkspace::addPalette(const QPersistentModelIndex& index)
{
    if (!index.isValid()) {
        return false;
    }
    if (index.model() == _userPalette) {
        if (!_userPalette->setData(index, true, PaletteTreeModel::VisibleRole)) {
            return false;
        }
        return _userPalette->moveRows(index.parent(), index.row(), 1, index.parent(), 0);
    }
    if (index.model() == _masterPalette) {
        // The copy goes through the drag and drop path: the palette is packed as mime data and
        // dropped at row 0 of the root.
        QMimeData* data = _masterPalette->mimeData({ QModelIndex(index) });
        const bool ok = _userPalette->dropMimeData(data, Qt::CopyAction, 0, 0, QModelIndex());
        data->deleteLater();
        return ok;
    }
    return false;
}

// Refuses anything but a custom palette indexed in the user's model itself. The index is
// persistent because the question box runs an event loop, during which rows may shift.
bool PaletteWorkspace::removeCustomPalette(const QPersistentModelIndex& index)
{
    if (!index.isValid() || index.model() != _userPalette || !index.data(PaletteTreeModel::CustomRole).toBool()) {
        return false;
    }
    const auto answer = QMessageBox::question(nullptr, QString(),
                                              tr("Do you want to permanently delete this custom palette?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes) {
        return false;
    }
    return _userPalette->removeRows(index.row(), 1, index.parent());
}

bool PaletteWorkspace::resetPalette(const QModelIndex& index)
{
    if (!index.isValid()) {
        return false;
    }
    // The question is skipped when both flags are set, as no one could answer it in a test run
    // without a GUI.
    if (!(Canzo::noGui && Canzo::testMode)) {
        const auto answer = QMessageBox::question(
            nullptr, QString(),
            tr("Do you want to restore this palette to its default state? All changes to this palette will be lost."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes) {
            return false;
        }
    }
    // The default model is preferred and the master is the fallback.
    QModelIndex restore;
    if (_defaultPalette) {
        restore = convertIndex(index, _defaultPalette);
    }
    if (!restore.isValid()) {
        restore = convertIndex(index, _masterPalette);
    }
    // Place, visibility and expansion have to be read before the removal, after which the index no
    // longer points to this palette. The parent is persistent so that it outlives the removal.
    const QModelIndex userIndex = convertProxyIndex(index, _userPalette);
    const QPersistentModelIndex parent(userIndex.parent());
    const int row = userIndex.row();
    const int column = userIndex.column();
    const QVariant visible = index.data(PaletteTreeModel::VisibleRole);
    const QVariant expanded = index.data(PaletteTreeModel::PaletteExpandedRole);
    if (!_userPalette->removeRows(row, 1, parent)) {
        return false;
    }
    if (restore.isValid()) {
        auto model = const_cast<QAbstractItemModel*>(restore.model());
        QMimeData* data = model->mimeData({ restore });
        _userPalette->dropMimeData(data, Qt::CopyAction, row, column, parent);
        data->deleteLater();
    } else {
        // Neither model knows the palette, so a new row takes its place.
        _userPalette->insertRows(row, 1, parent);
    }
    // The row now holds another palette, so its index is fetched anew before the kept state is put
    // back.
    const QModelIndex now = _userPalette->index(row, column, parent);
    _userPalette->setData(now, visible, PaletteTreeModel::VisibleRole);
    _userPalette->setData(now, expanded, PaletteTreeModel::PaletteExpandedRole);
    return true;
}

bool PaletteWorkspace::savePalette(const QModelIndex& index)
{
    const PalettePanel* panel = _userPalette->findPalettePanel(convertProxyIndex(index, _userPalette));
    if (!panel || !canzo) {
        return false;
    }
    const QString name = QCoreApplication::translate("Palette", panel->name().toUtf8().constData());
    // False asks for a name to save under, with the translated palette name proposed; loadPalette
    // passes true. An empty answer ends the command with nothing written.
    const QString path = mainWindowPaletteFilename(false, name);
    if (path.isEmpty()) {
        return false;
    }
    return panel->writeToFile(path);
}

bool PaletteWorkspace::loadPalette(const QModelIndex& index)
{
    if (!canzo) {
        return false;
    }
    const QString path = mainWindowPaletteFilename(true, QString());
    if (path.isEmpty()) {
        return false;
    }
    // The file is read into a separate panel, so a failed read leaves the user's palettes alone.
    auto panel = std::make_unique<PalettePanel>(PalettePanel::Type::Custom);
    if (!panel->readFromFile(path)) {
        return false;
    }
    // Set again after the read, so that the palette enters as custom whatever type the file gave
    // it.
    panel->setType(PalettePanel::Type::Custom);
    const QModelIndex userIndex = convertProxyIndex(index, _userPalette);
    return _userPalette->insertPalettePanel(std::move(panel), userIndex.row(), userIndex.parent());
}

bool PaletteWorkspace::needsItemDestructionAccessibilityWorkaround() const
{
    return QAccessible::isActive();
}

}  // namespace Cv
