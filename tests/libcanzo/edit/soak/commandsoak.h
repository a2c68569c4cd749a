#ifndef CV_TEST_COMMANDSOAK_H
#define CV_TEST_COMMANDSOAK_H

// A seeded soak of editing commands on a laid-out score: random selections
// (one element, a list, a range of measures and staves) and random commands,
// each followed by the score's checks: every measure filled, the incremental
// layout equal to a full one, and a save-load-save round trip byte-stable.
// After the whole sequence undo of everything gives the opening file and
// redo of everything the final one. A failing sequence is shrunk by
// dropping steps while it still fails.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>

#include "model/masterscore.h"

namespace CvTest {

class CommandSoak
{
public:
    // One step: a selection and a command. The numbers pick the selection
    // in whatever score the step meets (taken modulo what is there), so a
    // step can be replayed after others were dropped.
    struct Step {
        enum class Select { Single, List, Range };
        Select select = Select::Range;
        int a = 0;
        int b = 0;
        int c = 0;
        int d = 0;
        std::string command;

        // "range 12 3 0 1 pad-note-4"
        std::string text() const;
        // Steps of text() joined by "; ", as a replay variable holds them.
        static std::vector<Step> parseList(const std::string& s);
    };

    // Fills an empty master score; it is saved, opened again and laid out.
    using Build = std::function<void(Cv::MasterScore*)>;

    explicit CommandSoak(Build build, Cv::LayoutMode mode = Cv::LayoutMode::PAGE);
    ~CommandSoak();

    // The commands a step chooses from: names of the score's command table
    // and the other editing entry points (ties, signatures, inserted
    // measures, paste, undo and redo).
    static const std::vector<std::string>& commands();
    // The commands of the list that drop palette cells on measures and on
    // chords and rests, type in note input and switch concert pitch: after
    // each, undo and redo of everything are checked at once.
    static const std::vector<std::string>& mixedIn();
    static bool isMixedIn(const std::string& command);
    // count steps drawn from seed, from the commands but those left out.
    static std::vector<Step> randomSteps(unsigned seed, int count, const std::vector<std::string>& leftOut = {});
    static std::string text(const std::vector<Step>& steps);

    // Opens the score and runs the steps, checking after each and at the
    // end; the first failure in words, or empty.
    std::string run(const std::vector<Step>& steps);
    // The step after which the last failing run failed; the step count when
    // undo or redo of everything failed.
    size_t failedStep() const { return _failedStep; }
    // The shortest sequence found, by dropping steps, that still fails.
    std::vector<Step> shrink(std::vector<Step> steps);

    Cv::MasterScore* score() const { return _score.get(); }

private:
    void open();
    void select(const Step& step);
    void apply(const Step& step);
    std::string check() const;
    std::string undoAndRedoEverything();

    Build _build;
    Cv::LayoutMode _mode;
    std::unique_ptr<Cv::MasterScore> _score;
    QByteArray _original;
    size_t _failedStep = 0;
};

}  // namespace CvTest

#endif
