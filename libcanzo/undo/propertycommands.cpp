/*
 * Swaps score-wide settings, an ambitus range or a text line's system flag with the values a
 * command carries. Each flip keeps the former value, so the next run puts it back.
 */
#include "undo/propertycommands.h"

#include "marks/ambitus.h"
#include "model/masterscore.h"
#include "spanners/textline.h"

namespace Cv {

void ChangeTextLineProperty::flip(EditData* ed)
{
    // The flag has to change first, since initStyle picks the styled properties by it. Line
    // segments get the flag only.
    ChangeProperty::flip(ed);
    if (element()->type() == ElementType::TEXT_LINE) {
        static_cast<TextLine*>(element())->initStyle();
    }
}

void ChangeAmbitusRange::flip(EditData*)
{
    // All four values are saved first, because setRange replaces them together.
    const int top = _ambitus->topPitch();
    const int topTpc = _ambitus->topTpc();
    const int bottom = _ambitus->bottomPitch();
    const int bottomTpc = _ambitus->bottomTpc();
    _ambitus->setRange(_top, _topTpc, _bottom, _bottomTpc);
    _ambitus->triggerLayout();
    _top = top;
    _topTpc = topTpc;
    _bottom = bottom;
    _bottomTpc = bottomTpc;
}

void ChangePageNumberOffset::flip(EditData*)
{
    const int old = _score->pageNumberOffset();
    _score->setPageNumberOffset(_pageOffset);
    // Layout is requested on the master score, even when the offset belongs to a part score.
    _score->masterScore()->setLayoutAll();
    _pageOffset = old;
}

void ChangeMetaText::flip(EditData*)
{
    const QString old = _score->metaTag(_id);
    _score->setMetaTag(_id, _text);
    _text = old;
}

void ChangeMetaTags::flip(EditData*)
{
    const QMap<QString, QString> old = _score->metaTags();
    _score->setMetaTags(_metaTags);
    _metaTags = old;
}

void ChangeSynthesizerState::flip(EditData*)
{
    const SynthesizerState old = _score->synthesizerState();
    _score->setSynthesizerState(_state);
    _state = old;
}

}  // namespace Cv
