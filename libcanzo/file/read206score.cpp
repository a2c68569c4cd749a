// Documents of versions 1.15 to 2.07: the root's children, each "Score"
// element with its staves, frames and part scores, and the repairs the
// whole score needs once read.

#include <algorithm>

#include <QObject>

#include "marks/barline.h"
#include "frames/box.h"
#include "core/canzo.h"
#include "model/excerpt.h"
#include "file/read206.h"
#include "model/linkedelements.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/revision.h"
#include "model/revisions.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/style.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "text/textbase.h"
#include "maps/timesigmap.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// A frame of the first staff; its size, gaps and margins start at zero.
Box* readFrame206(Score* score, XmlReader& e)
{
    Element* el = Element::name2Element(e.name(), score);
    if (!el || !el->isBox()) {
        delete el;
        e.unknown();
        return nullptr;
    }
    Box* box = static_cast<Box*>(el);
    for (Pid pid : { Pid::WIDTH, Pid::HEIGHT }) {
        box->setProperty(pid, QVariant::fromValue(Spatium(0.0)));
    }
    for (Pid pid : { Pid::TOP_GAP, Pid::BOTTOM_GAP, Pid::LEFT_MARGIN, Pid::RIGHT_MARGIN, Pid::TOP_MARGIN,
                     Pid::BOTTOM_MARGIN }) {
        box->setProperty(pid, 0.0);
    }
    box->setProperty(Pid::BOX_AUTO_SIZE, false);
    box->setPropertyFlags(Pid::TOP_GAP, PropertyFlags::UNSTYLED);
    box->setPropertyFlags(Pid::BOTTOM_GAP, PropertyFlags::UNSTYLED);

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Text") {
            if (box->type() == ElementType::TBOX) {
                readText206(e, static_cast<TBox*>(box)->text(), box);
            } else {
                Text* t = new Text(score, Tid::DEFAULT);
                readText206(e, t, box);
                if (t->xmlText().isEmpty()) {
                    delete t;
                } else {
                    box->add(t);
                }
            }
        } else if (!box->readProperties(e)) {
            e.unknown();
        }
    }
    box->setTick(e.tick());
    return box;
}

void readFirstStaff206(Score* score, XmlReader& e)
{
    bool lastWasMeasure = false;
    Box* previousFrame = nullptr;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Measure") {
            if (previousFrame) {
                previousFrame->setBottomGap(previousFrame->bottomGap()
                                            + previousFrame->propertyDefault(Pid::BOTTOM_GAP).toDouble());
            }
            Measure* m = new Measure(score);
            m->setTick(e.tick());
            const Measure* lm = e.lastMeasure();
            const Fraction sig = lm ? lm->timesig() : Fraction(4, 4);
            m->setTicks(sig);
            m->setTimesig(sig);
            if (readOldFirstStaffMeasure(score, e, m, readMeasure206)) {
                lastWasMeasure = true;
                previousFrame = nullptr;
            } else if (e.error() != QXmlStreamReader::NoError) {
                return;
            }
        } else if (tag == "HBox" || tag == "VBox" || tag == "TBox" || tag == "FBox") {
            Box* box = readFrame206(score, e);
            if (!box) {
                continue;
            }
            score->measures()->add(box);
            const double defaultTopGap = box->propertyDefault(Pid::TOP_GAP).toDouble();
            if (lastWasMeasure) {
                box->setTopGap(box->topGap() + defaultTopGap);
            } else if (!previousFrame) {
                box->setTopGap(defaultTopGap);
                box->setPropertyFlags(Pid::TOP_GAP, PropertyFlags::STYLED);
            }
            lastWasMeasure = false;
            previousFrame = box;
        } else if (tag == "tick") {
            e.setTick(score->fileTickToFraction(e.readInt(), e) - e.tickOffset());
        } else {
            e.unknown();
        }
    }
}

void readLaterStaff206(Score* score, int staffIdx, XmlReader& e)
{
    Measure* m = score->firstMeasure();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Measure") {
            m = readOldLaterStaffMeasure(score, staffIdx, e, m, readMeasure206);
            if (e.error() != QXmlStreamReader::NoError) {
                return;
            }
        } else if (tag == "tick") {
            e.setTick(score->fileTickToFraction(e.readInt(), e) - e.tickOffset());
        } else {
            e.unknown();
        }
    }
}

void readStaff206(Score* score, XmlReader& e)
{
    // the measures of a staff that no part declared have nowhere to go
    const int staffIdx = e.staffIdAttribute(score->nstaves());
    if (staffIdx < 0) {
        return;
    }
    e.setTick(Fraction(0, 1));
    e.setTrack(staffIdx * VOICES);
    if (staffIdx == 0) {
        readFirstStaff206(score, e);
    } else {
        readLaterStaff206(score, staffIdx, e);
    }
}

void readPartScore206(Score* score, XmlReader& e)
{
    MasterScore* ms = score->masterScore();
    e.tracks().clear();
    e.clearUserTextStyles();
    Score* s = new Score(ms, Canzo::_baseStyle);
    const int v = ms->style().defaultStyleVersion();
    s->setStyle(CvStyle::resolveStyleDefaults(v));
    s->style().setDefaultStyleVersion(v);
    s->style().set(Sid::enableVerticalSpread, false);
    Excerpt* ex = new Excerpt(ms);
    ex->setPartScore(s);
    e.setLastMeasure(nullptr);
    readScore206(s, e);
    if (e.tracks() != ex->tracks()) {
        ex->setTracks(e.tracks());
    }
    ms->addExcerpt(ex);
}

// Bar lines of the staves a span covers: copies of the spanning one, with
// the span left below them.
void spreadBarLineSpans206(Score* score)
{
    const int nstaves = score->nstaves();
    const SegmentType barLineTypes = SegmentType::BeginBarLine | SegmentType::StartRepeatBarLine
                                     | SegmentType::BarLine | SegmentType::EndBarLine;
    for (Segment* s = score->firstSegment(barLineTypes); s; s = s->next1(barLineTypes)) {
        for (int staffIdx = 0; staffIdx < nstaves;) {
            BarLine* bl = static_cast<BarLine*>(s->element(staffIdx * VOICES));
            // a span past the last staff is cut there
            const int span = bl ? std::min(bl->spanStaff(), nstaves - 1 - staffIdx) : 0;
            if (bl) {
                bl->setSpanStaff(std::max(span, 0));
            }
            if (span <= 0) {
                ++staffIdx;
                continue;
            }
            for (int j = 1; j <= span; ++j) {
                const int track = (staffIdx + j) * VOICES;
                BarLine* below = static_cast<BarLine*>(s->element(track));
                if (!below) {
                    below = new BarLine(*bl);
                    below->setTrack(track);
                    below->setParent(s);
                    s->add(below);
                }
                below->setSpanStaff(span - j);
            }
            staffIdx += span + 1;
        }
    }
    for (int staffIdx = 0; staffIdx < nstaves;) {
        Staff* staff = score->staff(staffIdx);
        const int span = std::min(staff->barLineSpan(), nstaves - 1 - staffIdx);
        if (span <= 0) {
            staff->setBarLineSpan(std::max(span, 0));
            ++staffIdx;
            continue;
        }
        staff->setBarLineSpan(span);
        for (int j = 1; j <= span; ++j) {
            score->staff(staffIdx + j)->setBarLineSpan(span - j);
        }
        staffIdx += span + 1;
    }
}

}  // namespace

bool readScore206(Score* score, XmlReader& e)
{
    MasterScore* ms = score->masterScore();
    while (e.readNextStartElement()) {
        e.setTrack(-1);
        const QStringRef tag(e.name());
        if (tag == "Staff") {
            readStaff206(score, e);
        } else if (tag == "siglist") {
            score->sigmap()->read(e, score->fileDivision());
        } else if (tag == "Style") {
            readStyle206(score, e);
        } else if (tag == "copyright" || tag == "rights") {
            Text text(score, Tid::DEFAULT);
            readText206(e, &text, nullptr);
            score->setMetaTag("copyright", text.xmlText());
        } else if (tag == "Part") {
            Part* part = new Part(score);
            score->parts().append(part);
            readPart206(part, e);
        } else if (isScoreSpannerTag(tag)) {
            if (Spanner* sp = newScoreSpanner(e, score)) {
                readSpanner206(e, sp);
                score->addSpanner(sp);
            }
        } else if (tag == "Score") {
            // part scores hold no part scores of their own
            if (Canzo::noExcerpts || !score->isMaster()) {
                e.skipCurrentElement();
            } else {
                readPartScore206(score, e);
            }
        } else if (tag == "PageList") {
            e.skipCurrentElement();
        } else if (tag == "Order" || tag == "Tracklist" || tag == "markIrregularMeasures") {
            e.unknown();
        } else if (!score->readScoreProperty(e)) {
            e.unknown();
        }
    }
    if (!score->finishRead(e)) {
        return false;
    }
    if (!score->isMaster()) {
        return true;
    }
    ms->rebuildMidiMapping();
    ms->updateChannel();
    return true;
}

ScoreFileError MasterScore::read206(XmlReader& e)
{
    // other elements are entered: their children count as the root's
    int entered = 0;
    for (;;) {
        if (!e.readNextStartElement()) {
            if (entered == 0 || e.atEnd()) {
                break;
            }
            --entered;
            continue;
        }
        const QStringRef tag(e.name());
        if (tag == "programVersion") {
            setProgramVersion(e.readElementText());
            parseVersion(programVersion());
        } else if (tag == "programRevision") {
            setProgramRevision(e.readElementText().toInt(nullptr, 16));
        } else if (tag == "Score") {
            if (!readScore206(this, e)) {
                return ScoreFileError::BadFormat;
            }
        } else if (tag == "Revision") {
            Revision* r = new Revision;
            r->read(e);
            revisions()->add(r);
        } else {
            ++entered;
        }
    }
    if (e.error() != QXmlStreamReader::NoError) {
        setReadErrorMessage(e);
        return ScoreFileError::BadFormat;
    }

    style().set(Sid::enableVerticalSpread, false);
    // link ids 1, 2, 3 ... in the order of the file's ids
    QList<int> ids = e.linkIds().keys();
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < ids.size(); ++i) {
        e.linkIds().value(ids[i])->setLid(this, i + 1);
    }
    for (Staff* s : staves()) {
        s->updateOttava();
    }
    spreadBarLineSpans206(this);
    doLayoutRange(Fraction(0, 1), Fraction(-1, 1));
    for (const auto& p : e.fixOffsets()) {
        p.first->setOffset(p.second - p.first->pos());
    }
    setCreated(true);
    setAutosaveDirty(false);
    return ScoreFileError::NoError;
}

}  // namespace Cv
