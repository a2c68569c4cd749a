#ifndef CV_JACKLOADER_H
#define CV_JACKLOADER_H

namespace Cv {

// The address of a symbol of the JACK library loaded at start-up; null when
// the library was not loaded (absent, or "SKIP_LIBJACK" set) or lacks it.
void* load_jack_function(const char* name);

}  // namespace Cv

#endif
