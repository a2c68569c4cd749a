/*
 * Keeps one palette's cells and settings and moves them to and from XML, clipboard data and zipped
 * palette files. write and read are the common core: mimeData and readMimeData use them for the
 * clipboard, writeToFile and readFromFile wrap them in an archive together with the images the
 * cells use. On loading, the container is read first, which fills imageStore and names the root
 * file, and only then are the palettes parsed. The archive functions are free functions that take
 * a callback for the palette part. Reading and writing files also use the global gscore.
 */
#include "palettepanel.h"

#include <cmath>
#include <set>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaEnum>
#include <QSaveFile>

#include "appglobals.h"
#include "marks/articulation.h"
#include "marks/bracket.h"
#include "core/canzo.h"
#include "mainwindow.h"
#include "model/element.h"
#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "file/imagestore.h"
#include "file/imagestoreitem.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "model/masterscore.h"
#include "palette.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "file/savefilecommit.h"

namespace Cv {

// Called by writePaletteFile after the data is written and before the commit, while the old file
// is still in place. It is shared by all panels and skipped when empty.
std::function<void(QSaveFile*)> PalettePanel::beforeCommit;

// Lays the element out, lets the handler of the palette type adjust the new cell, then stores it.
// idx is not checked and must lie between 0 and ncells(). The returned pointer does not own the
// cell; it is valid only as long as some shared pointer keeps the cell alive.
PaletteCell* PalettePanel::insert(int idx, Element* e, const QString& name, const QString& tag, double mag)
{
    if (e) {
        e->layout();
    }
    auto cell = std::make_shared<PaletteCell>(e, name, tag, mag);
    if (CellHandler h = cellHandlerByPaletteType(_type)) {
        h(cell);
    }
    _cells.insert(_cells.begin() + idx, cell);
    return cell.get();
}

PaletteCell* PalettePanel::append(Element* e, const QString& name, const QString& tag, double mag)
{
    return insert(ncells(), e, name, tag, mag);
}

// Takes a finished cell as it is: unlike insert, no layout is done and no type handler runs. idx
// may equal ncells(), which appends.
bool PalettePanel::insertCell(int idx, PaletteCellPtr cell)
{
    if (idx < 0 || idx > ncells()) {
        return false;
    }
    _cells.insert(_cells.begin() + idx, std::move(cell));
    return true;
}

// All or nothing: a bad idx leaves the panel unchanged. The given cells keep their order.
bool PalettePanel::insertCells(int idx, std::vector<PaletteCellPtr> cells)
{
    if (idx < 0 || idx > ncells()) {
        return false;
    }
    _cells.insert(_cells.begin() + idx, cells.begin(), cells.end());
    return true;
}

std::vector<PaletteCellPtr> PalettePanel::takeCells(int idx, int count)
{
    // With 5 cells, idx 3 and count 2 reach exactly 5 and are taken; idx 4 and count 2 would reach
    // 6, so nothing is removed and the result is empty.
    if (idx < 0 || count < 0 || idx + count > ncells()) {
        return {};
    }
    const auto first = _cells.begin() + idx;
    const auto last = first + count;
    // The shared pointers are copied before the erase, so the cells outlive their removal from the
    // panel.
    std::vector<PaletteCellPtr> taken(first, last);
    _cells.erase(first, last);
    return taken;
}

// Finds the first cell that equals the given one by content, not by address: elements are compared
// through their serialized form, then the display settings must agree. The name counts only with
// matchName. A cell without an element is never looked up and gives -1.
int PalettePanel::findPaletteCell(const PaletteCell& cell, bool matchName) const
{
    if (!cell.element || _cells.empty()) {
        return -1;
    }
    const QByteArray payload = cell.element->mimeData(QPointF());
    for (int i = 0; i < ncells(); ++i) {
        const PaletteCell* c = _cells[size_t(i)].get();
        if (!c) {
            continue;
        }
        if (matchName && c->name != cell.name) {
            continue;
        }
        if (c->element) {
            // Type and subtype are compared first, so that only likely candidates are serialized.
            if (c->element->type() != cell.element->type() || c->element->subtype() != cell.element->subtype()
                || c->element->mimeData(QPointF()) != payload) {
                continue;
            }
        }
        if (c->tag == cell.tag && c->drawStaff == cell.drawStaff && c->xoffset == cell.xoffset
            && c->yoffset == cell.yoffset && c->mag == cell.mag && c->visible == cell.visible
            && c->custom == cell.custom) {
            return i;
        }
    }
    return -1;
}

// The panel type a palette of elements of this kind gets.
static PalettePanel::Type typeOfElement(const Element* e)
{
    using T = PalettePanel::Type;
    // Kinds with a palette type of their own are settled here. The default leaves the switch, so
    // that other kinds can still be sorted by the broader line and text tests below.
    switch (e->type()) {
    case ElementType::BRACKET_ITEM:
    case ElementType::BRACKET: return T::Bracket;
    case ElementType::SYMBOL: return T::Accordion;
    case ElementType::BAR_LINE: return T::BarLine;
    case ElementType::ARPEGGIO:
    case ElementType::GLISSANDO: return T::Arpeggio;
    case ElementType::ACCIDENTAL: return T::Accidental;
    case ElementType::CLEF: return T::Clef;
    case ElementType::KEY_SIG: return T::KeySig;
    case ElementType::TIME_SIG: return T::TimeSig;
    case ElementType::BREATH: return T::Breath;
    case ElementType::REPEAT_MEASURE:
    case ElementType::MARKER:
    case ElementType::JUMP: return T::Repeat;
    case ElementType::ARTICULATION:
        return static_cast<const Articulation*>(e)->isOrnament() ? T::Ornament : T::Articulation;
    case ElementType::BEND:
    case ElementType::FERMATA: return T::Articulation;
    case ElementType::DYNAMIC: return T::Dynamic;
    case ElementType::FINGERING: return T::Fingering;
    case ElementType::TEMPO: return T::Tempo;
    case ElementType::FRET_DIAGRAM: return T::FretboardDiagram;
    case ElementType::LAYOUT_BREAK:
    case ElementType::SPACER: return T::Break;
    case ElementType::NOTE_HEAD: return T::NoteHead;
    case ElementType::TREMOLO: return T::Tremolo;
    case ElementType::BAGPIPE_EMBELLISHMENT: return T::BagpipeEmbellishment;
    case ElementType::ICON: {
        const QByteArray a = static_cast<const Icon*>(e)->action();
        // The first matching word decides, so an action containing both "beam" and "measure"
        // counts as Beam, not Frame.
        if (a.contains("beam")) {
            return T::Beam;
        }
        if (a.contains("grace") || a.contains("acciaccatura") || a.contains("appoggiatura")) {
            return T::GraceNote;
        }
        if (a.contains("frame") || a.contains("box") || a.contains("measure")) {
            return T::Frame;
        }
        return T::Custom;
    }
    case ElementType::SLUR:
    case ElementType::TIE:
    case ElementType::LYRICS_LINE:
    case ElementType::TRILL:
    case ElementType::VIBRATO: return T::Line;
    default:
        break;
    }
    if (e->isTextLineBase()) {
        return T::Line;
    }
    if (e->isTextBase()) {
        return T::Text;
    }
    return T::Custom;
}

// The first cell that has an element decides alone: an empty slot, a clef and a key signature give
// Clef. A panel without elements gives Custom.
PalettePanel::Type PalettePanel::guessType() const
{
    for (const PaletteCellPtr& c : _cells) {
        if (c && c->element) {
            return typeOfElement(c->element);
        }
    }
    return Type::Custom;
}

// Gives callers a concrete type, never Unknown or Custom. A Custom panel whose first element is a
// dynamic yields Dynamic; one without elements falls back to Clef.
PalettePanel::Type PalettePanel::contentType() const
{
    if (_type != Type::Unknown && _type != Type::Custom) {
        return _type;
    }
    const Type t = guessType();
    return (t == Type::Unknown || t == Type::Custom) ? Type::Clef : t;
}

// Returns an adjustment to run on each new cell, or an empty function for types that need none.
// Callers must test the result first, since calling an empty std::function throws.
PalettePanel::CellHandler PalettePanel::cellHandlerByPaletteType(Type t) const
{
    if (t != Type::Bracket) {
        return CellHandler();
    }
    return [](PaletteCellPtr cell) {
        if (cell && cell->element && cell->element->type() == ElementType::BRACKET) {
            Bracket* b = static_cast<Bracket*>(cell->element);
            // Only braces are adjusted. The mag set here replaces the one given to insert or read
            // from the file.
            if (b->bracketType() == BracketType::BRACE) {
                b->setStaffSpan(0, 1);
                cell->mag = 1.2;
            }
        }
    };
}

QSize PalettePanel::scaledGridSize() const
{
    const double m = Palette::guiMag();
    // Adding 0.5 before floor rounds to the nearest whole pixel: a width of 27 at a factor of 1.5
    // is 40.5 and becomes 41.
    return QSize(int(std::floor(_gridSize.width() * m + 0.5)), int(std::floor(_gridSize.height() * m + 0.5)));
}

void PalettePanel::retranslate()
{
    for (const PaletteCellPtr& c : _cells) {
        if (c) {
            c->retranslate();
        }
    }
}

void PalettePanel::write(XmlWriter& xml) const
{
    xml.stag(QString("Palette name=\"%1\"").arg(XmlWriter::xmlString(_name)));
    // The type is stored by its enum key, so the files do not depend on the numeric values. It has
    // to come before the cells, because read picks the cell handler from _type as it meets each
    // Cell.
    xml.tag("type", QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(int(_type))));
    xml.tag("gridWidth", _gridSize.width());
    xml.tag("gridHeight", _gridSize.height());
    xml.tag("mag", _mag);
    if (_drawGrid) {
        xml.tag("grid", 1);
    }
    xml.tag("moreElements", _moreElements);
    if (_yOffset != 0.0) {
        xml.tag("yoffset", _yOffset);
    }
    if (!_visible) {
        xml.tag("visible", false);
    }
    if (!_editable) {
        xml.tag("editable", false);
    }
    // The expanded state travels only with clipboard data; read likewise accepts it only in paste
    // mode.
    if (xml.clipboardMode() && _expanded) {
        xml.tag("expanded", true);
    }
    for (const PaletteCellPtr& c : _cells) {
        if (c) {
            c->write(xml);
        } else {
            // An empty slot is written as an empty Cell, so that it keeps its position among the
            // others.
            xml.tagE("Cell");
        }
    }
    xml.etag();
}

// Expects the reader on the Palette start element and consumes it to its end. Cells are appended
// to those already present, and a setting whose tag is absent keeps its present value, apart from
// the name, the type and the width check at the end.
bool PalettePanel::read(XmlReader& e)
{
    _name = e.attribute("name");
    _type = Type::Unknown;
    while (e.readNextStartElement()) {
        const QStringRef t(e.name());
        if (t == "gridWidth") {
            // The size is read as a double and cut to an integer, so 27.9 gives 27.
            _gridSize.setWidth(int(e.readDouble()));
        } else if (t == "gridHeight") {
            _gridSize.setHeight(int(e.readDouble()));
        } else if (t == "mag") {
            _mag = e.readDouble();
        } else if (t == "yoffset") {
            _yOffset = e.readDouble();
        } else if (t == "grid") {
            _drawGrid = e.readInt() != 0;
        } else if (t == "moreElements") {
            _moreElements = e.readInt() != 0;
        } else if (t == "drumPalette") {
            e.skipCurrentElement();
        } else if (t == "type") {
            bool ok = false;
            const int v = QMetaEnum::fromType<Type>().keyToValue(e.readElementText().toLatin1().constData(), &ok);
            // An unknown key leaves _type at Unknown, which makes the end of this method guess it
            // from the cells.
            if (ok) {
                _type = Type(v);
            }
        } else if (t == "visible") {
            _visible = e.readBool();
        } else if (t == "editable") {
            _editable = e.readBool();
        } else if (t == "expanded" && e.pasteMode()) {
            _expanded = e.readBool();
        } else if (t == "Cell") {
            auto cell = std::make_shared<PaletteCell>();
            if (cell->read(e)) {
                if (CellHandler h = cellHandlerByPaletteType(_type)) {
                    h(cell);
                }
                _cells.push_back(cell);
            }
        } else {
            e.unknown();
        }
    }
    // A missing or non-positive width must not survive, so 28 is put in its place.
    if (_gridSize.width() <= 0) {
        _gridSize.setWidth(28);
    }
    // Can only be done after the loop, since guessType looks at the cells just read.
    if (_type == Type::Unknown) {
        _type = guessType();
    }
    return true;
}

QByteArray PalettePanel::mimeData() const
{
    return paletteMimeData([this](XmlWriter& xml) { write(xml); });
}

// Returns null unless the data starts with a Palette element. Paste mode has to be set before
// read, or the expanded state would be passed over.
std::unique_ptr<PalettePanel> PalettePanel::readMimeData(const QByteArray& data)
{
    XmlReader e(data);
    e.setPasteMode(true);
    if (!e.readNextStartElement() || e.name() != "Palette") {
        return nullptr;
    }
    auto panel = std::make_unique<PalettePanel>();
    panel->read(e);
    return panel;
}

// Used for reading and writing alike, so "a" and "a.cpal" both name the file a.cpal.
QString paletteFilePath(const QString& path)
{
    return path.endsWith(".cpal") ? path : path + ".cpal";
}

// Returns the path of the root file inside the archive, or an empty string if the container names
// none. The listed images are put into imageStore before this returns, so they are there when the
// caller parses the root file.
QString readPaletteContainer(CvZipReader& f)
{
    QString rootfile;
    QStringList images;
    XmlReader e(f.fileData("META-INF/container.xml"));
    while (e.readNextStartElement()) {
        if (e.name() != "container") {
            e.unknown();
            break;
        }
        while (e.readNextStartElement()) {
            if (e.name() != "rootfiles") {
                e.unknown();
                break;
            }
            while (e.readNextStartElement()) {
                const QStringRef t(e.name());
                if (t == "rootfile") {
                    // The first rootfile with a path wins; later ones are skipped.
                    if (rootfile.isEmpty()) {
                        rootfile = e.attribute("full-path");
                    }
                    // Reading the attribute does not consume the element, so it has to be skipped
                    // before the loop goes on.
                    e.skipCurrentElement();
                } else if (t == "file") {
                    images.append(e.readElementText());
                } else {
                    e.unknown();
                }
            }
        }
    }
    for (const QString& s : qAsConst(images)) {
        imageStore.add(s, f.fileData(s));
    }
    return rootfile;
}

// Calls readPalette once for each Palette element, with the reader on its start. The callback has
// to consume that element, as PalettePanel::read does, or the loop would lose its place.
void readPaletteRoot(const QByteArray& data, const std::function<void(XmlReader&)>& readPalette)
{
    XmlReader r(data);
    while (r.readNextStartElement()) {
        if (r.name() != "cantoVia") {
            r.skipCurrentElement();
            continue;
        }
        const QString version = r.attribute("version");
        const QStringList parts = version.split('.');
        // a version without minor part counts as major.00
        const int major = parts.value(0).toInt();
        const int minor = parts.value(1).toInt();
        // "3.02" splits into 3 and 2 and gives 302; "3" alone gives 300, and a missing version 0.
        // The number is set on the shared gscore before the first palette is read, and it stays
        // set afterwards.
        gscore->setCvcVersion(major * 100 + minor);
        while (r.readNextStartElement()) {
            if (r.name() == "Palette") {
                readPalette(r);
            } else {
                r.skipCurrentElement();
            }
        }
    }
}

bool PalettePanel::readFromFile(const QString& p)
{
    const QString path = paletteFilePath(p);
    if (!QFileInfo::exists(path)) {
        return false;
    }
    CvZipReader f(path);
    // read appends, so the old cells have to go first or they would be mixed with the loaded ones.
    _cells.clear();
    const QString rootfile = readPaletteContainer(f);
    if (rootfile.isEmpty()) {
        return false;
    }
    readPaletteRoot(f.fileData(rootfile), [this](XmlReader& r) { read(r); });
    return true;
}

// Shows that writing the palette file at path failed.
static void showWriteFailure(const QString& path)
{
    // Without a GUI no box is shown; the caller still reports the failure through its return
    // value.
    if (Canzo::noGui) {
        return;
    }
    QMessageBox::critical(mainWindowWidget(), QCoreApplication::translate("Palette", "Writing Palette File"),
                          QCoreApplication::translate("Palette", "Writing Palette File\n%1\nfailed: ").arg(path),
                          QMessageBox::Ok, QMessageBox::NoButton);
}

// Builds the whole archive in memory and touches the target only when that has worked, so a
// failure while zipping leaves an existing file as it was. Every failure is shown to the user and
// returns false.
bool writePaletteFile(const QString& p, const std::vector<ImageStoreItem*>& images,
                      const std::function<void(XmlWriter&)>& writePalette)
{
    const QString path = paletteFilePath(p);
    QBuffer zipBuffer;
    zipBuffer.open(QIODevice::WriteOnly);
    CvZipWriter f(&zipBuffer);
    f.setCreationPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                             | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::WriteGroup
                             | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    QBuffer cbuf;
    cbuf.open(QIODevice::ReadWrite);
    XmlWriter xml(gscore, &cbuf);
    xml.header();
    xml.stag("container");
    xml.stag("rootfiles");
    // This name must match the entry added as palette.xml below, since reading finds the palettes
    // through it.
    xml.stag("rootfile full-path=\"palette.xml\"");
    xml.etag();
    for (ImageStoreItem* ip : images) {
        // The same path is used for the archive entry below; readPaletteContainer fetches each
        // image by the text written here.
        xml.tag("file", "Pictures/" + ip->hashName());
    }
    xml.etag();
    xml.etag();
    // Text still held by the writer has to reach cbuf before its data is taken; the same goes for
    // xml2 and pbuf.
    xml.flush();
    f.addFile("META-INF/container.xml", cbuf.data());
    for (ImageStoreItem* ip : images) {
        f.addFile("Pictures/" + ip->hashName(), ip->buffer());
    }
    QBuffer pbuf;
    pbuf.open(QIODevice::ReadWrite);
    XmlWriter xml2(gscore, &pbuf);
    xml2.header();
    xml2.stag("cantoVia version=\"3.02\"");
    writePalette(xml2);
    xml2.etag();
    xml2.flush();
    f.addFile("palette.xml", pbuf.data());
    // The archive is complete only after close, so the status and the contents of zipBuffer are
    // not used before it.
    f.close();
    if (f.status() != CvZipWriter::NoError) {
        showWriteFailure(path);
        return false;
    }
    // written beside the old file and renamed over it only when complete
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        showWriteFailure(path);
        return false;
    }
    // The result is not tested here: QSaveFile remembers a write error, and its commit then fails.
    file.write(zipBuffer.data());
    if (PalettePanel::beforeCommit) {
        PalettePanel::beforeCommit(&file);
    }
    if (!commitSaveFile(file)) {
        showWriteFailure(path);
        return false;
    }
    return true;
}

bool PalettePanel::writeToFile(const QString& p) const
{
    std::vector<ImageStoreItem*> images;
    std::set<ImageStoreItem*> seen;
    for (const PaletteCellPtr& c : _cells) {
        if (c && c->element && c->element->type() == ElementType::IMAGE) {
            ImageStoreItem* item = static_cast<Image*>(c->element)->storeItem();
            // The set drops repeats while the vector keeps the order of first use: cells with
            // images A, B, A give A, B. Otherwise a shared image would be put into the archive
            // twice.
            if (item && seen.insert(item).second) {
                images.push_back(item);
            }
        }
    }
    return writePaletteFile(p, images, [this](XmlWriter& xml) { write(xml); });
}

}  // namespace Cv
