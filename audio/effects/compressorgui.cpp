/*
 * Builds the compressor's panel from one table and keeps its knobs and spin boxes in step. The
 * constructor lays out a column per table row, whose index is also the parameter id, and links the
 * controls by signals: the knob reports to EffectGui and to its spin box, and the spin box writes
 * back to the knob. updateValues brings in the effect's present values through the spin boxes. The
 * panel is the parent of its widgets and deletes them.
 */
#include "effects/compressorgui.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>

#include "effects/compressor.h"
#include "knob.h"

namespace Cv {

namespace {

// Settings for one column, in real units such as ms and dB. The texts are plain C strings because
// they are translated only when the panel is built; their QT_TRANSLATE_NOOP context has to be the
// class name, under which tr looks them up.
struct CompressorColumn {
    const char* knob;
    double value;
    double min;
    double max;
    double lineStep;
    double pageStep;
    double dclick1;
    double dclick2;
    double spinStep;
    int decimals;
    const char* suffix;
    const char* caption;
    const char* toolTip;
    const char* whatsThis;
};

// Knob and spin-box settings by column; a step of 0 leaves the knob's default.
const CompressorColumn compressorColumns[] = {
    { "rms", 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.1, 2, "", QT_TRANSLATE_NOOP("CompressorGui", "RMS"),
      QT_TRANSLATE_NOOP("CompressorGui", "RMS"),
      QT_TRANSLATE_NOOP("CompressorGui", "The balance between the RMS and peak envelope followers. RMS is generally "
                                         "better for subtle musical compression and peak is better for heavier, fast "
                                         "compression and percussion.") },
    { "attack", 1.5, 1.5, 400.0, 1.0, 20.0, 1.5, 0.0, 1.0, 1, "ms", QT_TRANSLATE_NOOP("CompressorGui", "Attack"),
      QT_TRANSLATE_NOOP("CompressorGui", "Attack time (ms)"),
      QT_TRANSLATE_NOOP("CompressorGui", "The attack time in milliseconds.") },
    { "release", 2.0, 2.0, 800.0, 1.0, 20.0, 2.0, 0.0, 1.0, 1, "ms", QT_TRANSLATE_NOOP("CompressorGui", "Release"),
      QT_TRANSLATE_NOOP("CompressorGui", "Release time (ms)"),
      QT_TRANSLATE_NOOP("CompressorGui", "The release time in milliseconds.") },
    { "threshold", 0.0, -30.0, 0.0, 0.0, 0.0, -2.0, -5.0, 1.0, 1, "dB", QT_TRANSLATE_NOOP("CompressorGui", "Threshold"),
      QT_TRANSLATE_NOOP("CompressorGui", "Threshold level (dB)"),
      QT_TRANSLATE_NOOP("CompressorGui", "The point at which the compressor will start to kick in.") },
    { "ratio", 1.0, 1.0, 20.0, 1.0, 5.0, 1.0, 1.0, 1.0, 2, "", QT_TRANSLATE_NOOP("CompressorGui", "Ratio"),
      QT_TRANSLATE_NOOP("CompressorGui", "Ratio (1:n)"),
      QT_TRANSLATE_NOOP("CompressorGui",
                        "The gain reduction ratio used when the signal level exceeds the threshold.") },
    { "knee", 1.0, 1.0, 10.0, 1.0, 5.0, 1.0, 0.0, 1.0, 1, "dB", QT_TRANSLATE_NOOP("CompressorGui", "Knee"),
      QT_TRANSLATE_NOOP("CompressorGui", "Knee radius (dB)"),
      QT_TRANSLATE_NOOP("CompressorGui", "The distance from the threshold where the knee curve starts.") },
    { "gain", 0.0, 0.0, 24.0, 3.0, 6.0, 0.0, 0.0, 1.0, 1, "dB", QT_TRANSLATE_NOOP("CompressorGui", "Gain"),
      QT_TRANSLATE_NOOP("CompressorGui", "Makeup gain (dB)"),
      QT_TRANSLATE_NOOP("CompressorGui", "Controls the final gain after compression, in dB.") },
};

}  // namespace

CompressorGui::CompressorGui(Compressor* compressor, QWidget* parent) : EffectGui(compressor, parent)
{
    setObjectName("CompressorGui");
    setFixedSize(644, 95);
    setAutoFillBackground(true);
    auto grid = new QGridLayout(this);
    grid->setObjectName("gridLayout");
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(0);
    const QMargins m = grid->contentsMargins();
    grid->setContentsMargins(m.left(), 0, m.right(), 0);

    // The 7 has to agree with the table, both member arrays and Compressor::PARAMETERS, and the
    // rows have to follow the order of that enum.
    for (int i = 0; i < 7; ++i) {
        const CompressorColumn& c = compressorColumns[i];
        auto knob = new Rir::Knob(this);
        knob->setObjectName(c.knob);
        // setProperty looks a property up by name at run time: a misspelt name would still compile
        // and merely add a dynamic property that the knob does not use.
        knob->setProperty("scaleWidth", 5);
        knob->setProperty("scaleColor", QColor(255, 255, 255));
        // The first knob keeps its own id, range, steps and double-click values, so those defaults
        // have to suit parameter 0 with its range of 0 to 1. The row's limits still go to the spin
        // box.
        if (i == 0) {
            knob->setProperty("markSize", 6);
            knob->setProperty("border", 2);
        } else {
            knob->setProperty("id", i);
            knob->setProperty("minValue", c.min);
            knob->setProperty("maxValue", c.max);
            if (c.lineStep != 0.0) {
                knob->setProperty("lineStep", c.lineStep);
                knob->setProperty("pageStep", c.pageStep);
            }
            knob->setProperty("dclickValue1", c.dclick1);
            knob->setProperty("dclickValue2", c.dclick2);
        }
        // Set before the signals are connected, so this start value reaches neither the spin box
        // nor the compressor.
        knob->setProperty("value", c.value);
        knob->setToolTip(tr(c.toolTip));
        knob->setWhatsThis(tr(c.whatsThis));
        grid->addWidget(knob, 0, i);

        auto spin = new QDoubleSpinBox(this);
        spin->setObjectName(QString(c.knob) + "SpinBox");
        spin->setFrame(false);
        spin->setAlignment(Qt::AlignCenter);
        // Decimals come first because setRange rounds its limits to them. A new spin box holds 0,
        // which the range then moves to its nearest limit: attack becomes 1.5, the same as the
        // knob's start value.
        spin->setDecimals(c.decimals);
        spin->setRange(c.min, c.max);
        spin->setSingleStep(c.spinStep);
        if (*c.suffix) {
            spin->setSuffix(c.suffix);
        }
        grid->addWidget(spin, 1, i);

        auto label = new QLabel(tr(c.caption), this);
        label->setObjectName(i == 0 ? QString("label") : QString("label%1").arg(i));
        QFont f = label->font();
        f.setPointSize(8);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 2, i);

        connect(knob, &Rir::Knob::valueChanged, this, qOverload<double, int>(&EffectGui::valueChanged));
        // setValue takes the value and drops the signal's second argument. The spin box rounds to
        // its decimals and signals only a change, which ends the round trip: a knee knob turned to
        // 3.14 puts 3.1 in the box, and 3.1 goes back to the knob.
        connect(knob, &Rir::Knob::valueChanged, spin, &QDoubleSpinBox::setValue);
        connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), knob, &Rir::Knob::setValue);
        _knobs[i] = knob;
        _spinBoxes[i] = spin;
    }

    auto title = new QLabel("SC4", this);
    title->setObjectName("label_8");
    QFont f = title->font();
    f.setPointSize(15);
    f.setBold(true);
    title->setFont(f);
    QPalette pal = title->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(165, 167, 169));
    title->setPalette(pal);
    title->setAlignment(Qt::AlignCenter);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(false);
    grid->addWidget(title, 0, 7, 3, 1);
}

void CompressorGui::updateValues()
{
    for (int i = 0; i < 7; ++i) {
        // nvalue gives the real value, as the boxes show ms and dB and not the normalised 0 to 1.
        // The box's own signal then moves the knob; an unchanged value sends nothing.
        _spinBoxes[i]->setValue(effect()->nvalue(i));
    }
}

}  // namespace Cv
