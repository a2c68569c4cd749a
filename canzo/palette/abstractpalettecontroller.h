/*
 * Defines the interface through which changes reach a palette model, open to QML through
 * Q_INVOKABLE methods and a property. The structural changes (move, insert, insertNewItem, remove,
 * removeSelection) are pure virtual, while dropping, editing and applying have defaults that
 * refuse or do nothing, so a subclass overrides just those it supports.
 */
#ifndef CV_ABSTRACTPALETTECONTROLLER_H
#define CV_ABSTRACTPALETTECONTROLLER_H

#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QVariant>

namespace Cv {

class PaletteElementEditor;

// Every change the palette dock makes to a palette model goes through one
// of these.
class AbstractPaletteController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canDropElements READ canDropElements CONSTANT)

public:
    enum RemoveAction { NoAction = 0, Hide = 1, DeletePermanently = 2, AutoAction = 3 };
    Q_ENUM(RemoveAction)

    explicit AbstractPaletteController(QObject* parent = nullptr) : QObject(parent) {}

    // Read by QML as a CONSTANT property without a change signal, so an override must give the
    // same answer for the object's whole life.
    virtual bool canDropElements() const { return false; }

    Q_INVOKABLE virtual Qt::DropAction dropAction(const QVariantMap& mimeData, Qt::DropAction proposedAction,
                                                  const QModelIndex& parent, bool internal) const
    {
        Q_UNUSED(mimeData);
        Q_UNUSED(proposedAction);
        Q_UNUSED(parent);
        Q_UNUSED(internal);
        // IgnoreAction refuses the drop whatever is proposed; a subclass that takes drops
        // overrides this along with canDropElements.
        return Qt::IgnoreAction;
    }
    Q_INVOKABLE virtual bool move(const QModelIndex& sourceParent, int sourceRow, const QModelIndex& destinationParent,
                                  int destinationChild) = 0;
    Q_INVOKABLE virtual bool insert(const QModelIndex& parent, int row, const QVariantMap& mimeData,
                                    Qt::DropAction action) = 0;
    Q_INVOKABLE virtual bool insertNewItem(const QModelIndex& parent, int row) = 0;
    Q_INVOKABLE virtual void remove(const QModelIndex& index) = 0;
    Q_INVOKABLE virtual void removeSelection(const QModelIndexList& selectedIndexes, const QModelIndex& parent) = 0;
    // False by default, which fits the two empty edit methods below.
    Q_INVOKABLE virtual bool canEdit(const QModelIndex& index) const
    {
        Q_UNUSED(index);
        return false;
    }
    Q_INVOKABLE virtual void editPaletteProperties(const QModelIndex& index) { Q_UNUSED(index); }
    Q_INVOKABLE virtual void editCellProperties(const QModelIndex& index) { Q_UNUSED(index); }
    Q_INVOKABLE virtual bool applyPaletteElement(const QModelIndex& index, Qt::KeyboardModifiers modifiers)
    {
        Q_UNUSED(index);
        Q_UNUSED(modifiers);
        // False tells the caller that nothing was applied.
        return false;
    }

    // A new editor of the palette at index, owned by the declarative engine.
    Q_INVOKABLE Cv::PaletteElementEditor* elementEditor(const QModelIndex& index);
};

}  // namespace Cv

#endif
