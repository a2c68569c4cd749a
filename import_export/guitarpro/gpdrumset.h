#ifndef CV_GPDRUMSET_H
#define CV_GPDRUMSET_H

namespace Cv {

class Drumset;

// The drums of Guitar Pro percussion tracks, rebuilt for every import by
// GuitarPro::initGuitarProDrumset; instruments keep copies of it.
extern Drumset* gpDrumset;

}  // namespace Cv

#endif
