#ifndef CV_TEST_ANIMATIONCLOCK_H
#define CV_TEST_ANIMATIONCLOCK_H

#include <QAnimationDriver>

namespace CvTest {

// The clock of the GUI thread's animations while it lives: they stand
// still until the test moves time on, however slow the machine.
// (Declarative Timers run on it too while an animation runs.)
class AnimationClock : public QAnimationDriver
{
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    qint64 elapsed() const override { return now; }
    // Moves time on by `ms`, a frame at a time.
    void advanceBy(int ms)
    {
        for (int done = 0; done < ms; done += frame) {
            now += frame;
            advance();
        }
    }

protected:
    void start() override
    {
        now = 0;
        QAnimationDriver::start();
    }

private:
    static constexpr int frame = 16;
    qint64 now = 0;
};

}  // namespace CvTest

#endif
