// The letter sequence of rehearsal marks beyond ASCII: Latin-1 letters have a
// next letter, letters outside Latin-1 (and the last Latin-1 letter) have none
// and give the fallback text, never a control character.

#include <gtest/gtest.h>

#include "text/rehearsalmark.h"
#include "libcanzo/scorefixture.h"

namespace tst_elementrehearsalletters {

using namespace Cv;

class RehearsalLetters : public CvTest::ScoreFixture
{
protected:
    RehearsalMark* mark(const QString& text)
    {
        RehearsalMark* r = new RehearsalMark(score.get());
        r->setXmlText(text);
        owned.emplace_back(r);
        return r;
    }

    std::vector<std::unique_ptr<RehearsalMark>> owned;
};

TEST_F(RehearsalLetters, NextLetterStaysInLatin1)
{
    const struct {
        const char* previous;
        const char* current;  // null: no current mark
        const char* next;
    } cases[] = {
        { "\u00e9", "X", "\u00ea" },            // é -> ê
        { "\u00e9\u00e9", "X", "\u00ea\u00ea" },
        { "\u00fe", "X", "\u00ff" },            // þ -> ÿ
        { "\u03a9", "X", "X" },                 // Ω: outside Latin-1
        { "\u03a9", nullptr, "\u03a9'" },
        { "\u03a9\u03a9", "X", "X" },
        { "\u03a9\u03a9", nullptr, "\u03a9\u03a9'" },
        { "\u00ff", "X", "X" },                 // ÿ: the last Latin-1 letter
        { "\u00ff\u00ff", nullptr, "\u00ff\u00ff'" },
    };
    for (const auto& c : cases) {
        const QString previous = QString::fromUtf8(c.previous);
        SCOPED_TRACE(previous.toStdString());
        RehearsalMark* prev = mark(previous);
        RehearsalMark* cur = c.current ? mark(QString::fromUtf8(c.current)) : nullptr;
        const QString next = score->nextRehearsalMarkText(prev, cur);
        EXPECT_EQ(next, QString::fromUtf8(c.next));
        for (QChar ch : next) {
            EXPECT_GE(ch.unicode(), 32) << "control character in the text";
        }
    }
}

}  // namespace tst_elementrehearsalletters
