#ifndef CV_BATCH_H
#define CV_BATCH_H

#include <QJsonArray>
#include <QString>
#include <QStringList>

namespace Cv {

class MasterScore;

// Runs the one job the command line asked for without a window; true on success.
// When the process ends right after, the score of a single conversion is not freed.
bool runBatch(const QStringList& argv, bool processEnds = false);
// Starts reading the score of a single conversion while the program starts.
void readConvertedScoreAhead(const QStringList& argv);
// Reads the online score a "source" tag names: the last piece between "/"
// is its id; the third piece from the end, when there is one, its owner's id
// (0 when it is no number). False when the tag names no score.
bool readScoreSource(const QString& source, int* scoreId, int* ownerId);
// Reads one score file and writes every output of outputs; the score is
// freed at the end unless freeScore is false and no plugin was given.
bool convertFile(const QString& fn, const QJsonArray& outputs, const QString& plugin, bool freeScore = true);
// Applies the style file and the plugin to score and writes every output.
bool convertScore(MasterScore* score, const QJsonArray& outputs, const QString& plugin);
// The name of the k-th part's image of a parts export to fn (".png" at the
// end), numbered with as many digits as count has.
QString excerptPngName(const QString& fn, int k, int count);
// Gives a score without part scores one per part, with multimeasure rests;
// as one undoable command when asked.
void createMissingPartScores(MasterScore* score, bool undoable);

}  // namespace Cv

#endif
