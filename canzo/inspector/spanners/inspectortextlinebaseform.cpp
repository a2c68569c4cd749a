#include "inspectortextlinebaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"

namespace Cv {

namespace {

QString tlbTr(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("InspectorTextLineBase", text, disambiguation);
}

QDoubleSpinBox* hookHeightBox(QWidget* parent, const char* name)
{
    auto sb = new QDoubleSpinBox(parent);
    sb->setObjectName(name);
    sb->setRange(-99.99, 99.99);
    sb->setSingleStep(1.0);
    sb->setDecimals(2);
    return sb;
}

// A label and a value widget side by side in a container of their own.
QWidget* heightRow(QWidget* parent, const char* name, QLabel*& label, QDoubleSpinBox* box)
{
    auto w = new QWidget(parent);
    w->setObjectName(name);
    auto l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    label = new QLabel(w);
    box->setParent(w);
    label->setBuddy(box);
    l->addWidget(label);
    l->addWidget(box, 1);
    return w;
}

}  // namespace

void InspectorTextLineBaseForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorTextLineBase");

    beginHookTypeLabel = new QLabel(panel);
    beginHookTypeLabel->setObjectName("beginHookTypeLabel");
    beginHookType = new QComboBox(panel);
    beginHookType->setObjectName("beginHookType");
    beginHookTypeLabel->setBuddy(beginHookType);
    resetBeginHookType = reset("resetBeginHookType");
    gridLayout->addWidget(beginHookTypeLabel, 0, 0);
    gridLayout->addWidget(beginHookType, 0, 1);
    gridLayout->addWidget(resetBeginHookType, 0, 2);

    beginHookHeight = hookHeightBox(panel, "beginHookHeight");
    beginHookHeightWidget = heightRow(panel, "beginHookHeightWidget", beginHookHeightLabel, beginHookHeight);
    beginHookHeightLabel->setObjectName("beginHookHeightLabel");
    resetBeginHookHeight = reset("resetBeginHookHeight");
    gridLayout->addWidget(beginHookHeightWidget, 1, 0, 1, 2);
    gridLayout->addWidget(resetBeginHookHeight, 1, 2);

    endHookTypeLabel = new QLabel(panel);
    endHookTypeLabel->setObjectName("endHookTypeLabel");
    endHookType = new QComboBox(panel);
    endHookType->setObjectName("endHookType");
    endHookTypeLabel->setBuddy(endHookType);
    resetEndHookType = reset("resetEndHookType");
    gridLayout->addWidget(endHookTypeLabel, 2, 0);
    gridLayout->addWidget(endHookType, 2, 1);
    gridLayout->addWidget(resetEndHookType, 2, 2);

    endHookHeight = hookHeightBox(panel, "endHookHeight");
    endHookHeightWidget = heightRow(panel, "endHookHeightWidget", endHookHeightLabel, endHookHeight);
    endHookHeightLabel->setObjectName("endHookHeightLabel");
    resetEndHookHeight = reset("resetEndHookHeight");
    gridLayout->addWidget(endHookHeightWidget, 3, 0, 1, 2);
    gridLayout->addWidget(resetEndHookHeight, 3, 2);

    setupGroup(begin, "begin", 4);
    setupGroup(cont, "continue", 6);
    setupGroup(end, "end", 8);

    QWidget::setTabOrder(title, beginHookType);
    QWidget::setTabOrder(beginHookType, beginHookHeight);
    QWidget::setTabOrder(beginHookHeight, endHookType);
    QWidget::setTabOrder(endHookType, endHookHeight);

    retranslateUi(form);
}

void InspectorTextLineBaseForm::setupGroup(TextGroup& g, const QString& name, int row)
{
    // "begin" gives "hasBeginText", "beginWidget", "beginText" ...
    QString cap = name;
    cap[0] = cap[0].toUpper();
    auto objectName = [&name](const char* suffix) { return name + suffix; };
    auto resetName = [&cap](const char* suffix) { return QString("reset%1%2").arg(cap, suffix); };
    auto resetButton = [&resetName](QWidget* parent, const char* suffix) {
        auto r = new ResetButton(parent);
        r->setObjectName(resetName(suffix));
        return r;
    };

    g.hasText = new QCheckBox(panel);
    g.hasText->setObjectName(QString("has%1Text").arg(cap));
    gridLayout->addWidget(g.hasText, row, 0, 1, 3);

    g.widget = new QWidget(panel);
    g.widget->setObjectName(objectName("Widget"));
    auto grid = new QGridLayout(g.widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    gridLayout->addWidget(g.widget, row + 1, 0, 1, 3);

    g.textLabel = new QLabel(g.widget);
    g.text = new QLineEdit(g.widget);
    g.text->setObjectName(objectName("Text"));
    g.textLabel->setBuddy(g.text);
    g.resetText = resetButton(g.widget, "Text");
    grid->addWidget(g.textLabel, 0, 0);
    grid->addWidget(g.text, 0, 1);
    grid->addWidget(g.resetText, 0, 2);

    g.fontFace = new QFontComboBox(g.widget);
    g.fontFace->setObjectName(objectName("FontFace"));
    g.fontFace->setMinimumWidth(150);
    g.resetFontFace = resetButton(g.widget, "FontFace");
    grid->addWidget(g.fontFace, 1, 0, 1, 2);
    grid->addWidget(g.resetFontFace, 1, 2);

    auto sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(3);
    g.fontSize = new QDoubleSpinBox(g.widget);
    g.fontSize->setObjectName(objectName("FontSize"));
    g.fontSize->setRange(1.0, 99.99);
    g.fontSize->setSingleStep(1.0);
    g.fontSize->setDecimals(2);
    g.resetFontSize = resetButton(g.widget, "FontSize");
    g.fontStyle = new FontStyleSelect(g.widget);
    g.fontStyle->setObjectName(objectName("FontStyle"));
    sizeRow->addWidget(g.fontSize);
    sizeRow->addWidget(g.resetFontSize);
    sizeRow->addStretch();
    sizeRow->addWidget(g.fontStyle);
    grid->addLayout(sizeRow, 2, 0, 1, 2);
    g.resetFontStyle = resetButton(g.widget, "FontStyle");
    grid->addWidget(g.resetFontStyle, 2, 2);

    g.textAlign = new AlignSelect(g.widget);
    g.textAlign->setObjectName(objectName("TextAlign"));
    g.resetTextAlign = resetButton(g.widget, "TextAlign");
    grid->addWidget(g.textAlign, 3, 0, 1, 2);
    grid->addWidget(g.resetTextAlign, 3, 2);

    g.placementLabel = new QLabel(g.widget);
    g.textPlacement = new QComboBox(g.widget);
    g.textPlacement->setObjectName(objectName("TextPlacement"));
    g.textPlacement->addItem(QString());
    g.textPlacement->addItem(QString());
    g.placementLabel->setBuddy(g.textPlacement);
    g.resetTextPlacement = resetButton(g.widget, "TextPlacement");
    grid->addWidget(g.placementLabel, 4, 0);
    grid->addWidget(g.textPlacement, 4, 1);
    grid->addWidget(g.resetTextPlacement, 4, 2);

    g.offsetLabel = new QLabel(g.widget);
    g.textOffset = new OffsetSelect(g.widget);
    g.textOffset->setObjectName(objectName("TextOffset"));
    g.offsetLabel->setBuddy(g.textOffset);
    g.resetTextOffset = resetButton(g.widget, "TextOffset");
    grid->addWidget(g.offsetLabel, 5, 0);
    grid->addWidget(g.textOffset, 5, 1);
    grid->addWidget(g.resetTextOffset, 5, 2);

    QObject::connect(g.hasText, &QCheckBox::toggled, g.widget, &QWidget::setVisible);
}

void InspectorTextLineBaseForm::retranslateGroup(TextGroup& g)
{
    g.textLabel->setText(tlbTr("Text:"));
    g.resetText->setAccessibleName(tlbTr("Reset 'Text' value"));
    g.fontFace->setAccessibleName(tlbTr("Font face"));
    g.resetFontFace->setAccessibleName(tlbTr("Reset 'Font face' value"));
    g.fontSize->setAccessibleName(tlbTr("Font size"));
    g.resetFontSize->setAccessibleName(tlbTr("Reset 'Font size' value"));
    g.fontStyle->setAccessibleName(tlbTr("Font style"));
    g.resetFontStyle->setAccessibleName(tlbTr("Reset 'Font style' values"));
    g.textAlign->setAccessibleName(tlbTr("Alignment"));
    g.textAlign->setToolTip(tlbTr("Text alignment"));
    g.resetTextAlign->setAccessibleName(tlbTr("Reset 'Alignment' values"));
    g.placementLabel->setText(tlbTr("Placement:"));
    g.textPlacement->setItemText(0, tlbTr("Above"));
    g.textPlacement->setItemText(1, tlbTr("Below"));
    g.textPlacement->setAccessibleName(tlbTr("Placement"));
    g.resetTextPlacement->setAccessibleName(tlbTr("Reset 'Placement' value"));
    g.offsetLabel->setText(tlbTr("Offset:"));
    g.textOffset->setAccessibleName(tlbTr("Offset"));
    g.resetTextOffset->setAccessibleName(tlbTr("Reset 'Offset' values"));
}

void InspectorTextLineBaseForm::retranslateUi(QWidget* form)
{
    form->setAccessibleName(tlbTr("Text Line Core Inspector"));
    title->setText(tlbTr("Text Line Details"));
    beginHookTypeLabel->setText(tlbTr("Begin hook:"));
    beginHookType->setAccessibleName(tlbTr("Begin hook"));
    resetBeginHookType->setAccessibleName(tlbTr("Reset 'Begin hook' value"));
    beginHookHeightLabel->setText(tlbTr("Height:"));
    beginHookHeight->setSuffix(tlbTr("sp"));
    beginHookHeight->setAccessibleName(tlbTr("Begin hook height"));
    resetBeginHookHeight->setAccessibleName(tlbTr("Reset 'Height' value"));
    endHookTypeLabel->setText(tlbTr("End hook:"));
    endHookTypeLabel->setAccessibleName(tlbTr("End hook"));
    endHookType->setAccessibleName(tlbTr("End hook"));
    resetEndHookType->setAccessibleName(tlbTr("Reset 'End hook' value"));
    endHookHeightLabel->setText(tlbTr("Height:"));
    endHookHeightLabel->setAccessibleName(tlbTr("End hook height"));
    endHookHeight->setSuffix(tlbTr("sp"));
    endHookHeight->setAccessibleName(tlbTr("Height"));
    resetEndHookHeight->setAccessibleName(tlbTr("Reset 'Height' value"));

    begin.hasText->setText(tlbTr("Begin text"));
    begin.text->setAccessibleName(tlbTr("Begin text"));
    cont.hasText->setText(tlbTr("Continue text"));
    cont.text->setAccessibleName(tlbTr("Continue text"));
    end.hasText->setText(tlbTr("End text"));
    end.text->setAccessibleName(tlbTr("End text"));
    for (TextGroup* g : { &begin, &cont, &end }) {
        retranslateGroup(*g);
    }
}

}  // namespace Cv
