#ifndef CV_THEME_H
#define CV_THEME_H

namespace Cv {

// Copies the preferences the engine reads into its globals; after the
// first start also makes the user's folders.
void updateExternalValuesFromPreferences();

}  // namespace Cv

#endif
