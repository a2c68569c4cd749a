#ifndef CV_EXCERPT_H
#define CV_EXCERPT_H

#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QString>

namespace Cv {

class Element;
class MasterScore;
class Part;
class Score;
class Staff;
class Fraction;
class XmlReader;
enum class ElementType : int;

// The definition of one part score: the parts of the master it shows, the
// map from master tracks to its own tracks, its title. It owns its part score.
class Excerpt : public QObject
{
public:
    explicit Excerpt(MasterScore* s = nullptr) : _oscore(s) {}
    // A copy of other; with copyPartScore, owning a clone of other's part score.
    Excerpt(const Excerpt& other, bool copyPartScore);
    Excerpt(const Excerpt&) = delete;
    Excerpt& operator=(const Excerpt&) = delete;
    ~Excerpt() override;

    MasterScore* oscore() const { return _oscore; }
    Score* partScore() const { return _partScore; }
    void setPartScore(Score* s);

    QList<Part*>& parts() { return _parts; }
    const QList<Part*>& parts() const { return _parts; }
    void setParts(const QList<Part*>& p) { _parts = p; }
    // The staves of the parts shown.
    int nstaves() const;

    // master track -> part-score track
    QMultiMap<int, int>& tracks() { return _tracks; }
    const QMultiMap<int, int>& tracks() const { return _tracks; }
    void setTracks(const QMultiMap<int, int>& t) { _tracks = t; }

    const QString& title() const { return _title; }
    void setTitle(const QString& s) { _title = s; }

    bool operator==(const Excerpt& other) const;
    bool operator!=(const Excerpt& other) const { return !(*this == other); }

    // The children of an old "Excerpt" element: title, name and part indices.
    void read(XmlReader& e);

    // partName with blanks collapsed, numbered when excerpts of that name
    // exist; a lone unnumbered namesake becomes number 1.
    static QString createName(const QString& partName, QList<Excerpt*>& excerptList);
    // The name a part score of part takes: the part's name, else its
    // instrument's, else "Part N" by its place in the score.
    static QString partScoreName(const Part* part);
    // One excerpt definition per shown part of score, without part scores.
    static QList<Excerpt*> createAllExcerpt(MasterScore* score);

    // Builds the part score of ex from the master's parts it names.
    static void createExcerpt(Excerpt* ex);
    // Fills the empty part score with linked copies of the master's measures
    // and of the staves in sourceStaves, as the track map sends them.
    static void cloneStaves(Score* master, Score* part, const QList<int>& sourceStaves,
                            const QMultiMap<int, int>& trackList);
    // Places an annotation's linked clone by style, on track (0 for -1) of score.
    static void processLinkedClone(Element* clone, Score* score, int track);

    // Lines that belong to the system, kept once on the top staff.
    static bool isSystemLine(const Element* e);
    // Annotation kinds that stay on their own staff when linked staves are filled.
    static bool staysOnOwnStaff(ElementType t);
    // Fills the empty staff dstStaff, linked to srcStaff of the same score.
    static void cloneStaff(Staff* srcStaff, Staff* dstStaff);
    // Copies the music of srcStaff from stick up to etick into its linked
    // staff dstStaff.
    static void cloneStaff2(Staff* srcStaff, Staff* dstStaff, const Fraction& stick, const Fraction& etick);

private:
    MasterScore* _oscore;
    Score* _partScore = nullptr;
    QString _title;
    QList<Part*> _parts;
    QMultiMap<int, int> _tracks;
};

}  // namespace Cv

#endif
