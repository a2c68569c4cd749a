// The style dialog's choice of page: the page that edits an element's
// style, the page list and its toggle, and the page stack, whose minimum
// size follows the page shown.

#include "style/editstyle.h"

#include <algorithm>

#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "model/element.h"
#include "icons.h"
#include "text/textbase.h"

namespace Cv {

namespace {

using U = EditStyleBaseForm;

struct StyleElementPage {
    ElementType type;
    EditStyle::PageMember page;
};

// Texts lead to a page by their style, not by their type (see pageForElement).
const StyleElementPage styleElementPages[] = {
    { ElementType::SCORE, &U::PageScore },
    { ElementType::PAGE, &U::PagePage },
    { ElementType::MEASURE_NUMBER, &U::PageMeasureNumbers },
    { ElementType::MMREST_RANGE, &U::PageMeasureNumbers },
    { ElementType::BRACKET_ITEM, &U::PageSystem },
    { ElementType::SYSTEM_DIVIDER, &U::PageSystem },
    { ElementType::BRACKET, &U::PageSystem },
    { ElementType::CLEF, &U::PageClefs },
    { ElementType::KEY_SIG, &U::PageAccidentals },
    { ElementType::REST, &U::PageMeasure },
    { ElementType::MEASURE, &U::PageMeasure },
    { ElementType::BAR_LINE, &U::PageBarlines },
    { ElementType::STEM_SLASH, &U::PageNotes },
    { ElementType::ACCIDENTAL, &U::PageNotes },
    { ElementType::LEDGER_LINE, &U::PageNotes },
    { ElementType::STEM, &U::PageNotes },
    { ElementType::NOTE, &U::PageNotes },
    { ElementType::CHORD, &U::PageNotes },
    { ElementType::BEAM, &U::PageBeams },
    { ElementType::TUPLET, &U::PageTuplets },
    { ElementType::ARPEGGIO, &U::PageArpeggios },
    { ElementType::SLUR_SEGMENT, &U::PageSlursTies },
    { ElementType::TIE_SEGMENT, &U::PageSlursTies },
    { ElementType::TIE, &U::PageSlursTies },
    { ElementType::SLUR, &U::PageSlursTies },
    { ElementType::HAIRPIN_SEGMENT, &U::PageHairpins },
    { ElementType::HAIRPIN, &U::PageHairpins },
    { ElementType::VOLTA, &U::PageVolta },
    { ElementType::VOLTA_SEGMENT, &U::PageVolta },
    { ElementType::OTTAVA_SEGMENT, &U::PageOttava },
    { ElementType::OTTAVA, &U::PageOttava },
    { ElementType::PEDAL_SEGMENT, &U::PagePedal },
    { ElementType::PEDAL, &U::PagePedal },
    { ElementType::TRILL_SEGMENT, &U::PageTrill },
    { ElementType::TRILL, &U::PageTrill },
    { ElementType::VIBRATO_SEGMENT, &U::PageVibrato },
    { ElementType::VIBRATO, &U::PageVibrato },
    { ElementType::BEND, &U::PageBend },
    { ElementType::TEXT_LINE_SEGMENT, &U::PageTextLine },
    { ElementType::TEXT_LINE, &U::PageTextLine },
    { ElementType::ARTICULATION, &U::PageArticulationsOrnaments },
    { ElementType::FERMATA, &U::PageFermatas },
    { ElementType::STAFF_TEXT, &U::PageStaffText },
    { ElementType::TEMPO, &U::PageTempoText },
    { ElementType::LYRICS, &U::PageLyrics },
    { ElementType::LYRICS_LINE_SEGMENT, &U::PageLyrics },
    { ElementType::LYRICS_LINE, &U::PageLyrics },
    { ElementType::DYNAMIC, &U::PageDynamics },
    { ElementType::REHEARSAL_MARK, &U::PageRehearsalMarks },
    { ElementType::FIGURED_BASS, &U::PageFiguredBass },
    { ElementType::HARMONY, &U::PageChordSymbols },
    { ElementType::FRET_DIAGRAM, &U::PageFretboardDiagrams },
};

}  // namespace

EditStyle::PageMember EditStyle::pageForElement(const Element* e)
{
    if (!e) {
        return nullptr;
    }
    if (e->type() == ElementType::TEXT) {
        const Tid tid = static_cast<const TextBase*>(e)->tid();
        return tid == Tid::HEADER || tid == Tid::FOOTER ? &U::PageHeaderFooter : nullptr;
    }
    for (const StyleElementPage& p : styleElementPages) {
        if (p.type == e->type()) {
            return p.page;
        }
    }
    return nullptr;
}

void EditStyle::gotoElement(const Element* e)
{
    if (const PageMember page = pageForElement(e)) {
        setPage(pageStack->indexOf(this->*page));
    }
}

void EditStyle::setPage(int row)
{
    if (row >= 0) {
        pageList->setCurrentRow(row);
    }
}

void EditStyle::on_buttonTogglePagelist_clicked()
{
    const bool shown = !pageList->isHidden();
    pageList->setHidden(shown);
    buttonTogglePagelist->setIcon(tableIcon(shown ? Icons::goPrevious : Icons::goNext));
}

// The stack is never smaller than the page it shows; a page that scrolls
// with the dialog starts at its top-left corner.
void EditStyle::adjustPagesStackSize(int index)
{
    // a page without a layout has no size hint; the scroll areas inside a
    // page are as wide as what they hold, which they would rather hide
    auto fit = [this](QWidget* page) {
        for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
            if (QWidget* contents = area->widget()) {
                contents->ensurePolished();
                const int bar = area->verticalScrollBar()->sizeHint().width();
                area->setMinimumWidth(contents->sizeHint().width() + 2 * area->frameWidth() + bar);
            }
        }
        pageStack->setMinimumSize(page->sizeHint().expandedTo(QSize(0, 0)));
    };
    // the names of the pages stay whole however wide a page is
    pageList->ensurePolished();
    const int names = pageList->sizeHintForColumn(0) + 2 * pageList->spacing() + 2 * pageList->frameWidth()
                      + pageList->verticalScrollBar()->sizeHint().width();
    pageList->setMinimumWidth(std::max(pageList->minimumWidth(), names));
    fit(pageStack->widget(index));
    connect(pageStack, &QStackedWidget::currentChanged, this, [this, fit](int i) {
        if (QWidget* page = pageStack->widget(i)) {
            fit(page);
        }
        if (_pageScrollArea) {
            _pageScrollArea->ensureVisible(0, 0, 50, 50);
        }
    });
}

}  // namespace Cv
