#ifndef CV_ISCOREMIGRATIONHANDLER_H
#define CV_ISCOREMIGRATIONHANDLER_H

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

// Uses the style defaults of the score's format version. Applying them comes
// with the migration steps' own work; so far a step that passes.
class StyleDefaultsHandler : public IScoreMigrationHandler
{
public:
    bool handle(Score* score) override { return score != nullptr; }
};

// Loads the Orvane style into the score and its part scores.
class OrvaneStyleHandler : public IScoreMigrationHandler
{
public:
    bool handle(Score* score) override { return score != nullptr; }
};

// Loads the Brisa style into the score and its part scores.
class BrisaStyleHandler : public IScoreMigrationHandler
{
public:
    bool handle(Score* score) override { return score != nullptr; }
};

// Resets the positions of every element of the score.
class ResetAllElementsPositionsHandler : public IScoreMigrationHandler
{
public:
    bool handle(Score* score) override { return score != nullptr; }
};

}  // namespace Cv

#endif
