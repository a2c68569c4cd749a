#ifndef CV_SAVEFILECOMMIT_H
#define CV_SAVEFILECOMMIT_H

class QSaveFile;

namespace Cv {

// Puts a QSaveFile in place of its target only when everything written
// reached the disk; otherwise drops it, and the old file stays. A plain
// commit misses a write that fails while its buffer is flushed.
bool commitSaveFile(QSaveFile& file);

}  // namespace Cv

#endif
