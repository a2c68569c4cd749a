/*
 * Stores one palette cell, names it for the user and converts it to and from XML. The write and
 * read methods are counterparts: write leaves out values that equal the defaults, and read relies
 * on a fresh cell already holding them. The same XML serves drag and copy through the mime
 * methods. A cell with translated text holds two elements, the source text and the clone that is
 * shown; the source is what gets written, and the clone is rebuilt from it after reading.
 */
#include "palettecell.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>

#include "appglobals.h"
#include "model/element.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "marks/icon.h"
#include "model/masterscore.h"
#include "libcanzo/text/textbase.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "shortcut.h"

namespace Cv {

PaletteCell::PaletteCell(Element* e, const QString& n, const QString& t, double m)
    : element(e), name(n), tag(t), mag(m)
{
    // Elements of these types are shown on staff lines. A null element is allowed and leaves the
    // cell an empty slot.
    if (e) {
        switch (e->type()) {
        case ElementType::BAR_LINE:
        case ElementType::CLEF:
        case ElementType::KEY_SIG:
        case ElementType::TIME_SIG:
        case ElementType::REST:
        case ElementType::CHORD:
        case ElementType::BAGPIPE_EMBELLISHMENT:
            drawStaff = true;
            break;
        default:
            break;
        }
    }
}

// The two elements are separate objects, the second being a clone of the first when text is
// translated, so both are deleted.
PaletteCell::~PaletteCell()
{
    delete element;
    delete untranslatedElement;
}

PaletteCell& PaletteCell::operator=(PaletteCell&& o)
{
    // Without this check a self-assignment would delete the very elements it is meant to keep.
    if (this == &o) {
        return *this;
    }
    delete element;
    delete untranslatedElement;
    element = o.element;
    untranslatedElement = o.untranslatedElement;
    // Ownership has moved, so the source must forget both pointers or its destructor would delete
    // them a second time.
    o.element = nullptr;
    o.untranslatedElement = nullptr;
    name = std::move(o.name);
    tag = std::move(o.tag);
    drawStaff = o.drawStaff;
    x = o.x;
    y = o.y;
    xoffset = o.xoffset;
    yoffset = o.yoffset;
    mag = o.mag;
    visible = o.visible;
    custom = o.custom;
    active = o.active;
    readOnly = o.readOnly;
    return *this;
}

// The context is half of the lookup key for a translation, so it must match the one the name was
// registered under. Types not listed, and cells without an element, use "Palette".
const char* PaletteCell::translationContext() const
{
    if (!element) {
        return "Palette";
    }
    switch (element->type()) {
    case ElementType::SYMBOL:
    case ElementType::BAR_LINE:
    case ElementType::ACCIDENTAL:
    case ElementType::TIME_SIG:
    case ElementType::BREATH:
    case ElementType::ARTICULATION:
    case ElementType::FERMATA:
        return "symUserNames";
    case ElementType::CLEF: return "clefTable";
    case ElementType::KEY_SIG: return "Cantovia";
    case ElementType::CHORD_LINE: return "Cv";
    case ElementType::MARKER: return "markerType";
    case ElementType::JUMP: return "jumpType";
    case ElementType::NOTE_HEAD: return "noteheadnames";
    case ElementType::TREMOLO: return "Tremolo";
    case ElementType::TRILL: return "trillType";
    case ElementType::VIBRATO: return "vibratoType";
    case ElementType::ICON: return "action";
    case ElementType::BAGPIPE_EMBELLISHMENT: return "bagpipe";
    default: return "Palette";
    }
}

QString PaletteCell::translatedName() const
{
    const QString translated = QCoreApplication::translate(translationContext(), name.toUtf8().constData());
    // A text cell may carry its own text in its name: "Text %1" with an element reading "dolce"
    // becomes "Text dolce" when the translation keeps the placeholder.
    if (element && element->isTextBase() && name.contains("%1")) {
        return translated.arg(static_cast<const TextBase*>(element)->plainText());
    }
    return translated;
}

void PaletteCell::retranslate()
{
    // The lookup starts from the untranslated source each time, so it can be repeated after a
    // change of language; text that is already translated would not be found as a key.
    if (untranslatedElement && element && element->isTextBase()) {
        const QString xml = static_cast<const TextBase*>(untranslatedElement)->xmlText();
        static_cast<TextBase*>(element)->setXmlText(QCoreApplication::translate("Palette", xml.toUtf8().constData()));
    }
}

void PaletteCell::setElementTranslated(bool translate)
{
    if (translate && element) {
        delete untranslatedElement;
        // The present element becomes the source and its clone the shown one, so each pointer
        // keeps an object of its own.
        untranslatedElement = element;
        element = untranslatedElement->clone();
        retranslate();
    } else {
        delete untranslatedElement;
        untranslatedElement = nullptr;
    }
}

void PaletteCell::write(XmlWriter& xml) const
{
    // An empty slot is still written, which keeps the positions of the cells after it.
    if (!element) {
        xml.tagE("Cell");
        return;
    }
    QString attrs;
    if (!name.isEmpty()) {
        attrs += QString(" name=\"%1\"").arg(XmlWriter::xmlString(name));
    }
    if (custom) {
        attrs += " custom=\"1\"";
    }
    if (!visible) {
        attrs += " visible=\"0\"";
    }
    // The flag tells read to rebuild the translated clone, because the element written below is
    // the untranslated source.
    if (untranslatedElement) {
        attrs += " trElement=\"1\"";
    }
    xml.stag("Cell" + attrs);
    if (drawStaff) {
        xml.tag("staff", 1);
    }
    if (xoffset != 0.0) {
        xml.tag("xoffset", xoffset);
    }
    if (yoffset != 0.0) {
        xml.tag("yoffset", yoffset);
    }
    if (!tag.isEmpty()) {
        xml.tag("tag", tag);
    }
    if (mag != 1.0) {
        xml.tag("mag", mag);
    }
    (untranslatedElement ? untranslatedElement : element)->write(xml);
    xml.etag();
}

// The icon of the named action for an icon element; false when the action
// is unknown.
static bool takeActionIcon(Icon* icon)
{
    QAction* a = getAction(icon->action().constData());
    if (!a) {
        return false;
    }
    icon->setIcon(a->icon());
    return true;
}

// Returns false when no element was read, as for an empty slot, or when an icon's action is
// unknown; the fields read up to then stay set.
bool PaletteCell::read(XmlReader& e)
{
    bool ok = true;
    name = e.attribute("name");
    custom = e.intAttribute("custom", 0) != 0;
    visible = e.intAttribute("visible", 1) != 0;
    // Remembered until the loop has ended, since there is no element to clone yet.
    const bool translate = e.intAttribute("trElement", 0) != 0;
    while (e.readNextStartElement()) {
        const QStringRef t(e.name());
        // The staff comes from this tag alone here: a default-constructed cell has not gone
        // through the choice by element type.
        if (t == "staff") {
            drawStaff = e.readInt() != 0;
        } else if (t == "xoffset") {
            xoffset = e.readDouble();
        } else if (t == "yoffset") {
            yoffset = e.readDouble();
        } else if (t == "mag") {
            mag = e.readDouble();
        } else if (t == "tag") {
            tag = e.readElementText();
        } else if (t == "custom") {
            // Given as a child tag, this value and "visible" override the attribute read above.
            custom = e.readBool();
        } else if (t == "visible") {
            visible = e.readBool();
        } else {
            // Any other tag is tried as an element name. A later element replaces an earlier one,
            // and after an unknown tag the pointer is null rather than dangling.
            delete element;
            element = Element::name2Element(t, gscore);
            if (!element) {
                e.unknown();
                continue;
            }
            element->read(e);
            element->styleChanged();
            if (element->type() == ElementType::ICON && !takeActionIcon(static_cast<Icon*>(element))) {
                ok = false;
            }
        }
    }
    setElementTranslated(translate);
    return ok && element;
}

QByteArray paletteMimeData(const std::function<void(XmlWriter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(nullptr, &buffer);
    xml.setClipboardMode(true);
    write(xml);
    // The writer may still hold text, so it is flushed before the buffer is closed and its bytes
    // are taken.
    xml.flush();
    buffer.close();
    return buffer.buffer();
}

QByteArray PaletteCell::mimeData() const
{
    return paletteMimeData([this](XmlWriter& xml) { write(xml); });
}

std::shared_ptr<PaletteCell> PaletteCell::readMimeData(const QByteArray& data)
{
    XmlReader e(data);
    e.setPasteMode(true);
    if (!e.readNextStartElement() || e.name() != "Cell") {
        return nullptr;
    }
    auto cell = std::make_shared<PaletteCell>();
    // An empty slot fails here too, so the caller gets null instead of a cell without an element.
    if (!cell->read(e)) {
        return nullptr;
    }
    return cell;
}

// Builds a cell from a bare element rather than from a written cell. The drag offset and duration
// are needed for the call but are not kept.
std::shared_ptr<PaletteCell> PaletteCell::readElementMimeData(const QByteArray& data)
{
    QPointF dragOffset;
    Fraction duration(1, 4);
    Element* e = Element::readMimeData(gscore, data, &dragOffset, &duration);
    if (!e) {
        return nullptr;
    }
    if (e->type() != ElementType::SYMBOL) {
        e->setTrack(0);
    }
    if (e->type() == ElementType::ICON) {
        Icon* icon = static_cast<Icon*>(e);
        if (!icon->action().isEmpty()) {
            // Unlike in read, an unknown action does not reject the element; it keeps the icon it
            // has.
            if (Shortcut* s = Shortcut::getShortcut(icon->action().constData())) {
                if (QAction* a = s->action()) {
                    icon->setIcon(a->icon());
                }
            }
        }
    }
    QString n;
    // A fret diagram is named after its chord symbol, and the name is empty when it has none.
    if (e->type() == ElementType::FRET_DIAGRAM) {
        const Harmony* h = static_cast<FretDiagram*>(e)->harmony();
        n = h ? h->plainText() : QString();
    } else {
        n = e->userName();
    }
    // The cell takes over the element, and its constructor decides by type whether a staff is
    // drawn.
    return std::make_shared<PaletteCell>(e, n, QString(), 1.0);
}

}  // namespace Cv
