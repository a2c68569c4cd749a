#ifndef CV_STOREDCONSENT_H
#define CV_STOREDCONSENT_H

namespace Cv {

// The consent to usage reports as the settings file keeps it, and the
// identity the reports went under; a run without the telemetry service
// withdraws them as well.
namespace StoredConsent {

extern const char* const allowedKey;
extern const char* const clientIdKey;
extern const char* const userIdKey;

bool allowed();
// The consent is false from now on (a file that says so already is not
// written again), and the stored identity is gone.
void withdraw();
void removeIdentity();

}  // namespace StoredConsent

}  // namespace Cv

#endif
