#ifndef CV_SCOREFONT_H
#define CV_SCOREFONT_H

namespace Cv {

// Registers the built-in score fonts and loads the fallback font.
void initScoreFonts();

}  // namespace Cv

#endif
