// The built-in palettes as classic palette widgets.

#include <memory>

#include "cantovia.h"
#include "palette.h"
#include "palettepanel.h"

namespace Cv {

// The flag goes on to the panel builder unchanged; the widget itself is not told of it.
// MasterPalette asks with false. The caller gets a bare pointer and must place the widget, as
// MasterPalette::addPalette does with a PaletteScrollArea.
Palette* Cantovia::newClefsPalette(bool defaultPalette)
{
    // The panel passes into the Palette through a unique_ptr, so it has an owner from here on: if
    // the Palette constructor throws, the panel is freed, not leaked.
    return new Palette(std::unique_ptr<PalettePanel>(newClefsPalettePanel(defaultPalette)));
}

// MasterPalette shows a KeyEditor page in place of this widget, so a change here does not reach
// that window.
Palette* Cantovia::newKeySigPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newKeySigPalettePanel()));
}

// MasterPalette has a TimeDialog page in place of this one.
Palette* Cantovia::newTimePalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newTimePalettePanel()));
}

// A call makes a widget of its own, so the setReadOnly(true) that MasterPalette applies does not
// touch a palette another caller got.
Palette* Cantovia::newBracketsPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newBracketsPalettePanel()));
}

Palette* Cantovia::newAccidentalsPalette(bool defaultPalette)
{
    return new Palette(std::unique_ptr<PalettePanel>(newAccidentalsPalettePanel(defaultPalette)));
}

Palette* Cantovia::newArticulationsPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newArticulationsPalettePanel()));
}

Palette* Cantovia::newOrnamentsPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newOrnamentsPalettePanel()));
}

Palette* Cantovia::newBreathPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newBreathPalettePanel()));
}

Palette* Cantovia::newGraceNotePalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newGraceNotePalettePanel()));
}

Palette* Cantovia::newNoteHeadsPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newNoteHeadsPalettePanel()));
}

Palette* Cantovia::newLinesPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newLinesPalettePanel()));
}

Palette* Cantovia::newBarLinePalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newBarLinePalettePanel()));
}

Palette* Cantovia::newArpeggioPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newArpeggioPalettePanel()));
}

Palette* Cantovia::newTremoloPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newTremoloPalettePanel()));
}

// As with clefs, the flag only reaches the panel builder, so what it changes has to be looked up
// there.
Palette* Cantovia::newTextPalette(bool defaultPalette)
{
    return new Palette(std::unique_ptr<PalettePanel>(newTextPalettePanel(defaultPalette)));
}

Palette* Cantovia::newTempoPalette(bool defaultPalette)
{
    return new Palette(std::unique_ptr<PalettePanel>(newTempoPalettePanel(defaultPalette)));
}

Palette* Cantovia::newDynamicsPalette(bool defaultPalette)
{
    return new Palette(std::unique_ptr<PalettePanel>(newDynamicsPalettePanel(defaultPalette)));
}

Palette* Cantovia::newFingeringPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newFingeringPalettePanel()));
}

Palette* Cantovia::newRepeatsPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newRepeatsPalettePanel()));
}

Palette* Cantovia::newFretboardDiagramPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newFretboardDiagramPalettePanel()));
}

Palette* Cantovia::newAccordionPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newAccordionPalettePanel()));
}

Palette* Cantovia::newBagpipeEmbellishmentPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newBagpipeEmbellishmentPalettePanel()));
}

Palette* Cantovia::newBreaksPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newBreaksPalettePanel()));
}

Palette* Cantovia::newFramePalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newFramePalettePanel()));
}

// MasterPalette adds this one last. The order of its list comes from the calls in its constructor,
// not from the order of the functions here.
Palette* Cantovia::newBeamPalette()
{
    return new Palette(std::unique_ptr<PalettePanel>(newBeamPalettePanel()));
}

}  // namespace Cv
