// The debugger's views of texts, dynamics, chord symbols and lyrics. They
// change nothing: the text box of the text view announces edits that
// nothing applies, and the chord symbol's parenthesis boxes set themselves
// back after a click.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>

#include "core/align.h"
#include "debugforms.h"
#include "marks/dynamic.h"
#include "dynamicview.h"
#include "text/harmony.h"
#include "harmonyview.h"
#include "text/lyrics.h"
#include "lyricsview.h"
#include "text/textbase.h"
#include "text/textstyle.h"
#include "textview.h"

namespace Cv {

namespace textviews {

// The text box and the width flag, as the three views with a text form show them.
void fillText(TextBaseForm& f, const TextBase* t)
{
    f.text->setPlainText(t->xmlText());
    f.layoutToParentWidth->setChecked(t->layoutToParentWidth());
}

// The first bit set decides.
QString hAlignWord(Align a)
{
    if (!!(a & Align::HCENTER)) {
        return "center";
    }
    return !!(a & Align::RIGHT) ? "right" : "left";
}

QString vAlignWord(Align a)
{
    if (!!(a & Align::BOTTOM)) {
        return "bottom";
    }
    if (!!(a & Align::VCENTER)) {
        return "center";
    }
    return !!(a & Align::BASELINE) ? "baseline" : "top";
}

}  // namespace textviews

// ---------------------------------------------------------------------------
// texts
// ---------------------------------------------------------------------------

TextView::TextView()
{
    tb.setupUi(addWidget());
    connect(tb.text, &QTextEdit::textChanged, this, &TextView::textChanged);
}

void TextView::setElement(Element* e)
{
    const TextBase* t = static_cast<TextBase*>(e);
    tb.subStyle->setText(QString::fromLatin1(textStyleName(t->tid())));
    ShowElementBase::setElement(e);
    textviews::fillText(tb, t);
    tb.halign->setText(textviews::hAlignWord(t->align()));
    tb.valign->setText(textviews::vAlignWord(t->align()));
}

void TextView::textChanged()
{
    emit scoreChanged();
}

// ---------------------------------------------------------------------------
// dynamics
// ---------------------------------------------------------------------------

DynamicView::DynamicView()
{
    tb.setupUi(addWidget());
    QWidget* form = addWidget();
    form->setObjectName("DynamicBase");
    QGroupBox* box = DebugForm::groupBox(form, "Dynamic");
    auto grid = new QGridLayout(box);
    subType = DebugForm::spinBox(box, "subType", 0, 999999, true, true);
    DebugForm::addRow(grid, "SubType:", subType);
}

void DynamicView::setElement(Element* e)
{
    const Dynamic* d = static_cast<Dynamic*>(e);
    textviews::fillText(tb, d);
    ShowElementBase::setElement(e);
    subType->setValue(d->subtype());
}

// ---------------------------------------------------------------------------
// chord symbols
// ---------------------------------------------------------------------------

HarmonyView::HarmonyView()
{
    tb.setupUi(addWidget());
    hb.setupUi(addWidget());
    connect(hb.leftParen, &QCheckBox::clicked, this, &HarmonyView::on_leftParen_clicked);
    connect(hb.rightParen, &QCheckBox::clicked, this, &HarmonyView::on_rightParen_clicked);
}

void HarmonyView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    auto h = static_cast<Harmony*>(e);
    textviews::fillText(tb, h);
    hb.leftParen->setChecked(h->leftParen());
    hb.rightParen->setChecked(h->rightParen());
    // -9: no root, no bass note
    hb.rootTpc->setValue(h->rootTpc());
    hb.rootName->setText(h->rootTpc() == -9 ? QString() : h->rootName());
    hb.bassTpc->setValue(h->bassTpc());
    hb.bassName->setText(h->bassTpc() == -9 ? QString() : h->baseName());
    hb.chordId->setValue(h->chordId());
    hb.chordName->setText(h->extensionName());
    hb.userName->setText(h->userText());

    QTableWidget* tab = hb.degreeTab;
    const int w = tab->width() / 3;
    tab->setColumnWidth(0, w);
    tab->setColumnWidth(1, w);
    tab->setRowCount(h->numberOfDegrees());
    for (int j = 0; j < h->numberOfDegrees(); ++j) {
        const HDegree d = h->degree(j);
        static const char* const types[] = { "", "add", "alter", "subtract" };
        const int type = int(d.type());
        tab->setItem(j, 0, new QTableWidgetItem(QString::fromLatin1(type >= 1 && type <= 3 ? types[type] : "")));
        tab->setItem(j, 1, new QTableWidgetItem(QString::number(d.value())));
        tab->setItem(j, 2, new QTableWidgetItem(QString::number(d.alter())));
    }
}

void HarmonyView::on_leftParen_clicked(bool checked)
{
    hb.leftParen->setChecked(!checked);
}

void HarmonyView::on_rightParen_clicked(bool checked)
{
    hb.rightParen->setChecked(!checked);
}

// ---------------------------------------------------------------------------
// lyrics
// ---------------------------------------------------------------------------

LyricsView::LyricsView()
{
    lb.setupUi(addWidget());
}

void LyricsView::setElement(Element* e)
{
    ShowElementBase::setElement(e);
    const Lyrics* l = static_cast<Lyrics*>(e);
    lb.row->setValue(l->no());
    lb.endTick->setValue(l->endTick().ticks());
    lb.syllabic->setCurrentIndex(int(l->syllabic()));
}

}  // namespace Cv
