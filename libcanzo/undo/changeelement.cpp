#include "undo/changeelement.h"

#include <utility>

#include "edit/cmdstate.h"
#include "model/element.h"
#include "signatures/keysig.h"
#include "model/score.h"
#include "model/staff.h"
#include "text/tempotext.h"

namespace Cv {

ChangeElement::~ChangeElement()
{
    delete _newElement;
}

// The element put in keeps the links of the one taken out. A spanner
// segment's parent is its system, so the parent's change moves it there.
void ChangeElement::flip(EditData*)
{
    Score* score = _oldElement->score();
    if (_oldElement->links()) {
        _newElement->linkTo(_oldElement);
        _oldElement->unlink();
    }
    if (!score->selection().isRange()) {
        if (_oldElement->selected()) {
            score->deselect(_oldElement);
        }
        if (_newElement->selected()) {
            score->select(_newElement, SelectType::ADD, 0);
        }
    }
    if (Element* parent = _oldElement->parent()) {
        _newElement->setParent(parent);
        parent->change(_oldElement, _newElement);
    } else {
        score->removeElement(_oldElement);
        score->addElement(_newElement);
    }
    switch (_newElement->type()) {
    case ElementType::KEY_SIG: {
        KeySig* ks = static_cast<KeySig*>(_newElement);
        if (!ks->generated() && ks->staff()) {
            ks->staff()->setKey(ks->tick(), ks->keySigEvent());
        }
        break;
    }
    case ElementType::DYNAMIC:
        score->addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
        break;
    case ElementType::TEMPO: {
        // the tempo map follows the text that is now in the score
        TempoText* tt = static_cast<TempoText*>(_newElement);
        if (tt->segment()) {
            score->setTempo(tt->segment(), tt->tempo());
        }
        break;
    }
    default:
        break;
    }
    std::swap(_oldElement, _newElement);
    _oldElement->triggerLayout();
    _newElement->triggerLayout();
}

}  // namespace Cv
