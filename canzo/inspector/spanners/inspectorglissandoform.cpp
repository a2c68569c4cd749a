/*
 * Builds the glissando section in code and fills in its texts. setupUi goes through the rows from
 * top to bottom, nests the text rows and the ease rows in two container widgets, and makes the
 * connections that show, enable or synchronize widgets. It ends with retranslateUi, which sets the
 * visible strings. Combo box items are created empty and named by index later, so their count must
 * agree in both methods.
 */
#include "inspectorglissandoform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "controls/fontstyleselect.h"
#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"
#include "widgets/easeinoutcanvas.h"

namespace Cv {

namespace {

// A row of a container's grid: label, widget, reset button.
QLabel* containerRow(QGridLayout* grid, int row, QWidget* w, ResetButton* r)
{
    // The grid must already be installed on a widget, as containerGrid does; parentWidget would
    // otherwise be null and the label would start without a parent.
    auto label = new QLabel(grid->parentWidget());
    label->setBuddy(w);
    grid->addWidget(label, row, 0);
    grid->addWidget(w, row, 1);
    grid->addWidget(r, row, 2);
    return label;
}

// The constructor installs the grid on w, which then owns it. Zero margins keep the nested rows
// from getting an inset of their own.
QGridLayout* containerGrid(QWidget* w)
{
    auto grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    return grid;
}

// A slider and a spin box from 0 to 100 side by side, each showing what
// the other takes.
QWidget* easePair(QWidget* parent, QSlider*& slider, QSpinBox*& spin, const char* sliderName, const char* spinName)
{
    // Slider and spin box go back through the references into the form's fields, while the caller
    // gets the box around them, which is what a grid row takes.
    auto box = new QWidget(parent);
    auto h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    slider = new QSlider(Qt::Horizontal, box);
    slider->setObjectName(sliderName);
    slider->setRange(0, 100);
    spin = formSpin(box, spinName, 0, 100);
    h->addWidget(slider);
    h->addWidget(spin);
    // The two widgets set each other, yet the exchange ends by itself because setValue emits
    // nothing for an unchanged value. Moving the slider to 40 sets the spin box to 40, whose
    // signal sets the slider to 40 again, and nothing more is sent. A drag may report through both
    // slider signals; the second call is then without effect.
    QObject::connect(slider, &QSlider::sliderMoved, spin, &QSpinBox::setValue);
    QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    return box;
}

}  // namespace

void InspectorGlissandoForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorGlissando");
    int row = 0;

    type = new QComboBox(panel);
    type->setObjectName("type");
    // retranslateUi names these two items by index 0 and 1. setItemText ignores an index that does
    // not exist, so the items have to be added first.
    type->addItem(QString());
    type->addItem(QString());
    resetType = reset("resetType");
    typeLabel = formRow(*this, row, type, resetType);

    showText = formCheck(panel, "showText");
    resetShowText = reset("resetShowText");
    formCheckRow(*this, row, showText, resetShowText);

    textWidget = new QWidget(panel);
    textWidget->setObjectName("textWidget");
    QGridLayout* tg = containerGrid(textWidget);
    text = new QLineEdit(textWidget);
    text->setObjectName("text");
    resetText = new ResetButton(textWidget);
    resetText->setObjectName("resetText");
    textLabel = containerRow(tg, 0, text, resetText);
    fontFace = new QFontComboBox(textWidget);
    fontFace->setObjectName("fontFace");
    fontFace->setMinimumWidth(150);
    resetFontFace = new ResetButton(textWidget);
    resetFontFace->setObjectName("resetFontFace");
    fontFaceLabel = containerRow(tg, 1, fontFace, resetFontFace);
    fontSize = formSpin(textWidget, "fontSize", 1, 99);
    resetFontSize = new ResetButton(textWidget);
    resetFontSize->setObjectName("resetFontSize");
    fontSizeLabel = containerRow(tg, 2, fontSize, resetFontSize);
    fontStyle = new FontStyleSelect(textWidget);
    fontStyle->setObjectName("fontStyle");
    resetFontStyle = new ResetButton(textWidget);
    resetFontStyle->setObjectName("resetFontStyle");
    fontStyleLabel = containerRow(tg, 3, fontStyle, resetFontStyle);
    // The container takes one row of the section across its three columns, so hiding it takes away
    // the text and font rows together.
    gridLayout->addWidget(textWidget, row++, 0, 1, 3);

    playGlissando = formCheck(panel, "playGlissando");
    resetPlayGlissando = reset("resetPlayGlissando");
    formCheckRow(*this, row, playGlissando, resetPlayGlissando);

    glissandoStyle = new QComboBox(panel);
    glissandoStyle->setObjectName("glissandoStyle");
    // Five items for the names that retranslateUi sets at 0 to 4; a further play style needs a
    // change in both places.
    for (int i = 0; i < 5; ++i) {
        glissandoStyle->addItem(QString());
    }
    resetGlissandoStyle = reset("resetGlissandoStyle");
    labelGlissandoStyle = formRow(*this, row, glissandoStyle, resetGlissandoStyle, "labelGlissandoStyle");

    textWidget1 = new QWidget(panel);
    textWidget1->setObjectName("textWidget1");
    QGridLayout* eg = containerGrid(textWidget1);
    resetEaseIn = new ResetButton(textWidget1);
    resetEaseIn->setObjectName("resetEaseIn");
    easeInLabel = containerRow(eg, 0, easePair(textWidget1, easeInSlider, easeInSpin, "easeInSlider", "easeInSpin"),
                               resetEaseIn);
    easeInLabel->setObjectName("easeInLabel");
    // containerRow made the box around the pair the buddy. A plain QWidget takes no keyboard focus
    // by default, so the label is pointed at the spin box, which easePair has created by now.
    easeInLabel->setBuddy(easeInSpin);
    resetEaseOut = new ResetButton(textWidget1);
    resetEaseOut->setObjectName("resetEaseOut");
    easeOutLabel = containerRow(
        eg, 1, easePair(textWidget1, easeOutSlider, easeOutSpin, "easeOutSlider", "easeOutSpin"), resetEaseOut);
    easeOutLabel->setObjectName("easeOutLabel");
    easeOutLabel->setBuddy(easeOutSpin);
    easeInOutCanvas = new EaseInOutCanvas(textWidget1);
    easeInOutCanvas->setObjectName("easeInOutCanvas");
    easeInOutCanvas->setMinimumSize(100, 180);
    // Sits below the ease rows 0 and 1 and spans the label, editor and reset columns.
    eg->addWidget(easeInOutCanvas, 2, 0, 1, 3);
    gridLayout->addWidget(textWidget1, row++, 0, 1, 3);

    // toggled fires only on a change of state. These connections therefore do not apply the state
    // the boxes start with, and code that loads the boxes with signals blocked must set the
    // dependent widgets itself.
    QObject::connect(playGlissando, &QCheckBox::toggled, glissandoStyle, &QWidget::setEnabled);
    QObject::connect(playGlissando, &QCheckBox::toggled, resetGlissandoStyle, &QWidget::setEnabled);
    QObject::connect(showText, &QCheckBox::toggled, textWidget, &QWidget::setVisible);

    // setTabOrder puts the second widget right after the first. The calls form one chain in which
    // each link starts where the last one ended, so a new widget goes in by splitting a link in
    // two.
    QWidget::setTabOrder(title, type);
    QWidget::setTabOrder(type, showText);
    QWidget::setTabOrder(showText, text);
    QWidget::setTabOrder(text, fontFace);
    QWidget::setTabOrder(fontFace, fontSize);
    QWidget::setTabOrder(fontSize, playGlissando);
    QWidget::setTabOrder(playGlissando, glissandoStyle);
    QWidget::setTabOrder(glissandoStyle, easeInSlider);
    QWidget::setTabOrder(easeInSlider, easeInSpin);
    QWidget::setTabOrder(easeInSpin, easeOutSlider);
    QWidget::setTabOrder(easeOutSlider, easeOutSpin);
    // Comes last because it writes to labels, buttons and combo items that must exist by then.
    retranslateUi(form);
}

void InspectorGlissandoForm::retranslateUi(QWidget* form)
{
    // The context is the name also given to setupSection. Inside the lambda, text is the string to
    // translate and not the line edit of that name.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorGlissando", text); };
    form->setAccessibleName(tr("Glissando Inspector"));
    title->setText(tr("Glissando"));
    typeLabel->setText(tr("Type:"));
    type->setItemText(0, tr("Straight"));
    type->setItemText(1, tr("Wavy"));
    type->setAccessibleName(tr("Type"));
    resetType->setAccessibleName(tr("Reset 'Type' value"));
    showText->setText(tr("Show text"));
    resetShowText->setAccessibleName(tr("Reset 'Show text' value"));
    textLabel->setText(tr("Text:"));
    text->setAccessibleName(tr("Text"));
    resetText->setAccessibleName(tr("Reset 'Text' value"));
    fontFaceLabel->setText(tr("Font:"));
    fontFace->setAccessibleName(tr("Font face"));
    resetFontFace->setAccessibleName(tr("Reset 'Font' value"));
    fontSizeLabel->setText(tr("Size:"));
    fontSize->setSuffix(tr("pt"));
    fontSize->setAccessibleName(tr("Font size"));
    resetFontSize->setAccessibleName(tr("Reset 'Size' value"));
    fontStyleLabel->setText(tr("Style:"));
    fontStyle->setAccessibleName(tr("Font style"));
    resetFontStyle->setAccessibleName(tr("Reset 'Style' values"));
    playGlissando->setText(tr("Play"));
    resetPlayGlissando->setAccessibleName(tr("Reset 'Play' value"));
    labelGlissandoStyle->setText(tr("Play style:"));
    // The items carry no user data, so apart from the text only the position tells one play style
    // from another. Swapping two lines here would change which index a name stands for.
    glissandoStyle->setItemText(0, tr("Chromatic"));
    glissandoStyle->setItemText(1, tr("White Keys"));
    glissandoStyle->setItemText(2, tr("Black Keys"));
    glissandoStyle->setItemText(3, tr("Diatonic"));
    glissandoStyle->setItemText(4, tr("Portamento"));
    glissandoStyle->setAccessibleName(tr("Play style"));
    resetGlissandoStyle->setAccessibleName(tr("Reset 'Play style' value"));
    easeInLabel->setText(tr("Ease In:"));
    resetEaseIn->setAccessibleName(tr("Reset 'Ease In' value"));
    easeOutLabel->setText(tr("Ease Out:"));
    resetEaseOut->setAccessibleName(tr("Reset 'Ease Out' value"));
}

}  // namespace Cv
