/*
 * Joins two palettes and a staff canvas into an editor for custom key signatures. Accidentals
 * dragged from one palette land on the canvas; addClicked turns them into a KeySig, appends it to
 * the other palette and emits keySigAdded. The constructor loads the user's palette file and
 * records in _fileUnread whether a file was there but stayed unread, and save relies on that flag.
 */
#include "keyeditor.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "notes/accidental.h"
#include "appglobals.h"
#include "cantovia.h"
#include "keycanvas.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palette/palettescrollarea.h"

namespace Cv {

KeyEditor::KeyEditor(QWidget* parent) : QWidget(parent, Qt::WindowFlags(Qt::Dialog | Qt::Window))
{
    setupUi(this);
    setWindowTitle(tr("Key Signatures"));

    auto l = new QVBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    frame->setLayout(l);
    _keyPalette = Cantovia::newKeySigPalette();
    _keyPalette->setReadOnly(false);
    _keyPaletteArea = new PaletteScrollArea(_keyPalette);
    _keyPaletteArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _keyPaletteArea->setRestrictHeight(false);
    l->addWidget(_keyPaletteArea);

    l = new QVBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    frame_3->setLayout(l);
    _accidentalsPalette = Cantovia::newAccidentalsPalette(false);
    const double mag = _accidentalsPalette->mag();
    // The magnification is divided out of the grid before it is reset to 1. A grid width of 60 at
    // mag 1.5 becomes 40.
    _accidentalsPalette->setGrid(int(_accidentalsPalette->gridWidth() / mag),
                                 int(_accidentalsPalette->gridHeight() / mag));
    _accidentalsPalette->setMag(1.0);
    auto accidentalsArea = new PaletteScrollArea(_accidentalsPalette);
    accidentalsArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    accidentalsArea->setRestrictHeight(false);
    l->addWidget(accidentalsArea);

    connect(addButton, &QPushButton::clicked, this, &KeyEditor::addClicked);
    connect(clearButton, &QPushButton::clicked, this, &KeyEditor::clearClicked);
    connect(_keyPalette, &Palette::changed, this, &KeyEditor::setDirty);

    // the built-in key signatures stay
    for (PaletteCell* cell : _keyPalette->cells()) {
        // Runs before the palette file is read, so it marks the cells that came with the new
        // palette. Null entries are skipped.
        if (cell) {
            cell->readOnly = true;
        }
    }
    const bool exists = QFileInfo::exists(paletteFile());
    // Factory settings leave an existing file unread on purpose, so it counts as unread just like
    // one that failed to load. With no file at all the flag stays false and save may create it.
    if (useFactorySettings) {
        _fileUnread = exists;
    } else if (exists && !_keyPalette->read(paletteFile())) {
        _fileUnread = true;
    }
}

QString KeyEditor::paletteFile()
{
    return dataPath + "/keysigs.cpal";
}

void KeyEditor::showKeyPalette(bool val)
{
    _showPalette = val;
    _keyPaletteArea->setVisible(val);
}

void KeyEditor::addClicked()
{
    const QList<Accidental*> al = canvas->getAccidentals();
    const double sp = gscore->spatium();
    // A start value beyond real positions, lowered to the x of the leftmost accidental.
    double xmin = 10000000.0;
    for (const Accidental* a : al) {
        xmin = std::min(xmin, a->pos().x());
    }
    KeySigEvent e;
    e.setKey(Key::C);
    e.setMode(KeyMode::UNKNOWN);
    e.setCustom(true);
    e.setForInstrumentChange(false);
    for (const Accidental* a : al) {
        KeySym s;
        s.sym = a->symbol();
        // Positions are stored in staff spaces, with x counted from the leftmost accidental and y
        // from the top line. With a spatium of 5, accidentals at x = 30 and 45 get 0 and 3, and y
        // = 10 becomes 2.
        s.spos = QPointF((a->pos().x() - xmin) / sp, a->pos().y() / sp);
        e.keySymbols().append(s);
    }
    auto ks = new KeySig(gscore);
    ks->setKeySigEvent(e);
    _keyPalette->append(ks, "custom", QString(), 1.0);
    _dirty = true;
    emit keySigAdded(ks);
}

void KeyEditor::clearClicked()
{
    canvas->clear();
}

void KeyEditor::save()
{
    if (_fileUnread) {
        // its cells would be lost
        qWarning("The key signature palette file %s was not read: not overwritten", qPrintable(paletteFile()));
        return;
    }
    QDir().mkpath(dataPath);
    _keyPalette->write(dataPath + "/keysigs");
}

void Cantovia::showKeyEditor()
{
    // Created at the first call and then reused, so accidentals still on the staff are there when
    // it is shown again.
    if (!_keyEditor) {
        _keyEditor = new KeyEditor;
    }
    _keyEditor->show();
    _keyEditor->raise();
}

}  // namespace Cv
