// The piano roll's keyboard. Row j sounds pitch j; its written pitch
// w = j - c under the instrument's chromatic transposition c decides which
// key it is, so a transposing instrument shows its written C where its
// sounding pitch lies. White keys share an octave in the proportions of a
// piano (C, E, F and B one and a half rows, D, G and A two); black keys
// cover their own row.

#include "pianokeyboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "model/staff.h"

namespace Cv {

namespace {

const QColor pianoKeyHighlight(224, 170, 20);

// The rows above the octave's base that each white pitch class spans.
struct WhiteKeySpan {
    int pitchClass;
    double lo;
    double hi;
};

// The spans meet without gaps from 0 to 12. Where a black key lies between two white ones, their
// border is the middle of its row: C♯ covers 1 to 2 and C meets D at 1.5. E and F meet at a whole
// row, 5.0, with no black key between.
const WhiteKeySpan whiteKeySpans[] = { { 0, 0.0, 1.5 },  { 2, 1.5, 3.5 },  { 4, 3.5, 5.0 },   { 5, 5.0, 6.5 },
                                       { 7, 6.5, 8.5 },  { 9, 8.5, 10.5 }, { 11, 10.5, 12.0 } };

const WhiteKeySpan* whiteSpan(int pitchClass)
{
    for (const WhiteKeySpan& s : whiteKeySpans) {
        if (s.pitchClass == pitchClass) {
            return &s;
        }
    }
    return nullptr;
}

bool blackPitchClass(int pc)
{
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

QString pitchName(int pitchClass)
{
    return QCoreApplication::translate("utils", PianoKeyboard::pitchNames[pitchClass]);
}

}  // namespace

// Indexed by pitch class, with C at 0. They are also the source texts of the translations, so a
// changed spelling no longer finds its translation.
const char* const PianoKeyboard::pitchNames[12] = { "C", "C♯", "D", "D♯", "E", "F", "F♯", "G", "G♯", "A", "A♯", "B" };

PianoKeyboard::PianoKeyboard(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent fills the whole widget itself, so Qt need not clear it first.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_StaticContents);
    // Without tracking, move events would come only while a button is held, and hovering would not
    // highlight a key.
    setMouseTracking(true);
}

void PianoKeyboard::setStaff(Staff* staff)
{
    _staff = staff;
    update();
}

void PianoKeyboard::setOrientation(PianoOrientation o)
{
    _orientation = o;
    update();
}

void PianoKeyboard::setYpos(int y)
{
    if (y != _ypos) {
        _ypos = y;
        update();
    }
}

void PianoKeyboard::setNoteHeight(int h)
{
    if (h != _noteHeight) {
        _noteHeight = h;
        update();
    }
}

// Unlike mouseMoveEvent this does not emit pitchChanged, so a pitch set from outside is not
// reported back.
void PianoKeyboard::setPitch(int pitch)
{
    if (pitch != _curPitch) {
        _curPitch = pitch;
        update();
    }
}

int PianoKeyboard::transpose() const
{
    const Instrument* i = _staff && _staff->part() ? _staff->part()->instrument(Fraction(-1, 1)) : nullptr;
    // With no staff, part or instrument, written and sounding pitch are the same.
    return i ? i->transpose().chromatic : 0;
}

// Null unless the instrument uses a drum set; callers take that as the test for drum names or
// pitch names.
const Drumset* PianoKeyboard::staffDrumset(const Staff* staff)
{
    const Instrument* i = staff && staff->part() ? staff->part()->instrument(Fraction(-1, 1)) : nullptr;
    return i && i->useDrumset() ? i->drumset() : nullptr;
}

// Piano lists its names through this too, so a change here shows on both keyboards. Without a drum
// set the name is empty.
QString PianoKeyboard::drumName(const Drumset* ds, int pitch)
{
    if (!ds || pitch < 0 || pitch > 127) {
        return QString();
    }
    return QCoreApplication::translate("drumset", ds->name(pitch).toUtf8().constData());
}

const Drumset* PianoKeyboard::drumset() const
{
    return staffDrumset(_staff);
}

int PianoKeyboard::writtenPitchClass(int row) const
{
    const int w = row - transpose();
    // The remainder of a negative number is negative in C++, so it is wrapped a second time to
    // stay within 0 to 11: w = -2 gives 58 % 12 = 10. In a transposition of -2, row 60 is written
    // 62, pitch class 2, a D.
    return ((w + 60) % 12 + 12) % 12;
}

bool PianoKeyboard::isBlackKey(int row) const
{
    return blackPitchClass((row - transpose()) % 12);
}

QRectF PianoKeyboard::keyRect(int row) const
{
    // Rows are counted upwards from the bottom edge of row 0, while y runs downwards. With a note
    // height of 10 and no scrolling, the black key of row 61 starts at 1280 - 620 = 660.
    const double t = 128.0 * _noteHeight;
    if (isBlackKey(row)) {
        return QRectF(0.0, t - _ypos - (row + 1) * _noteHeight, 64.0, _noteHeight);
    }
    const WhiteKeySpan* span = whiteSpan(writtenPitchClass(row));
    // paintEvent and keyLabel skip a row whose rectangle is empty.
    if (!span) {
        return QRectF();
    }
    const int c = transpose();
    // The row of the written C that begins this key's octave. Untransposed, row 64 has base 60,
    // and E's span of 3.5 to 5 at a note height of 10 gives a top of 1280 - 650 = 630 and a height
    // of 15.
    const int base = c + 12 * ((row - c) / 12);
    return QRectF(0.0, t - _ypos - (base + span->hi) * _noteHeight, width(), (span->hi - span->lo) * _noteHeight);
}

QString PianoKeyboard::keyLabel(int row) const
{
    if (_noteHeight <= 10 || row < 0 || row > 127) {
        return QString();
    }
    const int w = row - transpose();
    if (const Drumset* ds = drumset()) {
        if (w < 0 || w > 127 || keyRect(row).isEmpty()) {
            return QString();
        }
        return drumName(ds, w);
    }
    if (!preferences.getBool("ui/piano/showPitchHelp") || writtenPitchClass(row) != 0 || isBlackKey(row)) {
        return QString();
    }
    // Written pitch 60 is C4.
    return pitchName(0) + QString::number(w / 12 - 1);
}

QString PianoKeyboard::pitchToolTip(int pitch) const
{
    if (pitch < 0 || pitch > 127) {
        return QString();
    }
    QString text = pitchName(pitch % 12) + QString::number(pitch / 12 - 1);
    if (const Drumset* ds = drumset()) {
        text += " - " + drumName(ds, pitch);
    }
    return text;
}

int PianoKeyboard::pitchAt(double y) const
{
    // Goes by rows, not by the outlines of the keys: where a white key reaches half a row past its
    // own, the neighbouring row's pitch is returned. With a note height of 10 and no scrolling, y
    // 665 gives 615 / 10 = 61. The note height must not be zero.
    const int pitch = (128 * _noteHeight - qRound(y) - _ypos) / _noteHeight;
    // rows beyond the keys: below the lowest the division rounds up to 0
    if (128 * _noteHeight - qRound(y) - _ypos < 0 || pitch > 127) {
        return -1;
    }
    return pitch;
}

// Piano measures its names with this font to set its column widths, so a change here alters that
// keyboard's width as well.
QFont PianoKeyboard::labelFont()
{
    QFont font("FreeSans");
    font.setPointSize(8);
    return font;
}

void PianoKeyboard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(labelFont());
    p.fillRect(rect(), palette().window());
    p.setPen(QPen(Qt::black, 1.0));
    const bool drums = drumset() != nullptr;
    // White keys first, then black: the white rectangles run on beneath the black keys and would
    // cover them in the other order.
    for (int pass = 0; pass < 2; ++pass) {
        const bool black = pass == 1;
        for (int row = 0; row < 128; ++row) {
            if (isBlackKey(row) != black) {
                continue;
            }
            const QRectF key = keyRect(row);
            if (key.isEmpty()) {
                continue;
            }
            p.setPen(QPen(Qt::black, 1.0));
            p.setBrush(row == _curPitch ? pianoKeyHighlight : black ? QColor(Qt::black) : QColor(Qt::white));
            p.drawRect(key);
            const QString label = keyLabel(row);
            if (label.isEmpty()) {
                continue;
            }
            if (drums) {
                const int w = row - transpose();
                // A white key is up to two rows tall, so its drum name gets a box one row high
                // instead of the key's whole rectangle.
                const QRectF box = black ? key
                                         : QRectF(1.0, 128.0 * _noteHeight - _ypos - (w + 1) * _noteHeight,
                                                  width() - 1.0, _noteHeight);
                p.setPen(black ? Qt::white : Qt::black);
                p.drawText(box, Qt::AlignLeft | Qt::AlignBottom, label);
            } else {
                p.setPen(Qt::black);
                p.drawText(key.adjusted(0.0, 0.0, -4.0, -1.0), Qt::AlignRight | Qt::AlignBottom, label);
            }
        }
    }
}

void PianoKeyboard::mousePressEvent(QMouseEvent* event)
{
    const int pitch = pitchAt(event->localPos().y());
    // Stored even when it is -1, so that a drag begun off the keys plays nothing.
    _curKeyPressed = pitch;
    if (pitch == -1) {
        return;
    }
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        emit pitchHighlightToggled(pitch);
        return;
    }
    emit keyPressed(pitch);
}

void PianoKeyboard::mouseMoveEvent(QMouseEvent* event)
{
    const int pitch = pitchAt(event->localPos().y());
    if (pitch == _curPitch) {
        return;
    }
    _curPitch = pitch;
    setToolTip(pitchToolTip(pitch));
    emit pitchChanged(pitch);
    // A drag releases the old key before it presses the new one. Once it has slid off the keys,
    // _curKeyPressed is -1, and coming back with the button still down plays nothing until the
    // next press.
    if (_curKeyPressed != -1 && pitch != _curKeyPressed) {
        emit keyReleased(_curKeyPressed);
        _curKeyPressed = pitch;
        // sliding off the keys plays nothing
        if (pitch != -1) {
            emit keyPressed(pitch);
        }
    }
    update();
}

void PianoKeyboard::mouseReleaseEvent(QMouseEvent*)
{
    // Already -1 when the pointer slid off the keys, as the release was sent then.
    if (_curKeyPressed != -1) {
        emit keyReleased(_curKeyPressed);
        _curKeyPressed = -1;
    }
}

void PianoKeyboard::leaveEvent(QEvent*)
{
    // Forgetting the pitch also makes a return to the same key count as a change, so it is
    // highlighted and reported again. _curKeyPressed is left alone, since a held button still
    // sends its release to this widget.
    if (_curPitch != -1) {
        _curPitch = -1;
        emit pitchChanged(-1);
        update();
    }
}

}  // namespace Cv
