// The style dialog's pages "Score", "Page" and "Sizes" beyond their table
// rows: the font lists and a font's own style values, concert pitch, swing,
// the two opposite justification boxes and the ordered system distances.

#include "style/editstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "notes/durationtype.h"
#include "model/masterscore.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "style/style.h"
#include "undo/changestyleval.h"

namespace Cv {

namespace {

QString swingName(TDuration::DurationType t)
{
    return TDuration(t).name();
}

}  // namespace

void EditStyle::prepareScorePages()
{
    autoplaceVerticalAlignRange->clear();
    autoplaceVerticalAlignRange->addItem(tr("Segment"), 0);
    autoplaceVerticalAlignRange->addItem(tr("Measure"), 1);
    autoplaceVerticalAlignRange->addItem(tr("System"), 2);

    musicalSymbolFont->clear();
    for (const ScoreFont& f : ScoreFont::scoreFonts()) {
        musicalSymbolFont->addItem(f.name(), f.name());
    }
}

// After the table rows: swing, the two fonts and the justification boxes.
void EditStyle::loadScorePages()
{
    const CvStyle& style = _score->style();

    const QString unit = style.value(Sid::swingUnit).toString();
    if (unit == swingName(TDuration::DurationType::V_EIGHTH)) {
        swingEighth->setChecked(true);
        swingBox->setEnabled(true);
    } else if (unit == swingName(TDuration::DurationType::V_16TH)) {
        swingSixteenth->setChecked(true);
        swingBox->setEnabled(true);
    } else if (unit == swingName(TDuration::DurationType::V_ZERO)) {
        swingOff->setChecked(true);
        swingBox->setEnabled(false);
    }

    // a name in another case still shows its font, and stays as it is
    const QString symbolFont = style.value(Sid::MusicalSymbolFont).toString().toLower();
    const QVector<ScoreFont>& fonts = ScoreFont::scoreFonts();
    for (int i = 0; i < fonts.size(); ++i) {
        if (fonts[i].name().toLower() == symbolFont) {
            const QSignalBlocker block(musicalSymbolFont);
            musicalSymbolFont->setCurrentIndex(i);
            break;
        }
    }

    // each font's text face, stored by its family's name
    {
        const QSignalBlocker block(musicalTextFont);
        musicalTextFont->clear();
        for (const ScoreFont& f : fonts) {
            musicalTextFont->addItem(f.name() + " Text", f.family() + " Text");
        }
        musicalTextFont->setCurrentIndex(musicalTextFont->findData(style.value(Sid::MusicalTextFont).toString()));
    }

    const QSignalBlocker block(disableVerticalSpread);
    disableVerticalSpread->setChecked(!style.value(Sid::enableVerticalSpread).toBool());
}

// The style values a score font brings, and the bar line distances that
// it sets raised by half the widths of their bar lines. Only the
// distances the font's list sets are raised: raising a distance the font
// leaves alone would raise it again at every choice.
void EditStyle::applyFontDefaults(const QString& fontName)
{
    const ScoreFont* font = ScoreFont::fontFactory(fontName);
    std::set<Sid> set;
    for (const auto& d : font->engravingDefaults()) {
        _score->undo(new ChangeStyleVal(_score, d.first, d.second));
        set.insert(d.first);
    }
    const CvStyle& style = _score->style();
    auto sp = [&style](Sid idx) { return style.value(idx).toDouble(); };
    const double barWidth = sp(Sid::barWidth);
    const std::pair<Sid, double> raised[] = {
        { Sid::endBarDistance, sp(Sid::endBarDistance) + (barWidth + sp(Sid::endBarWidth)) * 0.5 },
        { Sid::doubleBarDistance, sp(Sid::doubleBarDistance) + (barWidth + barWidth) * 0.5 },
        { Sid::repeatBarlineDotSeparation, sp(Sid::repeatBarlineDotSeparation) + (barWidth + 0.3) * 0.5 },
    };
    for (const auto& r : raised) {
        if (set.count(r.first)) {
            _score->undo(new ChangeStyleVal(_score, r.first, r.second));
        }
    }
}

void EditStyle::concertPitchToggled(bool checked)
{
    _score->cmdConcertPitchChanged(checked, true);
}

void EditStyle::setSwingParams(bool checked)
{
    if (!checked) {
        return;
    }
    QString unit;
    if (swingOff->isChecked()) {
        unit = swingName(TDuration::DurationType::V_ZERO);
        swingBox->setEnabled(false);
    } else if (swingEighth->isChecked()) {
        unit = swingName(TDuration::DurationType::V_EIGHTH);
        swingBox->setEnabled(true);
    } else if (swingSixteenth->isChecked()) {
        unit = swingName(TDuration::DurationType::V_16TH);
        swingBox->setEnabled(true);
    }
    _score->undo(new ChangeStyleVal(_score, Sid::swingUnit, unit));
    _score->update(true);
}

void EditStyle::enableVerticalSpreadClicked(bool checked)
{
    {
        const QSignalBlocker block(disableVerticalSpread);
        disableVerticalSpread->setChecked(!checked);
    }
    _score->masterScore()->setLayoutAll();
}

void EditStyle::disableVerticalSpreadClicked(bool checked)
{
    _score->undo(new ChangeStyleVal(_score, Sid::enableVerticalSpread, !checked));
    enableVerticalSpread->setChecked(!checked);
    _score->masterScore()->setLayoutAll();
}

void EditStyle::systemMinDistanceValueChanged(double val)
{
    const double max = maxSystemDistance->value();
    if (val > max) {
        minSystemDistance->setValue(max);
    }
}

void EditStyle::systemMaxDistanceValueChanged(double val)
{
    const double min = minSystemDistance->value();
    if (val < min) {
        maxSystemDistance->setValue(min);
    }
}

}  // namespace Cv
