#ifndef CV_PALETTEWORKSPACE_H
#define CV_PALETTEWORKSPACE_H

#include <memory>

#include <QObject>
#include <QPersistentModelIndex>

#include "palettetreemodel.h"

class QAbstractItemModel;

namespace Cv {

class XmlReader;
class XmlWriter;

// The user's, the master and the default palette models, owned through Qt
// parenting, and the palette-level commands.
class PaletteWorkspace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool singlePalette READ singlePalette WRITE setSinglePalette NOTIFY singlePaletteChanged)

public:
    PaletteWorkspace(PaletteTreeModel* user, PaletteTreeModel* master, QObject* parent = nullptr);
    ~PaletteWorkspace() override;

    PaletteTreeModel* userPaletteModel() const { return _userPalette; }
    PaletteTreeModel* masterPaletteModel() const { return _masterPalette; }
    PaletteTreeModel* defaultPaletteModel() const { return _defaultPalette; }

    bool singlePalette() const;
    void setUserPaletteTree(std::unique_ptr<PaletteTree> tree);
    void setDefaultPaletteTree(std::unique_ptr<PaletteTree> tree);
    void write(XmlWriter& xml) const;
    // The reader stands on the palette box element.
    bool read(XmlReader& e);

    // The master palettes the user lacks, then the user's hidden palettes.
    Q_INVOKABLE QAbstractItemModel* availableExtraPalettesModel() const;
    // Shows a hidden user palette, or copies a master palette, at the top.
    Q_INVOKABLE bool addPalette(const QPersistentModelIndex& index);

public slots:
    void setSinglePalette(bool val);

signals:
    void userPaletteChanged();
    void singlePaletteChanged();

private:
    // The top-level palette of model of the type of the palette at index.
    static QModelIndex paletteOfSameType(const QModelIndex& index, const QAbstractItemModel* model);

    unsigned _preferenceListener = 0;
    PaletteTreeModel* _userPalette;
    PaletteTreeModel* _masterPalette;
    PaletteTreeModel* _defaultPalette = nullptr;
};

}  // namespace Cv

#endif
