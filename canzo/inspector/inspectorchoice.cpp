// The choice of the panel for a selection: nothing selected, elements of
// different kinds, or the type of the first element.

#include "inspector.h"

#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "notes/rest.h"
#include "text/textbase.h"
#include "notes/tremolo.h"

#include "inspector/notes/inspectoraccidental.h"
#include "inspector/marks/inspectorambitus.h"
#include "inspector/marks/inspectorarpeggio.h"
#include "inspector/marks/inspectorarticulation.h"
#include "inspector/marks/inspectorbarline.h"
#include "inspector/notes/inspectorbeam.h"
#include "inspector/marks/inspectorbend.h"
#include "inspector/marks/inspectorbracket.h"
#include "inspector/marks/inspectorcaesura.h"
#include "inspector/signatures/inspectorclef.h"
#include "inspector/marks/inspectordynamic.h"
#include "inspectorelement.h"
#include "inspectorempty.h"
#include "inspector/marks/inspectorfermata.h"
#include "inspector/text/inspectorfingering.h"
#include "inspector/marks/inspectorfretdiagram.h"
#include "inspector/spanners/inspectorglissando.h"
#include "inspectorgroupelement.h"
#include "inspector/spanners/inspectorhairpin.h"
#include "inspector/text/inspectorharmony.h"
#include "inspector/frames/inspectorhbox.h"
#include "inspector/marks/inspectorimage.h"
#include "inspector/text/inspectorinstrumentchange.h"
#include "inspector/text/inspectorjump.h"
#include "inspector/signatures/inspectorkeysig.h"
#include "inspector/edit/inspectorlasso.h"
#include "inspector/spanners/inspectorletring.h"
#include "inspector/text/inspectorlyric.h"
#include "inspector/text/inspectormarker.h"
#include "inspector/text/inspectormeasurenumber.h"
#include "inspector/notes/inspectormmrest.h"
#include "inspector/notes/inspectornote.h"
#include "inspector/notes/inspectornotedot.h"
#include "inspector/spanners/inspectorottava.h"
#include "inspector/spanners/inspectorpalmmute.h"
#include "inspector/spanners/inspectorpedal.h"
#include "inspector/notes/inspectorrest.h"
#include "inspector/marks/inspectorsectionbreak.h"
#include "inspector/spanners/inspectorslurtie.h"
#include "inspector/marks/inspectorspacer.h"
#include "inspector/text/inspectorstafftext.h"
#include "inspector/marks/inspectorstafftypechange.h"
#include "inspector/notes/inspectorstem.h"
#include "inspector/frames/inspectortbox.h"
#include "inspector/text/inspectortempotext.h"
#include "inspector/text/inspectortext.h"
#include "inspector/spanners/inspectortextline.h"
#include "inspector/signatures/inspectortimesig.h"
#include "inspector/notes/inspectortremolo.h"
#include "inspector/marks/inspectortremolobar.h"
#include "inspector/spanners/inspectortrill.h"
#include "inspector/notes/inspectortuplet.h"
#include "inspector/frames/inspectorvbox.h"
#include "inspector/spanners/inspectorvibrato.h"
#include "inspector/spanners/inspectorvolta.h"

#include <iterator>
#include <memory>

#include <QScrollArea>

namespace Cv {

namespace {

// Gives every panel class a plain function with the same signature, so that different classes fit
// into one table. Each instantiation is a function of its own with its own address, and isNoteKind
// relies on that to recognise a class.
template<class Panel>
InspectorBase* inspectorPanelOf(Inspector* inspector)
{
    // The dock becomes the Qt parent and would delete the panel with itself. A caller that wants
    // it gone sooner has to delete it, as panelWidth does.
    return new Panel(inspector);
}

// the kinds of panel a selection shows, measured one by one; all but the
// section break's, whose long check box texts would make the dock far
// wider for the others: the dock widens for it when one is selected
using PanelMaker = InspectorBase* (*)(Inspector*);
// The position in this table is the kind number that isNoteKind and panelWidth take:
// InspectorEmpty is 0, InspectorNote 8 and InspectorElement 53, the last. Nothing ties the table
// to makePanel at compile time, so a panel class added there without an entry here is never
// measured by panelWidth.
const PanelMaker panelMakers[] = {
    &inspectorPanelOf<InspectorEmpty>,         &inspectorPanelOf<InspectorGroupElement>,
    &inspectorPanelOf<InspectorMeasureNumber>, &inspectorPanelOf<InspectorSlurTie>,
    &inspectorPanelOf<InspectorBarLine>,       &inspectorPanelOf<InspectorArpeggio>,
    &inspectorPanelOf<InspectorAccidental>,    &inspectorPanelOf<InspectorStem>,
    &inspectorPanelOf<InspectorNote>,          &inspectorPanelOf<InspectorClef>,
    &inspectorPanelOf<InspectorKeySig>,        &inspectorPanelOf<InspectorAmbitus>,
    &inspectorPanelOf<InspectorTimeSig>,       &inspectorPanelOf<InspectorCaesura>,
    &inspectorPanelOf<InspectorArticulation>,  &inspectorPanelOf<InspectorFermata>,
    &inspectorPanelOf<InspectorDynamic>,       &inspectorPanelOf<InspectorBeam>,
    &inspectorPanelOf<InspectorLyric>,         &inspectorPanelOf<InspectorMarker>,
    &inspectorPanelOf<InspectorJump>,          &inspectorPanelOf<InspectorFingering>,
    &inspectorPanelOf<InspectorTuplet>,        &inspectorPanelOf<InspectorTempoText>,
    &inspectorPanelOf<InspectorStaffText>,     &inspectorPanelOf<InspectorInstrumentChange>,
    &inspectorPanelOf<InspectorStaffTypeChange>, &inspectorPanelOf<InspectorHarmony>,
    &inspectorPanelOf<InspectorFretDiagram>,   &inspectorPanelOf<InspectorBend>,
    &inspectorPanelOf<InspectorTremoloBar>,    &inspectorPanelOf<InspectorHairpin>,
    &inspectorPanelOf<InspectorOttava>,        &inspectorPanelOf<InspectorTrill>,
    &inspectorPanelOf<InspectorLetRing>,       &inspectorPanelOf<InspectorVibrato>,
    &inspectorPanelOf<InspectorPalmMute>,      &inspectorPanelOf<InspectorTextLine>,
    &inspectorPanelOf<InspectorVolta>,         &inspectorPanelOf<InspectorPedal>,
    &inspectorPanelOf<InspectorGlissando>,     &inspectorPanelOf<InspectorSpacer>,
    &inspectorPanelOf<InspectorNoteDot>,       &inspectorPanelOf<InspectorImage>,
    &inspectorPanelOf<InspectorLasso>,         &inspectorPanelOf<InspectorBracket>,
    &inspectorPanelOf<InspectorHBox>,          &inspectorPanelOf<InspectorVBox>,
    &inspectorPanelOf<InspectorTBox>,          &inspectorPanelOf<InspectorText>,
    &inspectorPanelOf<InspectorMMRest>,        &inspectorPanelOf<InspectorRest>,
    &inspectorPanelOf<InspectorTremolo>,       &inspectorPanelOf<InspectorElement>,
};

}  // namespace

// Finds the note panel by comparing the maker function instead of a fixed number, so the table can
// be reordered without a change here. As the table stands, only 8 gives true.
bool Inspector::isNoteKind(int kind)
{
    // The two range tests must come first: they stop the evaluation before the table is read with
    // a negative or too large index, and such a kind is simply not the note's.
    return kind >= 0 && kind < int(std::size(panelMakers)) && panelMakers[kind] == &inspectorPanelOf<InspectorNote>;
}

// Measures how wide a kind of panel needs to be by building a throwaway one, placing it where a
// shown panel sits, revealing its hidden rows and asking its layout. It needs _scrollArea to exist
// already. The result is in pixels.
int Inspector::panelWidth(int kind)
{
    // Kinds outside the table give -1, so a caller can count up from 0 and stop at the first -1;
    // with 54 entries that is kind 54.
    if (kind < 0 || kind >= int(std::size(panelMakers))) {
        return -1;
    }
    // The panel gets a Qt parent as well as this owner. That does not delete it twice, because it
    // goes at the end of this function, before its parent, and a deleted QWidget removes itself
    // from its parent's children.
    std::unique_ptr<InspectorBase> panel(panelMakers[kind](this));
    // where a shown panel is, with the fonts it gets there
    panel->setParent(_scrollArea->viewport());
    // Has to run before the measuring below, so that whatever it changes in the panel counts in
    // the width. It gets a bare pointer; the ownership stays here.
    preparePanel(panel.get());
    // rows an element of the kind may show count too (not the lists'
    // popups, which are windows of their own)
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        // Layouts leave no room for hidden widgets, so without this step a panel with optional
        // rows would measure too narrow. The search goes through nested children too. isHidden
        // asks for the widget's own state, while isVisible would also be false for a widget whose
        // parent is not on screen. Windows are skipped because setVisible would open them.
        if (w->isHidden() && !w->isWindow()) {
            w->setVisible(true);
        }
    }
    // Qt normally puts off applying the style and fonts until a widget is first shown. This panel
    // is measured without waiting for that, so it is asked for explicitly; otherwise the hint
    // could come from the wrong font.
    panel->ensurePolished();
    // The minimum hint is the smallest width the layout accepts, not the roomier one sizeHint
    // would prefer.
    return panel->minimumSizeHint().width();
}

// Creates a new panel on each call, with the dock as its parent. The result can be nullptr, for
// elements that get no panel, so a caller must test it before use. The elements' values play no
// part except in the few cases below that look past the type.
InspectorBase* Inspector::makePanel(Element* e, bool sameTypes)
{
    // Must stay the first test, since the switch below dereferences the element. With no element,
    // sameTypes is ignored.
    if (!e) {
        return new InspectorEmpty(this);
    }
    // For a mixed selection, say a note and a clef, the type of the element passed in no longer
    // matters.
    if (!sameTypes) {
        return new InspectorGroupElement(this);
    }
    // The static_casts in the cases below are unchecked and rely on the type matched here, so a
    // cast must not be moved under another label.
    switch (e->type()) {
    case ElementType::MEASURE_NUMBER:
    case ElementType::MMREST_RANGE:
        return new InspectorMeasureNumber(this);
    case ElementType::SLUR_SEGMENT:
    case ElementType::TIE_SEGMENT:
        return new InspectorSlurTie(this);
    case ElementType::BAR_LINE:
        return new InspectorBarLine(this);
    case ElementType::ARPEGGIO:
        return new InspectorArpeggio(this);
    case ElementType::ACCIDENTAL:
        return new InspectorAccidental(this);
    case ElementType::STEM:
        return new InspectorStem(this);
    case ElementType::NOTE:
        return new InspectorNote(this);
    case ElementType::CLEF:
        return new InspectorClef(this);
    case ElementType::KEY_SIG:
        return new InspectorKeySig(this);
    case ElementType::AMBITUS:
        return new InspectorAmbitus(this);
    case ElementType::TIME_SIG:
        return new InspectorTimeSig(this);
    case ElementType::BREATH:
        return new InspectorCaesura(this);
    case ElementType::ARTICULATION:
        return new InspectorArticulation(this);
    case ElementType::FERMATA:
        return new InspectorFermata(this);
    case ElementType::DYNAMIC:
        return new InspectorDynamic(this);
    case ElementType::BEAM:
        return new InspectorBeam(this);
    case ElementType::LYRICS:
        return new InspectorLyric(this);
    case ElementType::MARKER:
        return new InspectorMarker(this);
    case ElementType::JUMP:
        return new InspectorJump(this);
    case ElementType::FINGERING:
        return new InspectorFingering(this);
    case ElementType::TUPLET:
        return new InspectorTuplet(this);
    case ElementType::TEMPO:
        return new InspectorTempoText(this);
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::REHEARSAL_MARK:
        return new InspectorStaffText(this);
    case ElementType::INSTRUMENT_CHANGE:
        return new InspectorInstrumentChange(this);
    case ElementType::STAFF_TYPE_CHANGE:
        return new InspectorStaffTypeChange(this);
    case ElementType::HARMONY:
        return new InspectorHarmony(this);
    case ElementType::FRET_DIAGRAM:
        return new InspectorFretDiagram(this);
    case ElementType::BEND:
        return new InspectorBend(this);
    case ElementType::TREMOLO_BAR:
        return new InspectorTremoloBar(this);
    case ElementType::HAIRPIN_SEGMENT:
        return new InspectorHairpin(this);
    case ElementType::OTTAVA_SEGMENT:
        return new InspectorOttava(this);
    case ElementType::TRILL_SEGMENT:
        return new InspectorTrill(this);
    case ElementType::LET_RING_SEGMENT:
        return new InspectorLetRing(this);
    case ElementType::VIBRATO_SEGMENT:
        return new InspectorVibrato(this);
    case ElementType::PALM_MUTE_SEGMENT:
        return new InspectorPalmMute(this);
    case ElementType::TEXT_LINE_SEGMENT:
        return new InspectorTextLine(this);
    case ElementType::VOLTA_SEGMENT:
        return new InspectorVolta(this);
    case ElementType::PEDAL_SEGMENT:
        return new InspectorPedal(this);
    // Lines are matched here by the types of their segments; the glissando is the one whose whole
    // line is accepted beside its segment.
    case ElementType::GLISSANDO_SEGMENT:
    case ElementType::GLISSANDO:
        return new InspectorGlissando(this);
    case ElementType::SPACER:
        return new InspectorSpacer(this);
    case ElementType::NOTE_DOT:
        return new InspectorNoteDot(this);
    case ElementType::IMAGE:
        return new InspectorImage(this);
    case ElementType::LASSO:
        return new InspectorLasso(this);
    case ElementType::BRACKET:
        return new InspectorBracket(this);
    case ElementType::HBOX:
        return new InspectorHBox(this);
    case ElementType::VBOX:
    case ElementType::FBOX:
        return new InspectorVBox(this);
    case ElementType::TBOX:
        return new InspectorTBox(this);
    case ElementType::STICKING:
        return new InspectorText(this);
    // Needs its own case: without it the default would give the name the general element panel
    // instead of none.
    case ElementType::INSTRUMENT_NAME:
        return nullptr;
    case ElementType::REST: {
        // The measure may be null, so it is tested before its count is read. A rest without a
        // measure, or in one whose count is 0, gets the ordinary rest panel; a count of 4 gives
        // InspectorMMRest.
        const Measure* m = static_cast<Rest*>(e)->measure();
        if (m && m->mmRestCount() > 0) {
            return new InspectorMMRest(this);
        }
        return new InspectorRest(this);
    }
    // Only a section break has settings to show here. The other layout breaks return nullptr,
    // which keeps them from the default's element panel.
    case ElementType::LAYOUT_BREAK:
        if (static_cast<LayoutBreak*>(e)->layoutBreakType() == LayoutBreak::SECTION) {
            return new InspectorSectionBreak(this);
        }
        return nullptr;
    case ElementType::TREMOLO:
        // A tremolo for which no custom style applies falls back to the same panel as the default.
        if (static_cast<Tremolo*>(e)->customStyleApplicable()) {
            return new InspectorTremolo(this);
        }
        return new InspectorElement(this);
    case ElementType::TEXT: {
        // Headers and footers share the TEXT type with ordinary text, so only the text style id
        // tells them apart. They get the panel of an empty selection although an element is
        // selected.
        const Tid tid = static_cast<TextBase*>(e)->tid();
        if (tid == Tid::HEADER || tid == Tid::FOOTER) {
            return new InspectorEmpty(this);
        }
        return new InspectorText(this);
    }
    // A type without a case ends here silently and gets the general panel. To give it a panel
    // class of its own, add a case above and an entry in panelMakers.
    default:
        return new InspectorElement(this);
    }
}

}  // namespace Cv
