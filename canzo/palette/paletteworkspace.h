#ifndef CV_PALETTEWORKSPACE_H
#define CV_PALETTEWORKSPACE_H

#include <memory>

#include <QObject>
#include <QPersistentModelIndex>

#include "palettetreemodel.h"

class QAbstractItemModel;

namespace Cv {

class AbstractPaletteController;
class FilterPaletteTreeModel;
class UserPaletteController;
class XmlReader;
class XmlWriter;

// The user's, the master and the default palette models, owned through Qt
// parenting, and the palette-level commands.
class PaletteWorkspace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* mainPaletteModel READ mainPaletteModel CONSTANT)
    Q_PROPERTY(Cv::AbstractPaletteController* mainPaletteController READ getMainPaletteController CONSTANT)
    Q_PROPERTY(Cv::FilterPaletteTreeModel* customElementsPaletteModel READ customElementsPaletteModel CONSTANT)
    Q_PROPERTY(Cv::AbstractPaletteController* customElementsPaletteController READ
                   getCustomElementsPaletteController CONSTANT)
    Q_PROPERTY(bool singlePalette READ singlePalette WRITE setSinglePalette NOTIFY singlePaletteChanged)

public:
    PaletteWorkspace(PaletteTreeModel* user, PaletteTreeModel* master, QObject* parent = nullptr);
    ~PaletteWorkspace() override;

    PaletteTreeModel* userPaletteModel() const { return _userPalette; }
    PaletteTreeModel* masterPaletteModel() const { return _masterPalette; }
    PaletteTreeModel* defaultPaletteModel() const { return _defaultPalette; }

    // The visible palettes and cells, searched; made on first use.
    QAbstractItemModel* mainPaletteModel();
    AbstractPaletteController* getMainPaletteController();
    // Every user palette with only its hidden custom cells.
    FilterPaletteTreeModel* customElementsPaletteModel();
    AbstractPaletteController* getCustomElementsPaletteController();

    // The master cells the user's palette at index lacks; new each call.
    Q_INVOKABLE Cv::FilterPaletteTreeModel* poolPaletteModel(const QModelIndex& index) const;
    Q_INVOKABLE QModelIndex poolPaletteIndex(const QModelIndex& index, Cv::FilterPaletteTreeModel* poolPalette) const;
    Q_INVOKABLE Cv::AbstractPaletteController* poolPaletteController(Cv::FilterPaletteTreeModel* poolPalette,
                                                                     const QModelIndex& rootIndex) const;
    Q_INVOKABLE QModelIndex customElementsPaletteIndex(const QModelIndex& index);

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
    Q_INVOKABLE bool removeCustomPalette(const QPersistentModelIndex& index);
    // Puts back the default or master palette of the type, keeping its
    // place, visibility and expansion.
    Q_INVOKABLE bool resetPalette(const QModelIndex& index);
    Q_INVOKABLE bool savePalette(const QModelIndex& index);
    // Reads a palette file as a custom palette above the one at index.
    Q_INVOKABLE bool loadPalette(const QModelIndex& index);
    Q_INVOKABLE bool needsItemDestructionAccessibilityWorkaround() const;

public slots:
    void setSinglePalette(bool val);

signals:
    void userPaletteChanged();
    void singlePaletteChanged();

private:
    // The user's palettes that are open are kept in the settings as they
    // open and close, and open again when the palettes are set.
    void watchExpanded();
    void storeExpanded() const;
    static void restoreExpanded(PaletteTree* tree);

    unsigned _preferenceListener = 0;
    PaletteTreeModel* _userPalette;
    PaletteTreeModel* _masterPalette;
    PaletteTreeModel* _defaultPalette = nullptr;
    QAbstractItemModel* _mainPalette = nullptr;
    FilterPaletteTreeModel* _customPalette = nullptr;
    UserPaletteController* _mainPaletteController = nullptr;
    UserPaletteController* _customElementsPaletteController = nullptr;
};

}  // namespace Cv

#endif
