/*
 * Shows a palette of time signatures beside an editor for value, text and beat groups. Clicking a
 * cell loads its signature into the controls; editing a control puts the default groups for the
 * new value into the group editor; the add button makes a new cell from what the controls hold.
 * The constructor reads the palette from the data directory, and save() writes it back unless an
 * existing file was left unread.
 */
#include "timedialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "signatures/groups.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "dialogs/notegroups.h"
#include "palette.h"
#include "palettescrollarea.h"
#include "signatures/timesig.h"

namespace Cv {

namespace {

// The order is that of the combo box entries; denominator() and denominator2Idx() translate by
// position and must change along with it.
constexpr int timeDenominators[] = { 1, 2, 4, 8, 16, 32, 64 };

}  // namespace

// setupUi() has to come first: it creates the frame and the controls used here, and sets their 4/4
// start values before any signal is connected.
TimeDialog::TimeDialog(QWidget* parent) : QWidget(parent, Qt::WindowFlags(Qt::Dialog | Qt::Window))
{
    setupUi();
    setWindowTitle(tr("Time Signatures"));

    auto l = new QVBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    _frame->setLayout(l);

    _palette = Cantovia::newTimePalette();
    _palette->setReadOnly(false);
    _palette->setSelectable(true);

    connect(zNominal, QOverload<int>::of(&QSpinBox::valueChanged), this, &TimeDialog::zChanged);
    connect(nNominal, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TimeDialog::nChanged);
    connect(_palette, &Palette::boxClicked, this, &TimeDialog::paletteChanged);
    connect(_palette, &Palette::changed, this, &TimeDialog::setDirty);
    connect(addButton, &QPushButton::clicked, this, &TimeDialog::addClicked);
    connect(zText, &QLineEdit::textChanged, this, &TimeDialog::textChanged);
    connect(nText, &QLineEdit::textChanged, this, &TimeDialog::textChanged);

    _scrollArea = new PaletteScrollArea(_palette);
    _scrollArea->setRestrictHeight(false);
    _scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    l->addWidget(_scrollArea);
    _dirty = false;

    const bool exists = QFileInfo::exists(dataPath + "/timesigs.cpal");
    _fileUnread = exists && useFactorySettings;
    // With factory settings the file is not even tried. In both cases an existing file counts as
    // unread, which stops save() from replacing it; if there is none, saving may create it.
    if (useFactorySettings || !_palette->read(dataPath + "/timesigs")) {
        _fileUnread = exists;
        const Fraction sig(4, 4);
        groups->setSig(sig, Groups::endings(sig), zText->text(), nText->text());
    }
    if (Element* e = _palette->element(2)) {
        e->layout();
    }
    _palette->setSelected(2);
    paletteChanged(2);
}

void TimeDialog::setupUi()
{
    setObjectName("TimeDialogBase");
    _splitter = new QSplitter(Qt::Horizontal, this);
    _splitter->setObjectName("splitter");
    _frame = new QFrame(_splitter);
    _frame->setObjectName("frame");
    _frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _groupBox = new QGroupBox(tr("Create Time Signature"), _splitter);
    _groupBox->setObjectName("groupBox");

    auto grid = new QGridLayout(_groupBox);
    grid->addWidget(new QLabel(tr("Value:"), _groupBox), 0, 0);
    zNominal = new QSpinBox(_groupBox);
    zNominal->setObjectName("zNominal");
    zNominal->setRange(1, 999999);
    zNominal->setValue(4);
    zNominal->setMaximumWidth(60);
    grid->addWidget(zNominal, 0, 1);
    grid->addWidget(new QLabel("/", _groupBox), 0, 2);
    nNominal = new QComboBox(_groupBox);
    nNominal->setObjectName("nNominal");
    for (int d : timeDenominators) {
        nNominal->addItem(QString::number(d));
    }
    nNominal->setCurrentIndex(2);
    grid->addWidget(nNominal, 0, 3);

    grid->addWidget(new QLabel(tr("Text:"), _groupBox), 1, 0);
    zText = new QLineEdit("4", _groupBox);
    zText->setObjectName("zText");
    zText->setMaximumWidth(60);
    grid->addWidget(zText, 1, 1);
    grid->addWidget(new QLabel("/", _groupBox), 1, 2);
    nText = new QLineEdit("4", _groupBox);
    nText->setObjectName("nText");
    nText->setMaximumWidth(60);
    grid->addWidget(nText, 1, 3);

    groups = new NoteGroups(_groupBox);
    groups->setObjectName("groups");
    groups->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(groups, 2, 0, 1, 4);

    addButton = new QPushButton(tr("Add"), _groupBox);
    addButton->setObjectName("addButton");
    addButton->setToolTip(tr("Add time signature to master palette"));
    grid->addWidget(addButton, 3, 0, 1, 4);

    auto top = new QHBoxLayout(this);
    top->addWidget(_splitter);
}

void TimeDialog::showTimePalette(bool val)
{
    _showPalette = val;
    _scrollArea->setVisible(val);
}

// Index 3 gives 8; without a current entry, index -1, the result is 4.
int TimeDialog::denominator() const
{
    const int i = nNominal->currentIndex();
    return i >= 0 && i < 7 ? timeDenominators[i] : 4;
}

// Inverse of denominator(). 16 has no case of its own and gets its index 4 from the default, as
// does any value not in the list.
int TimeDialog::denominator2Idx(int denominator)
{
    switch (denominator) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 32: return 5;
    case 64: return 6;
    default: return 4;
    }
}

// Replaces groups edited by hand with the defaults for the current value: 6 and the entry 8 give
// the endings for 6/8.
void TimeDialog::resetGroups()
{
    const Fraction sig(zNominal->value(), denominator());
    groups->setSig(sig, Groups::endings(sig), zText->text(), nText->text());
}

void TimeDialog::zChanged(int)
{
    resetGroups();
}

void TimeDialog::nChanged(int)
{
    resetGroups();
}

void TimeDialog::textChanged()
{
    resetGroups();
}

// Loads the clicked cell into the controls. An empty cell or one with another kind of element
// disables them and leaves their contents; the type is checked before anything specific to a time
// signature is read.
void TimeDialog::paletteChanged(int idx)
{
    auto e = static_cast<TimeSig*>(_palette->element(idx));
    const bool enable = e && e->type() == ElementType::TIME_SIG;
    for (QWidget* w : std::initializer_list<QWidget*> { zNominal, nNominal, zText, nText, groups, addButton }) {
        w->setEnabled(enable);
    }
    if (!enable) {
        return;
    }
    const Fraction sig = e->sig();
    Groups g = e->groups();
    // A signature without groups of its own is shown with the defaults for its value.
    if (g.empty()) {
        g = Groups::endings(sig);
    }
    // the controls' own signals would put the default groups back
    const QSignalBlocker b1(zNominal);
    const QSignalBlocker b2(nNominal);
    const QSignalBlocker b3(zText);
    const QSignalBlocker b4(nText);
    zNominal->setValue(sig.numerator());
    nNominal->setCurrentIndex(denominator2Idx(sig.denominator()));
    zText->setText(e->numeratorString());
    nText->setText(e->denominatorString());
    groups->setSig(sig, g, zText->text(), nText->text());
}

void TimeDialog::addClicked()
{
    auto ts = new TimeSig(gscore);
    ts->setSig(Fraction(zNominal->value(), denominator()), TimeSigType::NORMAL);
    ts->setGroups(groups->groups());
    // Text is stored only if it differs from the value: 4/4 with "4" and "4" stores none, while
    // "3+1" over "4" stores both strings.
    if (zText->text() != QString::number(zNominal->value()) || nText->text() != QString::number(denominator())) {
        ts->setNumeratorString(zText->text());
        ts->setDenominatorString(nText->text());
    }
    _palette->append(ts, QString(), QString(), 1.0);
    _palette->setSelected(_palette->size() - 1);
    _dirty = true;
    emit timeSigAdded(ts);
}

// Writes the palette without looking at _dirty; the directory is created first if it is missing.
void TimeDialog::save()
{
    if (_fileUnread) {
        // its cells would be lost
        qWarning("The time signature palette file %s was not read: not overwritten",
                 qPrintable(dataPath + "/timesigs.cpal"));
        return;
    }
    QDir().mkpath(dataPath);
    _palette->write(dataPath + "/timesigs");
}

}  // namespace Cv
