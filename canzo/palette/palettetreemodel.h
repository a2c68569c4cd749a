/*
 * Presents an owned palette tree through Qt's item model interface, so that views can read, edit,
 * reorder and drag its panels and cells. Views address items by QModelIndex, and the find methods
 * lead from an index back to the panel or cell behind it. Beside the tree the model keeps a
 * changed flag and a switch for blocking the change signal.
 */
#ifndef CV_PALETTETREEMODEL_H
#define CV_PALETTETREEMODEL_H

#include <memory>

#include <QAbstractItemModel>

#include "palettetree.h"

namespace Cv {

class ExcludePaletteCellFilter;
class Selection;

// The item model over a palette tree: panels at the top level, their
// cells below.
class PaletteTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum PaletteTreeModelRoles {
        // Counts up from Qt::UserRole (256) to stay clear of Qt's built-in roles: VisibleRole is
        // 257 and CellActiveRole 266. A role inserted in the middle renumbers those after it.
        PaletteCellRole = Qt::UserRole,
        VisibleRole,
        CustomRole,
        EditableRole,
        MimeDataRole,
        GridSizeRole,
        DrawGridRole,
        PaletteExpandedRole,
        PaletteTypeRole,
        PaletteContentTypeRole,
        CellActiveRole
    };
    // Puts the role names in the meta-object, so QML, where PaletteWidget registers this class as
    // uncreatable, can use them as PaletteTreeModel.VisibleRole.
    Q_ENUM(PaletteTreeModelRoles)

    static constexpr const char* cellMimeType = "application/cantovia/palette/cell";
    static constexpr const char* panelMimeType = "application/cantovia/palette/panel";
    static constexpr const char* symbolMimeType = "application/cantovia/symbol";

    explicit PaletteTreeModel(std::unique_ptr<PaletteTree> tree, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    using QObject::parent;
    // This overload hides QObject::parent(), which the using declaration above brings back.
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Qt passes row and column as -1 when the drop lands on the parent item itself instead of
    // between its rows.
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The pointer is borrowed: the model keeps ownership, so don't hold it across
    // setPaletteTree().
    const PaletteTree* paletteTree() const { return _paletteTree.get(); }
    const PaletteTree* tree() const { return _paletteTree.get(); }
    void setPaletteTree(std::unique_ptr<PaletteTree> tree);

    PalettePanel* findPalettePanel(const QModelIndex& index) const;
    PaletteCellPtr findCell(const QModelIndex& index) const;
    PalettePanel* iptrToPalettePanel(void* iptr, int* idx = nullptr) const;
    QModelIndex findPaletteCell(const PaletteCell& cell, const QModelIndex& parent) const;
    // A new filter of the cells the panel lacks, owned by the caller; null
    // when the index is no panel.
    ExcludePaletteCellFilter* getFilter(const QModelIndex& index);
    // The panel is taken by value, so the caller's pointer is empty after the call even when the
    // result is false.
    bool insertPalettePanel(std::unique_ptr<PalettePanel> panel, int row, const QModelIndex& parent = QModelIndex());

    // Shows which beam mode cells fit the selection.
    void updateCellsState(const Selection& sel);
    void retranslate();

    bool blockTreeChanged(bool block);
    bool treeChangedFlag() const { return _treeChanged; }

public slots:
    void itemDataChanged(const QModelIndex& index);
    void setTreeChanged();
    // Clears the flag without emitting treeChanged().
    void setTreeUnchanged() { _treeChanged = false; }

signals:
    void treeChanged();

private slots:
    // Has the parameters of QAbstractItemModel::dataChanged, so that signal can be connected to it
    // directly.
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);

private:
    std::unique_ptr<PaletteTree> _paletteTree;
    bool _treeChanged = false;
    bool _treeChangedSignalBlocked = false;
};

}  // namespace Cv

#endif
