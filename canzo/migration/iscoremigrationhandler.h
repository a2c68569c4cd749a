#ifndef CV_ISCOREMIGRATIONHANDLER_H
#define CV_ISCOREMIGRATIONHANDLER_H

#include <QString>

namespace Cv {

class Score;

// One step of the migration of a score of an older format.
class IScoreMigrationHandler
{
public:
    virtual ~IScoreMigrationHandler() = default;
    // False when the step failed and the chain stops.
    virtual bool handle(Score* score) = 0;
};

// Keeps an old score on the style defaults of the version that wrote it.
class StyleDefaultsHandler : public IScoreMigrationHandler
{
public:
    bool handle(Score* score) override;
    // The defaults version of a file format version (a.b as a*100+b).
    static int resolveDefaultsVersion(int cvcVersion);
    // The defaults of the style's defaults version for the score and its
    // part scores.
    static void applyStyleDefaults(Score* score);
};

// Loads a style file into every part score, then into the score, each as
// an undoable overlay; stops at the first load that fails.
class StyleFileHandler : public IScoreMigrationHandler
{
public:
    explicit StyleFileHandler(const QString& path) : _path(path) {}
    bool handle(Score* score) override;
    const QString& path() const { return _path; }

protected:
    virtual bool loadInto(Score* target);

private:
    QString _path;
};

// The Orvane music font's values.
class OrvaneStyleHandler : public StyleFileHandler
{
public:
    OrvaneStyleHandler() : StyleFileHandler(":/styles/Orvane.cvs") {}
};

// The Brisa text font's values.
class BrisaStyleHandler : public StyleFileHandler
{
public:
    BrisaStyleHandler() : StyleFileHandler(":/styles/Brisa.cvs") {}
};

// Resets the positions of every element of the score.
class ResetAllElementsPositionsHandler : public IScoreMigrationHandler
{
public:
    bool handle(Score* score) override;
};

}  // namespace Cv

#endif
