/*
 * Describes an excerpt of a score by its title, its parts and a map from score tracks to excerpt
 * tracks, together with the part score built from it. createAllExcerpt() makes one excerpt per
 * shown part and names it through createName(), while read() fills an excerpt from a file. The
 * excerpt owns its part score but only points at the parts.
 */
#include "excerpt.h"

#include <QRegularExpression>

#include "masterscore.h"
#include "part.h"
#include "score.h"
#include "xmlreader.h"

namespace Cv {

// The copy shares the Part pointers with the other excerpt, but a part score is cloned, since each
// excerpt deletes its own.
Excerpt::Excerpt(const Excerpt& other, bool copyPartScore)
    : QObject(), _oscore(other._oscore), _title(other._title), _parts(other._parts), _tracks(other._tracks)
{
    if (copyPartScore && other._partScore) {
        setPartScore(other._partScore->clone());
    }
}

Excerpt::~Excerpt()
{
    delete _partScore;
}

// Takes ownership of s and sets its link back to this excerpt. A part score held before is not
// deleted here.
void Excerpt::setPartScore(Score* s)
{
    _partScore = s;
    if (s) {
        s->setExcerpt(this);
    }
}

int Excerpt::nstaves() const
{
    int n = 0;
    for (const Part* p : _parts) {
        n += p->nstaves();
    }
    return n;
}

bool Excerpt::operator==(const Excerpt& other) const
{
    // QMultiMap compares pair by pair in order: the values of one key in
    // another insertion order differ
    return _oscore == other._oscore && _title == other._title && _parts == other._parts
           && _tracks == other._tracks;
}

void Excerpt::read(XmlReader& e)
{
    const QList<Part*>& pl = _oscore->parts();
    QString name;
    while (e.readNextStartElement()) {
        const QStringRef tag = e.name();
        if (tag == "name") {
            name = e.readElementText();
        } else if (tag == "title") {
            _title = e.readElementText().trimmed();
        } else if (tag == "part") {
            const int partIdx = e.readInt();
            // Indexes refer to the parts of the main score, from 0; with three parts, an index of
            // 3 is ignored.
            if (partIdx >= 0 && partIdx < pl.size()) {
                _parts.append(pl.at(partIdx));
            }
        } else {
            e.unknown();
        }
    }
    // Decided after the loop, so a title wins over a name whatever their order in the file.
    if (_title.isEmpty()) {
        _title = name.trimmed();
    }
}

QString Excerpt::createName(const QString& partName, QList<Excerpt*>& excerptList)
{
    const QString name = partName.simplified();
    static const QRegularExpression numbered("^(.+)\\s\\d+$");
    int count = 0;
    for (Excerpt* e : excerptList) {
        if (e->title() == name) {
            // Renaming comes before the match, so the renamed entry is counted too. "Violin" stays
            // as it is at first; a second one turns it into "Violin 1" and becomes "Violin 2", a
            // third becomes "Violin 3".
            e->setTitle(name + " 1");
        }
        const QRegularExpressionMatch m = numbered.match(e->title());
        if (m.hasMatch() && m.captured(1) == name) {
            ++count;
        }
    }
    return count > 0 ? QString("%1 %2").arg(name).arg(count + 1) : name;
}

QList<Excerpt*> Excerpt::createAllExcerpt(MasterScore* score)
{
    QList<Excerpt*> all;
    for (Part* part : score->parts()) {
        if (!part->show()) {
            continue;
        }
        Excerpt* e = new Excerpt(score);
        e->parts().append(part);
        const int first = part->startTrack();
        for (int t = first; t < part->endTrack(); ++t) {
            // Excerpt tracks start at 0: a part on tracks 8 to 15 maps to 0 to 7.
            e->tracks().insert(t, t - first);
        }
        // Named before it is appended, so it is not compared with itself.
        e->setTitle(createName(part->partName(), all));
        all.append(e);
    }
    return all;
}

// Stand-in until linked staff cloning exists: ranges are written into
// unlinked staves only so far.
void Excerpt::cloneStaff2(Staff*, Staff*, const Fraction&, const Fraction&)
{
}

}  // namespace Cv
