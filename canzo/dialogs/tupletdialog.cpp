#include "tupletdialog.h"

#include <QRadioButton>
#include <QSpinBox>

#include "model/score.h"
#include "notes/tuplet.h"
#include "windows/windowgeometry.h"

namespace Cv {

TupletDialog::TupletDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("TupletDialog");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    WindowGeometry::restore(this);
}

void TupletDialog::defaultToStyleSettings(const Score* score)
{
    QRadioButton* const numbers[] = { number, relation, noNumber };
    QRadioButton* const brackets[] = { autoBracket, bracket, noBracket };
    const int n = score->styleI(Sid::tupletNumberType);
    const int b = score->styleI(Sid::tupletBracketType);
    if (n >= 0 && n < 3) {
        numbers[n]->setChecked(true);
    }
    if (b >= 0 && b < 3) {
        brackets[b]->setChecked(true);
    }
}

void TupletDialog::setupTuplet(Tuplet* t) const
{
    int actual = actualNotes->value();
    int normal = normalNotes->value();
    if (normal < 0) {
        actual = -actual;
        normal = -normal;
    }
    t->setRatio(Fraction(actual, normal));

    const int n = number->isChecked() ? 0 : relation->isChecked() ? 1 : 2;
    const int b = autoBracket->isChecked() ? 0 : bracket->isChecked() ? 1 : 2;
    t->setNumberType(Tuplet::NumberType(n));
    t->setBracketType(Tuplet::BracketType(b));
    const Score* s = t->score();
    t->setPropertyFlags(Pid::NUMBER_TYPE,
                        n == s->styleI(Sid::tupletNumberType) ? PropertyFlags::STYLED : PropertyFlags::UNSTYLED);
    t->setPropertyFlags(Pid::BRACKET_TYPE,
                        b == s->styleI(Sid::tupletBracketType) ? PropertyFlags::STYLED : PropertyFlags::UNSTYLED);
}

void TupletDialog::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
