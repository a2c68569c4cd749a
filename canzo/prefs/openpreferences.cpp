/*
 * Starts the preference dialog, which is created on the first call and then kept, so later calls
 * do not connect its two signals again.
 */
#include "cantovia.h"
#include "preferencedialog.h"

namespace Cv {

void Cantovia::startPreferenceDialog()
{
    if (!_preferenceDialog) {
        _preferenceDialog = new PreferenceDialog(this);
        connect(_preferenceDialog, &PreferenceDialog::preferencesChanged, this, &Cantovia::preferencesChanged);
        connect(_preferenceDialog, &PreferenceDialog::mixerPreferencesChanged, this,
                &Cantovia::mixerPreferencesChanged);
    }
    _preferenceDialog->start();
}

}  // namespace Cv
