#ifndef CV_PORTTIMECLOCK_H
#define CV_PORTTIMECLOCK_H

// The PortMidi timer's header has no include guard of its own.
#include <porttime.h>

#endif
