// The palette widget's XML and palette files.

#include <set>
#include <vector>

#include <QAction>
#include <QFileInfo>

#include "appglobals.h"
#include "model/element.h"
#include "file/cvzipreader.h"
#include "file/imagestoreitem.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "model/masterscore.h"
#include "palette.h"
#include "palettecell.h"
#include "palettepanel.h"
#include "shortcut.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// The settings come before the cells because read() checks _moreElements while it inserts them.
// Optional values are written just when they differ from the default, which is what a reader
// assumes when the tag is absent.
void Palette::write(XmlWriter& xml) const
{
    xml.stag(QString("Palette name=\"%1\"").arg(XmlWriter::xmlString(_name)));
    xml.tag("gridWidth", _hgrid);
    xml.tag("gridHeight", _vgrid);
    xml.tag("mag", _extraMag);
    if (_drawGrid) {
        xml.tag("grid", 1);
    }
    xml.tag("moreElements", _moreElements);
    if (_yOffset != 0.0) {
        xml.tag("yoffset", _yOffset);
    }
    for (const PaletteCell* cell : _cells) {
        // The "ShowMore" cell is not content of its own; the moreElements tag written above stands
        // for it.
        if (cell && cell->tag == "ShowMore") {
            continue;
        }
        if (!cell || !cell->element) {
            // An empty slot still gets an element, so the cells after it keep their positions when
            // read back.
            xml.tagE("Cell");
            continue;
        }
        if (cell->name.isEmpty()) {
            xml.stag("Cell");
        } else {
            xml.stag(QString("Cell name=\"%1\"").arg(XmlWriter::xmlString(cell->name)));
        }
        if (cell->drawStaff) {
            xml.tag("staff", 1);
        }
        if (cell->xoffset != 0.0) {
            xml.tag("xoffset", cell->xoffset);
        }
        if (cell->yoffset != 0.0) {
            xml.tag("yoffset", cell->yoffset);
        }
        if (!cell->tag.isEmpty()) {
            xml.tag("tag", cell->tag);
        }
        if (cell->mag != 1.0) {
            xml.tag("mag", cell->mag);
        }
        cell->element->write(xml);
        xml.etag();
    }
    xml.etag();
}

namespace {

// A cell of the palette XML; null when its element cannot be made or its
// icon names no known command.
PaletteCell* readPaletteCell(XmlReader& e)
{
    auto cell = new PaletteCell;
    cell->name = e.attribute("name");
    bool usable = true;
    while (e.readNextStartElement()) {
        const QStringRef t(e.name());
        if (t == "staff") {
            cell->drawStaff = e.readInt() != 0;
        } else if (t == "xoffset") {
            cell->xoffset = e.readDouble();
        } else if (t == "yoffset") {
            cell->yoffset = e.readDouble();
        } else if (t == "mag") {
            cell->mag = e.readDouble();
        } else if (t == "tag") {
            cell->tag = e.readElementText();
        } else {
            // A tag that is not one of the cell's own settings names the element itself, matching
            // the element's own write() on the output side.
            Element* el = Element::name2Element(t, gscore);
            if (!el) {
                e.unknown();
                // Reading goes on to the end of the cell even when it is already unusable, so that
                // the reader stands at the next cell afterwards.
                usable = false;
                continue;
            }
            el->read(e);
            el->styleChanged();
            if (el->type() == ElementType::ICON) {
                auto icon = static_cast<Icon*>(el);
                QAction* a = getAction(icon->action().constData());
                if (a) {
                    icon->setIcon(a->icon());
                } else {
                    usable = false;
                }
            }
            // A cell holds one element: if the XML has several, the last one stays and the earlier
            // ones are deleted.
            delete cell->element;
            cell->element = el;
        }
    }
    if (!usable) {
        delete cell;
        return nullptr;
    }
    return cell;
}

}  // namespace

// Adds the cells it reads to those already present; settings without a tag keep their current
// value.
void Palette::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef t(e.name());
        if (t == "gridWidth") {
            // Read as a double and cut to an integer, so a width of 28.7 gives 28.
            _hgrid = int(e.readDouble());
        } else if (t == "gridHeight") {
            _vgrid = int(e.readDouble());
        } else if (t == "mag") {
            _extraMag = e.readDouble();
        } else if (t == "grid") {
            _drawGrid = e.readInt() != 0;
        } else if (t == "moreElements") {
            setMoreElements(e.readInt() != 0);
        } else if (t == "yoffset") {
            _yOffset = e.readDouble();
        } else if (t == "Cell") {
            // a damaged cell is left out; the cells after it still count
            PaletteCell* cell = readPaletteCell(e);
            if (!cell) {
                continue;
            }
            int i = _cells.size();
            if (_moreElements && i > 0 && _cells.last() && _cells.last()->tag == "ShowMore") {
                // Keeps the "ShowMore" cell last: with 4 cells, the last being that one, the new
                // cell goes in at index 3, not 4.
                --i;
            }
            _cells.insert(i, cell);
        } else {
            e.skipCurrentElement();
        }
    }
    // A zero or negative size, whether read or already set, falls back to 28 before it reaches
    // setGrid().
    if (_hgrid < 1) {
        _hgrid = 28;
    }
    if (_vgrid < 1) {
        _vgrid = 28;
    }
    setGrid(_hgrid, _vgrid);
}

void Palette::write(const QString& path)
{
    std::vector<ImageStoreItem*> images;
    // Several cells can share one stored picture. The set lets it through once, while the vector
    // keeps the order of the cells, which a set of pointers would lose.
    std::set<ImageStoreItem*> seen;
    for (const PaletteCell* cell : qAsConst(_cells)) {
        if (cell && cell->element && cell->element->type() == ElementType::IMAGE) {
            ImageStoreItem* item = static_cast<Image*>(cell->element)->storeItem();
            if (item && seen.insert(item).second) {
                images.push_back(item);
            }
        }
    }
    writePaletteFile(path, images, [this](XmlWriter& xml) { write(xml); });
}

bool Palette::read(const QString& p)
{
    const QString path = paletteFilePath(p);
    if (!QFileInfo::exists(path)) {
        return false;
    }
    CvZipReader f(path);
    const QString rootfile = readPaletteContainer(f);
    const QByteArray data = rootfile.isEmpty() ? QByteArray() : f.fileData(rootfile);
    if (data.isEmpty()) {
        // a damaged file leaves the palette as it was
        return false;
    }
    // Reading into a separate palette keeps this one intact until the data has yielded a palette.
    // If the file holds several Palette elements, their cells are joined and the last name wins.
    Palette fresh;
    int palettes = 0;
    readPaletteRoot(data, [&fresh, &palettes](XmlReader& r) {
        fresh.setName(r.attribute("name"));
        fresh.read(r);
        ++palettes;
    });
    if (!palettes) {
        return false;
    }
    takeOver(fresh);
    return true;
}

// Moves the cells over instead of copying them. The other list is emptied so that the cell
// pointers are not held by two palettes.
void Palette::takeOver(Palette& other)
{
    clear();
    _cells = other._cells;
    other._cells.clear();
    _name = other._name;
    _extraMag = other._extraMag;
    _drawGrid = other._drawGrid;
    _moreElements = other._moreElements;
    _yOffset = other._yOffset;
    // These indexes referred to the cells just dropped.
    _currentIdx = -1;
    _pressedIndex = -1;
    _dragIdx = -1;
    setGrid(other._hgrid, other._vgrid);
    fixHeight();
    update();
}

}  // namespace Cv
