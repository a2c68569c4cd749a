// Our pages beside a peer engraver's drawing of our MusicXML export: as
// many marks per measure and staff, and cross-staff beams between the same
// staves.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <QProcess>
#include <QXmlStreamReader>

#include "pagegeometryfixture.h"
#include "notes/beam.h"
#include "exportmusicxml.h"
#include "model/masterscore.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "testutil.h"

namespace tst_pagegeometry {

// Marks per kind, measure and staff, both from 1.
using MarkCounts = std::map<std::tuple<QString, int, int>, int>;

// The name is compared with its prefix, so "xml:id" and "id" are different attributes. A missing
// one gives a null string, which the callers rely on: toInt() makes it 0, and split(' ').value(0)
// makes it an empty string.
QString attribute(const QXmlStreamReader& xml, const QString& name)
{
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.qualifiedName() == name) {
            return a.value().toString();
        }
    }
    return QString();
}

// The peer's beams, slurs, ties, hairpins, endings and bar lines: the SVG's
// groups, placed by the MEI it was drawn from. Bar lines belong to a
// measure and so count for every staff.
MarkCounts peerCounts(const QString& svgPath, const QString& meiPath)
{
    QHash<QString, QPair<int, int>> where;   // id: measure, staff
    QHash<QString, QString> startOf;         // control event: the id of its start
    QHash<QString, int> measureNo;           // measure id: number
    int staves = 0;
    {
        QFile f(meiPath);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&f);
        int measure = 0;
        int staff = 0;
        QStringList endings;   // waiting for their first measure
        while (!xml.atEnd()) {
            xml.readNext();
            // Leaving a staff sets it back to 0, so that what follows the staves in the measure
            // reaches the last branch below, which reads the staff from an attribute. Without it
            // those elements would be placed on the staff read last.
            if (xml.isEndElement() && xml.name() == QLatin1String("staff")) {
                staff = 0;
            }
            if (!xml.isStartElement()) {
                continue;
            }
            const QString tag = xml.name().toString();
            const QString id = attribute(xml, "xml:id");
            if (tag == "measure") {
                // An n that is no number gives 0, and the branches that ask for measure > 0 then
                // pass over the measure's staves and events.
                measure = attribute(xml, "n").toInt();
                measureNo.insert(id, measure);
                // An ending opens before the measures inside it, so its id waits in the list until
                // the next measure gives it a number. One that opens just before measure 4 is
                // placed at measure 4, staff 1.
                for (const QString& e : endings) {
                    where.insert(e, { measure, 1 });
                }
                endings.clear();
            } else if (tag == "ending") {
                endings.append(id);
            } else if (tag == "staff" && measure > 0) {
                staff = attribute(xml, "n").toInt();
                // The highest staff number met anywhere in the MEI; the second pass adds each bar
                // line once for every staff up to it.
                staves = qMax(staves, staff);
            } else if (staff > 0 && !id.isEmpty()) {
                where.insert(id, { measure, staff });
            } else if (measure > 0 && !id.isEmpty()) {
                // A mark that spans staves can name several, as in "1 2"; the first one counts.
                // Without the attribute the staff becomes 0, which tells the second pass to ask
                // for the staff of the start element instead.
                const QString onStaff = attribute(xml, "staff").split(' ').value(0);
                where.insert(id, { measure, onStaff.toInt() });
                // The reference has a leading "#" that the ids in the map lack: "#n12" is stored
                // as "n12".
                startOf.insert(id, attribute(xml, "startid").mid(1));
            }
        }
    }
    MarkCounts counts;
    // The second pass needs the complete maps: the SVG's groups carry the MEI's ids, but their
    // measure and staff are known only from the first pass.
    QFile f(svgPath);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&f);
    int measure = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("g")) {
            continue;
        }
        QString kind = attribute(xml, "class").split(' ').value(0);
        const QString id = attribute(xml, "id");
        if (kind == "beamSpan") {
            kind = "beam";   // a beam across staves
        }
        if (kind == "measure") {
            measure = measureNo.value(id);
        } else if (kind == "barLine") {
            for (int s = 1; s <= staves; ++s) {
                ++counts[{ kind, measure, s }];
            }
        } else if (kind == "beam" || kind == "slur" || kind == "tie" || kind == "hairpin" || kind == "ending") {
            // Staff 0 means that the event named no staff, and only then is the staff of its start
            // element used; the measure stays the event's own. An id that the maps lack is counted
            // under measure 0, staff 0 rather than dropped, so it shows up as a difference.
            QPair<int, int> at = where.value(id);
            if (at.second == 0) {
                at.second = where.value(startOf.value(id)).second;
            }
            ++counts[{ kind, at.first, at.second }];
        }
    }
    return counts;
}

// The same from our pages: each mark at the staff it is drawn at, its own
// when it lies near it, else the nearest; bar lines at every staff they
// cross, one for each place in the measure.
MarkCounts ownCounts(Score* score, const QList<ExportedPage>& pages)
{
    MarkCounts counts;
    std::set<const Element*> seen;
    std::map<std::tuple<int, int>, QList<double>> barLines;   // measure, staff: x
    for (const ExportedPage& ep : pages) {
        for (const Drawn& d : ep.drawn) {
            const Element* e = d.element;
            // The index in the page's list of systems is also the index into ep.staves. The
            // const_cast is there only because the list holds non-const pointers and indexOf()
            // wants the same type; the system isn't changed. The result is -1 when the element's
            // system isn't on this page.
            const int s = ep.page->systems().indexOf(const_cast<System*>(systemOf(e)));
            if (d.marks.isEmpty() || s < 0 || ep.staves.value(s).isEmpty()) {
                continue;
            }
            const QList<StaffBand>& bands = ep.staves[s];
            if (e->type() == ElementType::BAR_LINE) {
                const Segment* seg = static_cast<const Segment*>(e->parent());
                if (seg->segmentType() == SegmentType::BeginBarLine) {
                    continue;
                }
                // Our measures count from 0 and the peer's from 1, so 1 is added here and for the
                // other kinds below.
                const int m = seg->measure()->no() + 1;
                for (int j = 0; j < bands.size(); ++j) {
                    const StaffBand& b = bands[j];
                    // The lookup creates an empty list even when no bar line turns out to cross
                    // this staff, which is why empty lists are passed over at the end.
                    QList<double>& xs = barLines[{ m, j + 1 }];
                    // A bar line counts for a staff when it covers the staff's height to within a
                    // quarter space: with lines from y 100 to 140 and a space of 10 it must start
                    // at 102.5 or higher and reach 137.5 or lower. One line through two staves
                    // counts for both, while lines less than about half a space apart in x count
                    // as one place.
                    if (d.box.top() <= b.top + 0.25 * b.sp() && d.box.bottom() >= b.bottom - 0.25 * b.sp()
                        && !hasNear(xs, d.box.center().x(), 0.5 * b.sp())) {
                        xs.append(d.box.center().x());
                    }
                }
                continue;
            }
            QString kind;
            const Spanner* sp = e->isSpannerSegment() ? static_cast<const SpannerSegment*>(e)->spanner() : nullptr;
            int m = 0;
            switch (e->type()) {
            case ElementType::BEAM:
                kind = "beam";
                // A beam has no spanner to ask for its start, so the measure of its first element
                // decides, also for one that runs over a bar line.
                m = static_cast<const Beam*>(e)->elements().front()->measure()->no() + 1;
                break;
            case ElementType::SLUR_SEGMENT:
                kind = "slur";
                break;
            case ElementType::TIE_SEGMENT:
                kind = "tie";
                break;
            case ElementType::HAIRPIN_SEGMENT:
                kind = "hairpin";
                break;
            case ElementType::VOLTA_SEGMENT:
                kind = "ending";
                break;
            default:
                continue;
            }
            if (sp) {
                // A spanner broken over systems has a segment on each. The set outlives the page
                // loop, so the spanner is counted once, with the staff of the first segment that
                // gets here, even when the rest is on a later page.
                if (!seen.insert(sp).second) {
                    continue;
                }
                m = score->tick2measure(sp->tick())->no() + 1;
            }
            int staff = e->staffIdx();
            // A type added to the switch above needs its own entry in nearStaff too, as the limit
            // is read here for the marks that the switch lets through.
            const auto limit = nearStaff.find(e->type());
            if (staff >= bands.size() || bands[staff].distance(d.box) > limit->second) {
                staff = 0;
                for (int j = 1; j < bands.size(); ++j) {
                    // The strict comparison keeps the upper of two staves that are equally far
                    // away.
                    if (bands[j].distance(d.box) < bands[staff].distance(d.box)) {
                        staff = j;
                    }
                }
            }
            ++counts[{ kind, m, staff + 1 }];
        }
    }
    for (const auto& b : barLines) {
        if (!b.second.isEmpty()) {
            // The number of distinct x positions: lines at x 100 and x 400 in one measure make 2.
            counts[{ "barLine", std::get<0>(b.first), std::get<1>(b.first) }] = b.second.size();
        }
    }
    return counts;
}

// Each fixture goes through MusicXML to the peer and straight to our own pages, and both results
// are reduced to the same kind of map. Failed preparation ends the test at once, while differing
// counts are only recorded, so that the remaining fixtures still run.
TEST_F(PageGeometry, PeerEngraverDrawsAsManyMarksPerMeasureAndStaff)
{
    const QString script = CvTest::dataPath("engraving/verovio.js");
    ASSERT_TRUE(QFile::exists(QString(CANTOVIA_NPM_DIR) + "/verovio/package.json"))
        << "verovio is missing from " << CANTOVIA_NPM_DIR << ": run scripts/deps.sh";
    for (const FixtureSpec& spec : fixtures) {
        MasterScore* score = load(spec.name);
        ASSERT_NE(score, nullptr);
        const QString xml = pages.filePath(QString("%1.musicxml").arg(spec.name));
        const QString svg = pages.filePath(QString("%1-peer.svg").arg(spec.name));
        const QString mei = pages.filePath(QString("%1-peer.mei").arg(spec.name));
        ASSERT_TRUE(saveXml(score, xml)) << spec.name;
        QProcess node;
        // The script gets the XML written just above as input, and the SVG and MEI paths that
        // peerCounts() reads afterwards; so the order is save, run, count.
        node.start("node", { script, CANTOVIA_NPM_DIR, xml, svg, mei });
        // Waits at most 60 seconds; a node that can't be started fails here as well.
        ASSERT_TRUE(node.waitForFinished(60000)) << spec.name;
        ASSERT_EQ(node.exitCode(), 0) << spec.name << " " << node.readAllStandardError().toStdString();
        const MarkCounts peer = peerCounts(svg, mei);
        const MarkCounts own = ownCounts(score, exportSvg(score, spec.name));
        // Two empty maps would compare as equal, so a drawing in which nothing was recognized has
        // to fail before the comparison.
        ASSERT_FALSE(peer.empty()) << spec.name;
        // The keys of both sides are joined, so that a mark found on one side only is compared
        // with 0. The set also sorts the differences by kind, measure and staff.
        std::set<std::tuple<QString, int, int>> keys;
        for (const auto& c : peer) {
            keys.insert(c.first);
        }
        for (const auto& c : own) {
            keys.insert(c.first);
        }
        QStringList differences;
        for (const auto& k : keys) {
            const int theirs = peer.count(k) ? peer.at(k) : 0;
            const int ours = own.count(k) ? own.at(k) : 0;
            if (theirs != ours) {
                differences << QString("%1 in measure %2, staff %3: peer %4, ours %5")
                                   .arg(std::get<0>(k))
                                   .arg(std::get<1>(k))
                                   .arg(std::get<2>(k))
                                   .arg(theirs)
                                   .arg(ours);
            }
        }
        EXPECT_TRUE(differences.isEmpty()) << spec.name << ": " << differences.size() << " differences, first ones:\n"
                                           << qPrintable(differences.mid(0, 12).join("\n"));
        window->closeScore(score);
    }
}

// The peer's beams (cross-staff ones are beam spans): each beam line's y extent with
// the bottom line of the staff above it and the top line of the staff below,
// from the staff lines drawn in the beam's measure.
struct PeerBeam {
    int measure = 0;
    double top = 0.0;
    double bottom = 0.0;
    // This and lowerTop stay 0 when no pair of staves is found around the beam. The test then
    // fails for it, as a drawn beam can't have its top below y 0 and its bottom above it at once.
    double upperBottom = 0.0;   // the upper staff's bottom line
    double lowerTop = 0.0;      // the lower staff's top line
};

// The MEI gives only the measure numbers here. Staff lines and beams are gathered from the SVG
// while a measure is open and matched when it closes, because a beam can come before the staff
// below it.
QList<PeerBeam> peerBeams(const QString& svgPath, const QString& meiPath)
{
    QHash<QString, int> measureNo;
    {
        QFile f(meiPath);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&f);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("measure")) {
                measureNo.insert(attribute(xml, "xml:id"), attribute(xml, "n").toInt());
            }
        }
    }
    // Anything but digits, dots and a minus sign separates the numbers, so "M10 20 L300 20" gives
    // 10, 20, 300, 20, with each y at an odd index.
    auto numbers = [](const QString& text) {
        QList<double> v;
        static const QRegularExpression re("-?[0-9.]+");
        for (auto it = re.globalMatch(text); it.hasNext();) {
            v.append(it.next().captured().toDouble());
        }
        return v;
    };
    QList<PeerBeam> beams;
    QFile f(svgPath);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&f);
    QStringList classes;                  // of the open groups
    int measure = 0;
    QList<QList<double>> staffLines;      // of the current measure, per staff
    QList<PeerBeam> pending;              // of the current measure
    auto finishMeasure = [&]() {
        for (PeerBeam b : pending) {
            // the staves around the beam
            for (int j = 0; j + 1 < staffLines.size(); ++j) {
                if (staffLines[j].isEmpty() || staffLines[j + 1].isEmpty()) {
                    continue;
                }
                // In the SVG y grows downwards, so a staff's bottom line has its largest y and its
                // top line its smallest.
                const double upperBottom = *std::max_element(staffLines[j].begin(), staffLines[j].end());
                const double lowerTop = *std::min_element(staffLines[j + 1].begin(), staffLines[j + 1].end());
                const double mid = (b.top + b.bottom) * 0.5;
                // The beam's middle must lie between the upper staff's top line and the lower
                // staff's bottom line. With lines at 100..140 and 200..240, a beam at 160..170 has
                // its middle at 165 and gets 140 and 200. Where two pairs match, as for a beam
                // inside a middle staff, the lower pair is kept.
                if (mid > *std::min_element(staffLines[j].begin(), staffLines[j].end())
                    && mid < *std::max_element(staffLines[j + 1].begin(), staffLines[j + 1].end())) {
                    b.upperBottom = upperBottom;
                    b.lowerTop = lowerTop;
                }
            }
            beams.append(b);
        }
        // Both lists start afresh, so that index 0 is the first staff of the next measure again.
        pending.clear();
        staffLines.clear();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            if (!classes.isEmpty() && classes.takeLast() == "measure") {
                finishMeasure();
            }
            continue;
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const QString cls = attribute(xml, "class").split(' ').value(0);
        if (xml.name() == QLatin1String("g")) {
            // Groups without a class are pushed as well, so that each closing tag takes off
            // exactly the entry of its own group.
            classes.append(cls);
            if (cls == "measure") {
                measure = measureNo.value(attribute(xml, "id"));
            } else if (cls == "staff") {
                staffLines.append(QList<double>());
            }
        } else if (xml.name() == QLatin1String("path") && !classes.isEmpty() && classes.last() == "staff") {
            const QList<double> v = numbers(attribute(xml, "d"));
            if (v.size() >= 4) {
                staffLines.last().append(v[1]);
            }
        } else if (xml.name() == QLatin1String("polygon") && (classes.contains("beam") || classes.contains("beamSpan"))) {
            const QList<double> v = numbers(attribute(xml, "points"));
            PeerBeam b;
            b.measure = measure;
            b.top = 1e9;
            b.bottom = -1e9;
            // Odd indexes are the y values: "10,50 90,60 90,65 10,55" gives a top of 50 and a
            // bottom of 65.
            for (int i = 1; i < v.size(); i += 2) {
                b.top = std::min(b.top, v[i]);
                b.bottom = std::max(b.bottom, v[i]);
            }
            pending.append(b);
        }
    }
    return beams;
}

TEST_F(PageGeometry, PeerEngraverPutsCrossStaffBeamsBetweenTheStaves)
{
    MasterScore* score = load("crossstaff");
    ASSERT_NE(score, nullptr);
    const QString xml = pages.filePath("crossstaff.musicxml");
    const QString svg = pages.filePath("crossstaff-peer.svg");
    const QString mei = pages.filePath("crossstaff-peer.mei");
    ASSERT_TRUE(saveXml(score, xml));
    QProcess node;
    node.start("node", { CvTest::dataPath("engraving/verovio.js"), CANTOVIA_NPM_DIR, xml, svg, mei });
    ASSERT_TRUE(node.waitForFinished(60000));
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();

    // the measures whose beams join the hands, in ours and in the peer's drawing
    std::set<int> crossMeasures;
    for (const ExportedPage& ep : exportSvg(score, "crossstaff")) {
        for (const Drawn& d : ep.drawn) {
            if (d.element->type() == ElementType::BEAM && !d.marks.isEmpty()) {
                const Beam* b = static_cast<const Beam*>(d.element);
                const auto [upper, lower] = beamStaves(b);
                if (upper != lower) {
                    crossMeasures.insert(b->elements().front()->measure()->no() + 1);
                }
            }
        }
    }
    // Pins the measures expected from the fixture: the loop below looks only at measures in this
    // set, so one lost from it would otherwise go unchecked without notice.
    EXPECT_EQ(crossMeasures, (std::set<int> { 1, 2, 5, 6 }));
    int checked = 0;
    for (const PeerBeam& b : peerBeams(svg, mei)) {
        if (!crossMeasures.count(b.measure)) {
            continue;
        }
        ++checked;
        EXPECT_TRUE(b.upperBottom < b.top && b.bottom < b.lowerTop)
            << "the peer's beam in measure " << b.measure << " at y " << b.top << ".." << b.bottom
            << ", staves at " << b.upperBottom << " and " << b.lowerTop;
    }
    // Guards against a loop that checked nothing. The number is a total of beam lines, not one for
    // each measure.
    EXPECT_GE(checked, 4);
    window->closeScore(score);
}

}  // namespace tst_pagegeometry
