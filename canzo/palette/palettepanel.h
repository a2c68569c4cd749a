#ifndef CV_PALETTEPANEL_H
#define CV_PALETTEPANEL_H

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>

#include "palettecell.h"

class QSaveFile;

namespace Cv {

class CvZipReader;
class Element;
class ImageStoreItem;
class XmlReader;
class XmlWriter;

// One palette of a palette tree: its cells in display order and how they
// are shown.
class PalettePanel
{
    Q_GADGET

public:
    enum class Type {
        Unknown = 0,
        Clef,
        KeySig,
        TimeSig,
        Bracket,
        Accidental,
        Articulation,
        Ornament,
        Breath,
        GraceNote,
        NoteHead,
        Line,
        BarLine,
        Arpeggio,
        Tremolo,
        Text,
        Tempo,
        Dynamic,
        Fingering,
        Repeat,
        FretboardDiagram,
        Accordion,
        BagpipeEmbellishment,
        Break,
        Frame,
        Beam,
        Custom
    };
    Q_ENUM(Type)

    using CellHandler = std::function<void(PaletteCellPtr)>;

    explicit PalettePanel(Type t = Type::Custom) : _type(t) {}

    const QString& name() const { return _name; }
    void setName(const QString& s) { _name = s; }
    Type type() const { return _type; }
    void setType(Type t) { _type = t; }
    QSize gridSize() const { return _gridSize; }
    void setGrid(const QSize& s) { _gridSize = s; }
    double mag() const { return _mag; }
    void setMag(double v) { _mag = v; }
    bool drawGrid() const { return _drawGrid; }
    void setDrawGrid(bool v) { _drawGrid = v; }
    bool editable() const { return _editable; }
    void setEditable(bool v) { _editable = v; }
    double yOffset() const { return _yOffset; }
    void setYOffset(double v) { _yOffset = v; }
    bool moreElements() const { return _moreElements; }
    void setMoreElements(bool v) { _moreElements = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool expanded() const { return _expanded; }
    void setExpanded(bool v) { _expanded = v; }

    int ncells() const { return int(_cells.size()); }
    const PaletteCellPtr& cell(int idx) const { return _cells[size_t(idx)]; }

    // Takes ownership of the element.
    PaletteCell* insert(int idx, Element* e, const QString& name, const QString& tag = QString(), double mag = 1.0);
    PaletteCell* append(Element* e, const QString& name, const QString& tag = QString(), double mag = 1.0);
    bool insertCell(int idx, PaletteCellPtr cell);
    bool insertCells(int idx, std::vector<PaletteCellPtr> cells);
    std::vector<PaletteCellPtr> takeCells(int idx, int count);
    int findPaletteCell(const PaletteCell& cell, bool matchName) const;

    Type guessType() const;
    Type contentType() const;
    CellHandler cellHandlerByPaletteType(Type t) const;
    QSize scaledGridSize() const;
    void retranslate();

    void write(XmlWriter& xml) const;
    bool read(XmlReader& e);
    QByteArray mimeData() const;
    static std::unique_ptr<PalettePanel> readMimeData(const QByteArray& data);
    bool readFromFile(const QString& path);
    bool writeToFile(const QString& path) const;

    // Called with the written file before it replaces the old one; lets a
    // test make the writing fail.
    static std::function<void(QSaveFile*)> beforeCommit;

private:
    QString _name;
    Type _type = Type::Custom;
    std::vector<PaletteCellPtr> _cells;
    QSize _gridSize = QSize(64, 64);
    double _mag = 1.0;
    bool _drawGrid = false;
    bool _editable = true;
    double _yOffset = 0.0;
    bool _moreElements = false;
    bool _visible = true;
    bool _expanded = false;
};

// A palette file's path: the given one with ".cpal" appended when missing.
QString paletteFilePath(const QString& path);
// The root file named by a palette file's container; its pictures go into
// the image store. Empty when the container names none.
QString readPaletteContainer(CvZipReader& f);
// Reads each Palette element of a palette file's root file with readPalette.
void readPaletteRoot(const QByteArray& data, const std::function<void(XmlReader&)>& readPalette);
// Writes a palette file with the pictures and the palette XML that
// writePalette puts out: into a temporary file renamed over the target once
// complete. Failures are shown to the user; false then.
bool writePaletteFile(const QString& path, const std::vector<ImageStoreItem*>& images,
                      const std::function<void(XmlWriter&)>& writePalette);

}  // namespace Cv

#endif
