#include "opers.h"

#include "quantize.h"

namespace Cv {
namespace MidiOperations {

Opers::Opers()
    : quantValue(Quantize::defaultQuantValueFromPreferences())
{
}

}  // namespace MidiOperations
}  // namespace Cv
