/*
 * Supplies the staff text panel with one fixed list of text styles, both at construction and
 * through the virtual allowedTextStyles.
 */
#include "inspectorfingering.h"

namespace Cv {

namespace {

const std::vector<Tid>& fingeringTextStyles()
{
    static const std::vector<Tid> styles = {
        Tid::FINGERING, Tid::LH_GUITAR_FINGERING, Tid::RH_GUITAR_FINGERING, Tid::STRING_NUMBER,
        Tid::USER1, Tid::USER2, Tid::USER3, Tid::USER4, Tid::USER5, Tid::USER6,
        Tid::USER7, Tid::USER8, Tid::USER9, Tid::USER10, Tid::USER11, Tid::USER12,
    };
    return styles;
}

}  // namespace

// Hands the list over as a pointer, since a virtual call during base construction would not reach
// this class. The list is a function-local static, so the pointer stays valid.
InspectorFingering::InspectorFingering(QWidget* parent) : InspectorStaffText(parent, &fingeringTextStyles())
{
}

const std::vector<Tid>& InspectorFingering::allowedTextStyles()
{
    return fingeringTextStyles();
}

}  // namespace Cv
