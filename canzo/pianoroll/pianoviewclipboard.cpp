// The piano-roll note text: the selected notes written as a small XML
// document (chord tick, played length, pitch, voice, velocity and play
// events of each), put on the clipboard, and read back to make the notes
// again on the view's staff at a position or an offset. Text from the
// clipboard may come from any program: notes it describes that cannot
// exist (a voice outside the staff, no length, a fraction without a
// denominator, no such pitch) are skipped.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "notes/chord.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianoitem.h"
#include "pianoview.h"
#include "model/score.h"
#include "signatures/sigevent.h"
#include "model/staff.h"
#include "undo/notecommands.h"
#include "model/segment.h"

namespace Cv {

const char* const PianoView::notesMimeType = "application/cantovia/pianorollnotes";

namespace {

// A fraction of two attributes; invalid (denominator 0) when one is
// missing, not a number or zero.
Fraction pianoFraction(const QXmlStreamAttributes& a, const char* numerator, const char* denominator)
{
    bool okN = false;
    bool okD = false;
    const int n = a.value(QLatin1String(numerator)).toInt(&okN);
    const int d = a.value(QLatin1String(denominator)).toInt(&okD);
    return okN && okD ? Fraction(n, d) : Fraction(0, 0);
}

}  // namespace

QString PianoView::serializeSelectedNotes() const
{
    const QList<PianoItem*> items = getSelectedItems();
    if (items.isEmpty()) {
        return QString();
    }
    Fraction first = items.front()->note()->chord()->tick();
    for (PianoItem* item : items) {
        const Fraction t = item->note()->chord()->tick();
        if (t < first) {
            first = t;
        }
    }
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("notes");
    xml.writeAttribute("firstN", QString::number(first.numerator()));
    xml.writeAttribute("firstD", QString::number(first.denominator()));
    for (PianoItem* item : items) {
        Note* note = item->note();
        const Fraction start = note->chord()->tick();
        const Fraction len = note->playTicksFraction();
        xml.writeStartElement("note");
        xml.writeAttribute("startN", QString::number(start.numerator()));
        xml.writeAttribute("startD", QString::number(start.denominator()));
        xml.writeAttribute("lenN", QString::number(len.numerator()));
        xml.writeAttribute("lenD", QString::number(len.denominator()));
        xml.writeAttribute("pitch", QString::number(note->pitch()));
        xml.writeAttribute("voice", QString::number(note->track() % VOICES));
        xml.writeAttribute("veloOff", QString::number(note->veloOffset()));
        xml.writeAttribute("veloType", note->veloType() == Note::ValueType::USER_VAL ? "u" : "o");
        for (const NoteEvent& e : note->playEvents()) {
            xml.writeStartElement("evt");
            xml.writeAttribute("ontime", QString::number(e.ontime()));
            xml.writeAttribute("len", QString::number(e.len()));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

void PianoView::copyNotes()
{
    const QString text = serializeSelectedNotes();
    if (text.isEmpty()) {
        return;
    }
    auto data = new QMimeData;
    data->setData(notesMimeType, text.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void PianoView::cutNotes()
{
    if (!_staff) {
        return;
    }
    copyNotes();
    Score* score = _staff->score();
    score->startCmd();
    score->cmdDeleteSelection();
    score->endCmd();
}

void PianoView::pasteNotesAtCursor()
{
    pasteClipboardAt(_popupMenuPos);
}

void PianoView::pasteNotesAtPointer()
{
    pasteClipboardAt(mapToScene(_pointerPos));
}

void PianoView::pasteClipboardAt(const QPointF& scenePoint)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !_staff || !data->hasFormat(notesMimeType)) {
        return;
    }
    const QByteArray bytes = data->data(notesMimeType);
    const Fraction position = roundToStartBeat(pixelXToTick(int(scenePoint.x())));
    Score* score = _staff->score();
    score->startCmd();
    QVector<Note*> made;
    pasteNoteText(QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size())))),
                  position, 0, false, &made);
    score->endCmd();
}

bool PianoView::pasteNotes(const QString& copiedNotes, Fraction pasteStartTick, int pitchOffset, bool xIsOffset)
{
    return pasteNoteText(copiedNotes, pasteStartTick, pitchOffset, xIsOffset, nullptr);
}

bool PianoView::pasteNoteText(const QString& text, const Fraction& pasteStartTick, int pitchOffset, bool xIsOffset,
                              QVector<Note*>* made)
{
    if (!_staff) {
        return false;
    }
    Score* score = _staff->score();
    bool all = true;
    Fraction first(0, 1);
    QVector<Note*> notes;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes a = reader.attributes();
        const QStringRef name = reader.name();
        if (name == QLatin1String("notes")) {
            const Fraction f = pianoFraction(a, "firstN", "firstD");
            first = f.isValid() ? f : Fraction(0, 1);
        } else if (name == QLatin1String("note")) {
            notes.clear();
            const Fraction start = pianoFraction(a, "startN", "startD");
            const Fraction len = pianoFraction(a, "lenN", "lenD");
            const int pitch = a.value("pitch").toInt() + pitchOffset;
            const int voice = a.value("voice").toInt();
            if (!start.isValid() || !len.isValid() || len <= Fraction(0, 1) || voice < 0 || voice >= VOICES) {
                all = false;
                continue;
            }
            const Fraction pos = xIsOffset ? pasteStartTick + start : pasteStartTick + (start - first);
            if (pos < Fraction(0, 1)) {
                all = false;
                continue;
            }
            notes = addNote(pos.reduced(), len.reduced(), pitch, staffTrack(voice));
            if (notes.isEmpty()) {
                all = false;
                continue;
            }
            const Note::ValueType type = a.value("veloType") == QLatin1String("o") ? Note::ValueType::OFFSET_VAL
                                                                                  : Note::ValueType::USER_VAL;
            const int velocity = a.value("veloOff").toInt();
            for (Note* n : notes) {
                n->setVeloType(type);
                n->setVeloOffset(velocity);
            }
            if (made) {
                *made += notes;
            }
        } else if (name == QLatin1String("evt")) {
            const NoteEvent e(0, a.value("ontime").toInt(), a.value("len").toInt());
            for (Note* n : notes) {
                if (!n->playEvents().empty()) {
                    score->undo(new ChangeNoteEvent(n, &n->playEvents().back(), e));
                }
            }
        }
    }
    return all;
}

}  // namespace Cv
