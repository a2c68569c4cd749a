// Editing chord symbols as text, and what may be dropped on them.

#include "edit/editdata.h"
#include "marks/fretdiagram.h"
#include "harmony.h"
#include "instruments/instrument.h"
#include "model/linkedelements.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "style/style.h"
#include "edit/transpose.h"

namespace Cv {

void Harmony::startEdit(EditData& ed)
{
    // A rendered chord symbol is turned back into text first: the runs in _textList give way to
    // harmonyName(), escaped because setXmlText() takes markup. With no runs, the text already
    // there is edited as it stands.
    if (!_textList.empty()) {
        setXmlText(harmonyName().toHtmlEscaped());
        clearTextList();
    }
    // The base layout runs here, not Harmony::layout1(), because the symbol is ordinary text while
    // it is being edited.
    TextBase::layout1();
    triggerLayout();
    TextBase::startEdit(ed);
}

bool Harmony::edit(EditData& ed)
{
    if (ed.key == Qt::Key_Return) {
        return true;   // one line only
    }
    const bool rv = TextBase::edit(ed);
    TextBase::layout1();
    triggerLayout();

    // text that is no chord is marked while typing
    int root = TPC_INVALID;
    int bass = TPC_INVALID;
    const QString str = xmlText();
    // parseHarmony() also returns null for a proper chord that has no description yet, so text
    // counts as misspelled only when root was not set either. The parse must stand left of the
    // root test because it fills root. In standard spelling Hello has no note name at its start
    // and is marked, while C with an unlisted extension sets root to 14 and is not.
    _isMisspelled = !str.isEmpty() && !parseHarmony(str, &root, &bass, true) && root == TPC_INVALID
                    && _harmonyType == HarmonyType::STANDARD;
    return rv;
}

// The signs typed into a chord symbol, as the chord grammar reads them.
static QString harmonyPlainSigns(QString s, HarmonyType type)
{
    // parseHarmony() keeps a Roman numeral as plain text, so its accidentals stay signs and are
    // not turned into letters.
    if (type == HarmonyType::ROMAN) {
        s.replace(QChar(0xE260), QChar(0x266D));
        s.replace(QChar(0xE261), QChar(0x266E));
        s.replace(QChar(0xE262), QChar(0x266F));
        return s;
    }
    // The double accidentals lie beyond 16 bits, so one QChar cannot hold them. After these steps
    // C♯ reads C# and B𝄫 reads Bbb, forms that readHarmonyNoteName() knows.
    s.replace(QString::fromUcs4(U"\U0001D12B"), QStringLiteral("bb"));
    s.replace(QChar(0x266D), QLatin1Char('b'));
    s.replace(QChar(0xE260), QLatin1Char('b'));
    s.replace(QChar(0x266F), QLatin1Char('#'));
    s.replace(QChar(0xE262), QLatin1Char('#'));
    s.replace(QString::fromUcs4(U"\U0001D12A"), QStringLiteral("x"));
    s.replace(QChar(0x0394), QLatin1Char('^'));
    s.replace(QChar(0x00D0), QLatin1Char('o'));
    s.replace(QChar(0x00F8), QLatin1Char('0'));
    s.replace(QChar(0x00D8), QLatin1Char('0'));
    return s;
}

void Harmony::endEdit(EditData& ed)
{
    TextBase::endEdit(ed);
    // Nothing is trimmed here, since a final space tells parseHarmony() to take the name
    // literally.
    const QString s = harmonyPlainSigns(plainText(), _harmonyType);

    score()->setPlayChord(true);
    _realizedHarmony.cascadeDirty(true);

    score()->startCmd();
    setHarmony(s);
    layout1();
    triggerLayout();
    score()->endCmd();
    _isMisspelled = false;

    // linked copies in a score of the other concert-pitch setting get their own pitch
    if (!links()) {
        return;
    }
    const bool concertPitch = score()->styleB(Sid::concertPitch);
    for (ScoreElement* se : *links()) {
        if (se == this || se->score()->styleB(Sid::concertPitch) == concertPitch) {
            continue;
        }
        Harmony* h = static_cast<Harmony*>(se);
        const Segment* seg = getParentSeg();
        const Fraction tick = seg ? seg->tick() : Fraction(-1, 1);
        Interval interval = h->part()->instrument(tick)->transpose();
        if (interval.isZero()) {
            continue;
        }
        // The interval leads from written to concert pitch, so it is flipped for a copy that shows
        // written pitch. With an instrument sounding a whole step lower than written, a concert C
        // becomes D there.
        if (!h->score()->styleB(Sid::concertPitch)) {
            interval.flip();
        }
        h->setRootTpc(transposeTpc(h->rootTpc(), interval, true));
        h->setBassTpc(transposeTpc(h->bassTpc(), interval, true));
        // The name is built from the transposed tpcs, so they must be set first. Reading it back
        // through setHarmony() then renews the parse and the runs.
        h->setXmlText(h->harmonyName().toHtmlEscaped());
        h->setHarmony(h->plainText());
        h->triggerLayout();
    }
}

void Harmony::drawEditMode(QPainter* p, EditData& ed)
{
    TextBase::drawEditMode(p, ed);
    const QPointF pos(canvasPos());
    p->translate(pos);
    if (_isMisspelled) {
        // The red is put on for this one draw and the old color restored after it, so the mark
        // does not stay as the symbol's own color.
        const QColor oldColor = color();
        setColor(Qt::red);
        setSelected(false);
        TextBase::draw(p);
        setColor(oldColor);
        setSelected(true);
    } else {
        TextBase::draw(p);
    }
    p->translate(-pos);
}

bool Harmony::acceptDrop(EditData& data) const
{
    const Element* e = data.dropElement;
    if (!e) {
        return false;
    }
    if (e->type() == ElementType::FRET_DIAGRAM) {
        return true;
    }
    if (e->type() == ElementType::SYMBOL || e->type() == ElementType::FSYMBOL) {
        // symbols only go into the text being edited
        return data.getData(this) != nullptr;
    }
    return false;
}

Element* Harmony::drop(EditData& data)
{
    Element* e = data.dropElement;
    if (e->type() == ElementType::FRET_DIAGRAM) {
        FretDiagram* fd = static_cast<FretDiagram*>(e);
        // The diagram joins the chord symbol's own parent and track, which are set before
        // undoAddToBeat() adds it.
        fd->setParent(parent());
        fd->setTrack(track());
        fd->undoAddToBeat();
        return fd;
    }
    if (e->type() == ElementType::SYMBOL || e->type() == ElementType::FSYMBOL) {
        TextBase::drop(data);
        layout1();
        return nullptr;
    }
    qWarning("Harmony: cannot drop <%s>\n", e->name());
    // This method disposes of the dropped element, so one it has no use for is deleted.
    delete e;
    return nullptr;
}

}  // namespace Cv
