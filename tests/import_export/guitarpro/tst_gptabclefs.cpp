// Tablature staves of Guitar Pro files of other programs, read in place: in
// the score and in each part score every one starts with a TAB clef, as
// laid out and as the score saved and read again holds it; the standard
// staves keep their clefs.

#include <QStringList>

#include "signatures/clef.h"
#include "model/excerpt.h"
#include "gpimportfixture.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"

using namespace Cv;
using namespace CvTest;

namespace tst_gptabclefs {

class GpTabClefs : public GpImportFixture
{
};

// The clef the laid-out score shows at the start of a staff, or INVALID.
ClefType firstClef(Score* s, int staffIdx)
{
    Measure* m = s->firstMeasure();
    // a run of empty bars shows as its multimeasure rest
    if (m && s->styleB(Sid::createMultiMeasureRests) && m->mmRest()) {
        m = m->mmRest();
    }
    Segment* seg = m ? m->findSegment(SegmentType::HeaderClef, m->tick()) : nullptr;
    Element* e = seg ? seg->element(staffIdx * VOICES) : nullptr;
    return e && e->type() == ElementType::CLEF ? static_cast<Clef*>(e)->clefType() : ClefType::INVALID;
}

struct Staves {
    int tab = 0;       // tablature staves with a TAB clef
    QStringList wrong; // those without, and standard staves with one
    QStringList tabParts;
};

Staves lookAt(MasterScore* ms)
{
    Staves seen;
    for (Score* s : ms->scoreList()) {
        s->doLayout();
        const QString where = s->isMaster() ? QString("score") : s->title();
        for (int i = 0; i < s->nstaves(); ++i) {
            Staff* st = s->staff(i);
            const bool tab = st->isTabStaff(Fraction(0, 1));
            const ClefType shown = firstClef(s, i);
            const bool tabClef = ClefInfo::staffGroup(shown) == StaffGroup::TAB
                                 && ClefInfo::staffGroup(st->clef(Fraction(0, 1))) == StaffGroup::TAB;
            if (tab && tabClef) {
                ++seen.tab;
                seen.tabParts << st->part()->partName();
            } else if (tab || ClefInfo::staffGroup(shown) == StaffGroup::TAB) {
                seen.wrong << QString("%1 staff %2: %3").arg(where).arg(i + 1).arg(ClefInfo::tag(shown));
            }
        }
    }
    return seen;
}

TEST_F(GpTabClefs, EveryTablatureStaffStartsWithATabClef)
{
    const struct {
        const char* file;
        const char* part;  // a part whose part score has a tablature staff
    } files[] = {
        { "guitarpro5/effects.gp5", "Track 1" },
        { "guitarpro7/bends.gp", "Track 1" },
        { "guitarpro5/strings.gp5", "Spur 1" },
        { "guitarpro5/serenade.gp5", "Lead" },
    };
    for (const auto& f : files) {
        const QString path = QString(GUITARPRO_CORPUS_DIR) + "/" + f.file;
        ASSERT_EQ(import(path), ScoreFileError::NoError) << f.file << ": " << qPrintable(Canzo::lastError);
        const Staves first = lookAt(score.get());
        EXPECT_TRUE(first.wrong.isEmpty()) << f.file << ": " << qPrintable(first.wrong.join(", "));
        EXPECT_GE(first.tab, 1) << f.file;
        EXPECT_TRUE(first.tabParts.contains(f.part)) << f.file << ": " << qPrintable(first.tabParts.join(", "));

        std::unique_ptr<MasterScore> back = reread(score.get());
        ASSERT_NE(back, nullptr) << f.file;
        const Staves again = lookAt(back.get());
        EXPECT_TRUE(again.wrong.isEmpty()) << f.file << " read again: " << qPrintable(again.wrong.join(", "));
        EXPECT_EQ(again.tab, first.tab) << f.file;
    }
}

}  // namespace tst_gptabclefs
