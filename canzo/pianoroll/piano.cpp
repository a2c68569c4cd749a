// The drum roll's keyboard. Its images are drawn here from the layout's
// geometry: an octave's seven white keys are 13 rows each, its five black
// keys 7 rows tall and 24 pixels long, on the rows of their bands.

#include "piano.h"

#include <algorithm>
#include <vector>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "drumview.h"
#include "pianokeyboard.h"

namespace Cv {

QImage Piano::octave;
QImage Piano::mk1;
QImage Piano::mk2;
QImage Piano::mk3;
QImage Piano::mk4;

namespace {

constexpr int keyboardWidth = 40;
// between columns of drum names, and how many there are at most: names that
// find no room in them at a small zoom are left out
constexpr int labelGap = 6;
constexpr int maxLabelColumns = 3;
constexpr int blackKeyLength = 24;
// the first rows of the black keys in the octave image: A♯, G♯, F♯, D♯, C♯
constexpr int blackKeyRows[5] = { 9, 22, 35, 61, 74 };

void fillRows(QImage& image, int firstRow, int lastRow, int columns, QRgb color)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            image.setPixel(col, row, color);
        }
    }
}

QImage octaveImage()
{
    QImage image(keyboardWidth, 91, QImage::Format_RGB32);
    image.fill(QColor(0xf0, 0xf0, 0xf0));
    const QRgb black = qRgb(0, 0, 0);
    for (int k = 0; k < 7; ++k) {
        fillRows(image, 13 * k, 13 * k, keyboardWidth, black);
    }
    for (int row = 0; row < 91; ++row) {
        image.setPixel(keyboardWidth - 1, row, black);
    }
    for (int first : blackKeyRows) {
        fillRows(image, first, first + 6, blackKeyLength, black);
    }
    return image;
}

// A red key shape: a white key less the black keys' corners above (rows
// 0-2) and below (rows 9-12), or a black key (rows 3-9).
QImage markerImage(bool blackAbove, bool blackBelow, bool blackKey)
{
    QImage image(keyboardWidth, 13, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb red = qRgb(255, 0, 0);
    if (blackKey) {
        fillRows(image, 3, 9, blackKeyLength, red);
        return image;
    }
    fillRows(image, 0, 12, keyboardWidth, red);
    const QRgb none = qRgba(0, 0, 0, 0);
    if (blackAbove) {
        fillRows(image, 0, 2, blackKeyLength, none);
    }
    if (blackBelow) {
        fillRows(image, 9, 12, blackKeyLength, none);
    }
    return image;
}

// The scene rows of each pitch's band, top and bottom.
struct Band {
    int top = -1;
    int bottom = -1;
};

const Band& pitchBand(int pitch)
{
    static const std::vector<Band> bands = []() {
        std::vector<Band> b(128);
        for (int y = 0; y < DrumView::layoutHeight; ++y) {
            const int p = DrumView::y2pitch(y);
            if (p >= 0) {
                if (b[p].top < 0) {
                    b[p].top = y;
                }
                b[p].bottom = y;
            }
        }
        return b;
    }();
    return bands[pitch];
}

}  // namespace

Piano::Piano(QWidget* parent)
    : QWidget(parent)
{
    if (octave.isNull()) {
        octave = octaveImage();
        mk1 = markerImage(false, true, false);
        mk2 = markerImage(true, true, false);
        mk3 = markerImage(true, false, false);
        mk4 = markerImage(false, false, true);
    }
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_StaticContents);
    setMouseTracking(true);
}

const QImage& Piano::marker(int pitch)
{
    switch (pitch % 12) {
    case 4:
    case 11:
        return mk1;
    case 2:
    case 7:
    case 9:
        return mk2;
    case 0:
    case 5:
        return mk3;
    default:
        return mk4;
    }
}

void Piano::setStaff(Staff* staff)
{
    _staff = staff;
    _nameWidth = 0;
    const QFontMetrics fm(PianoKeyboard::labelFont());
    for (int pitch = 0; pitch < 128; ++pitch) {
        const QString name = keyLabel(pitch);
        if (!name.isEmpty()) {
            _nameWidth = std::max(_nameWidth, fm.horizontalAdvance(name));
        }
    }
    _labelColumns = -1;
    placeLabels();
    update();
}

void Piano::setPlayedPitches(const QList<int>& pitches)
{
    if (pitches != _played) {
        _played = pitches;
        placeLabels();
        update();
    }
}

QRectF Piano::labelBox(int pitch, int column) const
{
    const Band& b = pitchBand(pitch);
    const double top = b.top * _ymag;
    const double height = (b.bottom - b.top + 1) * _ymag;
    // a name taller than its band stands centred on it
    const double h = std::max(height, double(QFontMetrics(PianoKeyboard::labelFont()).height()));
    return QRectF(keyboardWidth + 3.0 + column * (_nameWidth + labelGap), top + (height - h) / 2.0, _nameWidth + 3.0, h);
}

int Piano::placeInColumns(const std::vector<int>& order, int columns, bool keep)
{
    std::vector<std::vector<QRectF>> placed(size_t(std::max(columns, 0)));
    int used = 0;
    for (int pitch : order) {
        if (keyLabel(pitch).isEmpty()) {
            continue;
        }
        // the first column where it is over no other name
        for (int c = 0; c < columns; ++c) {
            const QRectF box = labelBox(pitch, c);
            const bool room = std::none_of(placed[c].begin(), placed[c].end(), [&box](const QRectF& other) {
                // bands that touch do not overlap, whatever the rounding of the zoom
                return box.top() < other.bottom() - 1e-6 && other.top() < box.bottom() - 1e-6;
            });
            if (room) {
                placed[c].push_back(box);
                if (keep) {
                    _labelShown[pitch] = true;
                    _labelColumn[pitch] = c;
                }
                used = std::max(used, c + 1);
                break;
            }
        }
    }
    return used;
}

void Piano::placeLabels()
{
    std::fill(_labelShown.begin(), _labelShown.end(), false);
    std::vector<int> topDown;
    for (int pitch = 127; pitch >= 0; --pitch) {
        topDown.push_back(pitch);
    }
    // as many columns as all names take from the top down, whatever the
    // staff plays: the keyboard's width changes with the zoom alone
    const int columns = placeInColumns(topDown, maxLabelColumns, false);
    if (columns != _labelColumns) {
        _labelColumns = columns;
        setFixedWidth(columns ? keyboardWidth + 3 + columns * (_nameWidth + labelGap) : keyboardWidth);
    }
    // the played drums first, then the others from the top down
    std::vector<int> order;
    for (int pitch : _played) {
        if (pitch >= 0 && pitch < 128 && std::find(order.begin(), order.end(), pitch) == order.end()) {
            order.push_back(pitch);
        }
    }
    for (int pitch : topDown) {
        if (std::find(order.begin(), order.end(), pitch) == order.end()) {
            order.push_back(pitch);
        }
    }
    placeInColumns(order, columns, true);
}

QString Piano::keyLabel(int pitch) const
{
    return PianoKeyboard::drumName(PianoKeyboard::staffDrumset(_staff), pitch);
}

QRectF Piano::labelRect(int pitch) const
{
    if (pitch < 0 || pitch > 127 || !_labelShown[pitch]) {
        return QRectF();
    }
    return labelBox(pitch, _labelColumn[pitch]).translated(0.0, -_ypos);
}

void Piano::setOrientation(PianoOrientation o)
{
    _orientation = o;
    update();
}

void Piano::setYpos(int y)
{
    if (y != _ypos) {
        _ypos = y;
        update();
    }
}

void Piano::setMag(double, double ymag)
{
    if (ymag != _ymag) {
        _ymag = ymag;
        placeLabels();
        update();
    }
}

void Piano::setPitch(int pitch)
{
    if (pitch != _curPitch) {
        _curPitch = pitch;
        update();
    }
}

int Piano::pitchAt(double y) const
{
    return DrumView::y2pitch(qRound((qRound(y) + _ypos) / _ymag));
}

void Piano::paintEvent(QPaintEvent*)
{
    static const QPixmap tile = QPixmap::fromImage(octave);
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(1.0, _ymag);
    // the image's row 0 is the top of an octave, at scene y 65 + 91n
    p.drawTiledPixmap(QRectF(0.0, 0.0, width(), height() / _ymag + 1.0), tile, QPointF(0.0, _ypos / _ymag + 26.0));
    if (_curPitch != -1) {
        p.drawImage(QPointF(0.0, qRound(DrumView::pitch2y(_curPitch) - _ypos / _ymag)), marker(_curPitch));
    }
    if (width() <= keyboardWidth) {
        return;
    }
    p.resetTransform();
    p.fillRect(QRectF(keyboardWidth, 0.0, width() - keyboardWidth, height()), palette().base());
    p.setFont(PianoKeyboard::labelFont());
    for (int pitch = 0; pitch < 128; ++pitch) {
        const QRectF box = labelRect(pitch);
        if (box.isEmpty() || box.bottom() < 0.0 || box.top() > height()) {
            continue;
        }
        const QString name = keyLabel(pitch);
        p.setPen(pitch == _curPitch ? QColor(Qt::red) : palette().color(QPalette::Text));
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
}

void Piano::mousePressEvent(QMouseEvent* event)
{
    _curKeyPressed = pitchAt(event->localPos().y());
    emit keyPressed(_curKeyPressed);
}

void Piano::mouseReleaseEvent(QMouseEvent*)
{
    emit keyReleased(_curKeyPressed);
    _curKeyPressed = -1;
}

void Piano::mouseMoveEvent(QMouseEvent* event)
{
    const int pitch = pitchAt(event->localPos().y());
    if (pitch == _curPitch) {
        return;
    }
    _curPitch = pitch;
    emit pitchChanged(pitch);
    if (_curKeyPressed != -1 && pitch != _curKeyPressed) {
        emit keyReleased(_curKeyPressed);
        _curKeyPressed = pitch;
        emit keyPressed(pitch);
    }
    update();
}

void Piano::leaveEvent(QEvent*)
{
    if (_curPitch != -1) {
        _curPitch = -1;
        emit pitchChanged(-1);
        update();
    }
}

}  // namespace Cv
