#include "paletteworkspace.h"

#include <QMimeData>
#include <QStandardItemModel>

#include "preferences.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

PaletteWorkspace::PaletteWorkspace(PaletteTreeModel* user, PaletteTreeModel* master, QObject* parent)
    : QObject(parent), _userPalette(user), _masterPalette(master)
{
    if (user) {
        user->setParent(this);
        connect(user, &PaletteTreeModel::treeChanged, this, &PaletteWorkspace::userPaletteChanged);
    }
    if (master) {
        master->setParent(this);
    }
    _preferenceListener = preferences.addOnSetListener([this](const QString& key, const QVariant&) {
        if (key == "application/useSinglePalette") {
            emit singlePaletteChanged();
        }
    });
}

PaletteWorkspace::~PaletteWorkspace()
{
    preferences.removeOnSetListener(_preferenceListener);
}

bool PaletteWorkspace::singlePalette() const
{
    return preferences.getBool("application/useSinglePalette");
}

void PaletteWorkspace::setSinglePalette(bool val)
{
    if (val != singlePalette()) {
        preferences.setPreference("application/useSinglePalette", val);
    }
}

void PaletteWorkspace::setUserPaletteTree(std::unique_ptr<PaletteTree> tree)
{
    if (_userPalette) {
        disconnect(_userPalette, &PaletteTreeModel::treeChanged, this, &PaletteWorkspace::userPaletteChanged);
        _userPalette->setPaletteTree(std::move(tree));
    } else {
        _userPalette = new PaletteTreeModel(std::move(tree), this);
    }
    connect(_userPalette, &PaletteTreeModel::treeChanged, this, &PaletteWorkspace::userPaletteChanged);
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
    auto tree = std::make_unique<PaletteTree>();
    if (!tree->read(e)) {
        return false;
    }
    setUserPaletteTree(std::move(tree));
    return true;
}

QModelIndex PaletteWorkspace::paletteOfSameType(const QModelIndex& index, const QAbstractItemModel* model)
{
    const QVariant type = index.data(PaletteTreeModel::PaletteTypeRole);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex i = model->index(row, 0);
        if (i.data(PaletteTreeModel::PaletteTypeRole) == type) {
            return i;
        }
    }
    return QModelIndex();
}

QAbstractItemModel* PaletteWorkspace::availableExtraPalettesModel() const
{
    auto list = new QStandardItemModel;
    list->setItemRoleNames({ { Qt::DisplayRole, "display" },
                             { Qt::UserRole + 1, "custom" },
                             { Qt::UserRole + 2, "paletteIndex" } });
    const auto add = [list](const QModelIndex& i, bool custom) {
        auto item = new QStandardItem(i.data(Qt::DisplayRole).toString());
        item->setData(custom, Qt::UserRole + 1);
        item->setData(QVariant::fromValue(QPersistentModelIndex(i)), Qt::UserRole + 2);
        list->appendRow(item);
    };
    for (int row = 0; row < _masterPalette->rowCount(); ++row) {
        const QModelIndex i = _masterPalette->index(row, 0);
        if (!paletteOfSameType(i, _userPalette).isValid()) {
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
        QMimeData* data = _masterPalette->mimeData({ QModelIndex(index) });
        const bool ok = _userPalette->dropMimeData(data, Qt::CopyAction, 0, 0, QModelIndex());
        data->deleteLater();
        return ok;
    }
    return false;
}

}  // namespace Cv
