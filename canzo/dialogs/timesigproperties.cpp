/*
 * Shows a time signature in a dialog and writes the edited appearance and beam groups back to the
 * same object. The constructor fills the controls and works out which appearance button fits;
 * accept() turns the controls back into a type, two strings and groups. A mensural symbol has no
 * type of its own: it is stored as a normal signature whose numerator string is the symbol's text
 * and whose denominator string is empty, and both directions depend on that form. Until accept()
 * runs, the time signature is only read.
 */
#include "timesigproperties.h"

#include <numeric>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "appglobals.h"
#include "signatures/groups.h"
#include "icons.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notegroups.h"
#include "symbols/scorefont.h"
#include "symid.h"
#include "signatures/timesig.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

struct ProlatioSymbol {
    SymId id;
    Icons icon;
};

// The symbols offered besides common time and alla breve, in list order.
const std::vector<ProlatioSymbol>& prolatioSymbols()
{
    // Built once, on the first call. The position in this list is also the position in the combo
    // box.
    static const std::vector<ProlatioSymbol> list {
        { SymId::mensuralProlation1, Icons::timesigProlatio01 },
        { SymId::mensuralProlation2, Icons::timesigProlatio02 },
        { SymId::mensuralProlation3, Icons::timesigProlatio03 },
        { SymId::mensuralProlation4, Icons::timesigProlatio04 },
        { SymId::mensuralProlation5, Icons::timesigProlatio05 },
        { SymId::mensuralProlation7, Icons::timesigProlatio07 },
        { SymId::mensuralProlation8, Icons::timesigProlatio08 },
        { SymId::mensuralProlation10, Icons::timesigProlatio10 },
        { SymId::mensuralProlation11, Icons::timesigProlatio11 },
    };
    return list;
}

QIcon iconOf(Icons i)
{
    // The table can hold a null pointer for an icon, which becomes an empty QIcon.
    const QIcon* icon = icons[int(i)];
    return icon ? *icon : QIcon();
}

// The text that draws a symbol in a score's font; empty without one.
QString symbolText(const Score* score, SymId id)
{
    const ScoreFont* font = score ? score->scoreFont() : nullptr;
    return font ? font->toString(id) : QString();
}

}  // namespace

// The dialog keeps the pointer without owning it and writes through it in accept(), so t must not
// be null and has to outlive the dialog's use.
TimeSigProperties::TimeSigProperties(TimeSig* t, QWidget* parent) : QDialog(parent), _timesig(t)
{
    setObjectName("TimeSigProperties");
    setupUi(this);
    fourfourButton->setIcon(iconOf(Icons::timesigCommon));
    allaBreveButton->setIcon(iconOf(Icons::timesigAllabreve));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // digits, "+", "C", "O", brackets, cent sign, slashed O, one half and one quarter
    _validator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9+CO()\\x{00A2}\\x{00D8}\\x{00BD}\\x{00BC}]*")), this);
    zText->setText(t->numeratorString());
    nText->setText(t->denominatorString());
    // The pattern ends in "*", so an empty field is accepted as well, as a numerator standing
    // alone requires.
    zText->setValidator(_validator);
    nText->setValidator(_validator);

    const Fraction sig = t->sig();
    // the global value as written (6/8 is not 3/4, 4/4 not 1/1): the measure's
    // own signature; without a measure the signature unstretched
    Fraction nominal = sig;
    if (const Measure* m = t->findMeasure()) {
        nominal = m->timesig();
    } else if (t->stretch() != Fraction(1, 1)) {
        // Reached only without a measure; with a stretch of 1/1 the nominal value simply stays
        // equal to sig.
        nominal = t->globalSig();
    }
    zNominal->setValue(nominal.numerator());
    nNominal->setValue(nominal.denominator());
    zActual->setValue(sig.numerator());
    nActual->setValue(sig.denominator());
    // The numbers are for display. accept() still reads the actual pair from its disabled boxes.
    for (QSpinBox* b : { zNominal, nNominal, zActual, nActual }) {
        b->setEnabled(false);
    }

    switch (t->timeSigType()) {
    case TimeSigType::FOUR_FOUR:
        fourfourButton->setChecked(true);
        break;
    case TimeSigType::ALLA_BREVE:
        allaBreveButton->setChecked(true);
        break;
    default:
        textButton->setChecked(true);
        break;
    }

    otherCombo->clear();
    // the palettes' score, or before there is one the time signature's own
    const Score* fontScore = gscore ? gscore : t->score();
    int idx = 0;
    for (const ProlatioSymbol& s : prolatioSymbols()) {
        // The symbol id travels as the item's data, which accept() reads back, so the empty item
        // text doesn't matter.
        otherCombo->addItem(iconOf(s.icon), QString(), int(s.id));
        const QString text = symbolText(fontScore, s.id);
        // The test for an empty text matters when there is no font: each symbol then yields "",
        // and a signature with two empty strings would otherwise match and be shown as a symbol.
        if (t->timeSigType() == TimeSigType::NORMAL && t->denominatorString().isEmpty() && !text.isEmpty()
            && t->numeratorString() == text) {
            textButton->setChecked(false);
            otherButton->setChecked(true);
            otherCombo->setCurrentIndex(idx);
            // The symbol's text is taken out of the edit fields. The comparison above uses the
            // time signature's own string, so later rounds aren't affected.
            zText->clear();
            nText->clear();
        }
        ++idx;
    }

    // A signature without groups of its own starts from the default groups for its value.
    const Groups g = t->groups().empty() ? Groups::endings(sig) : t->groups();
    groups->setSig(sig, g, t->numeratorString(), t->denominatorString());

    WindowGeometry::restore(this);
}

void TimeSigProperties::accept()
{
    TimeSigType type = TimeSigType::NORMAL;
    if (textButton->isChecked() || otherButton->isChecked()) {
        type = TimeSigType::NORMAL;
    } else if (fourfourButton->isChecked()) {
        type = TimeSigType::FOUR_FOUR;
    } else if (allaBreveButton->isChecked()) {
        type = TimeSigType::ALLA_BREVE;
    }
    _timesig->setSig(Fraction(zActual->value(), nActual->value()), type);
    if (zText->text() != _timesig->numeratorString()) {
        _timesig->setNumeratorString(zText->text());
    }
    if (nText->text() != _timesig->denominatorString()) {
        _timesig->setDenominatorString(nText->text());
    }
    // Comes after the two text fields are written, so the chosen symbol replaces whatever they
    // held. The result is the form the constructor recognises when the dialog is opened again.
    if (otherButton->isChecked()) {
        const auto id = SymId(otherCombo->currentData().toInt());
        _timesig->setNumeratorString(symbolText(_timesig->score(), id));
        _timesig->setDenominatorString(QString());
    }
    _timesig->setGroups(groups->groups());
    QDialog::accept();
}

// OK and Cancel both hide the dialog, so the geometry is saved either way.
void TimeSigProperties::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
