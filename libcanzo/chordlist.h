#ifndef CV_CHORDLIST_H
#define CV_CHORDLIST_H

#include <QMap>
#include <QString>
#include <QStringList>

namespace Cv {

class XmlReader;
class XmlWriter;

// One chord description of a chord list, found by its id.
struct ChordDescription {
    int id = 0;
    QStringList names;
    QString xmlKind;
    QStringList xmlDegrees;
    QString voicing;
    QString renderList;
};

// The chord descriptions of a style, by id. The elements of a chord description
// file are kept as read and written back unchanged; of the descriptions only
// their ids, names and MusicXML form are taken apart.
class ChordList : public QMap<int, ChordDescription>
{
public:
    bool loaded() const { return _loaded; }
    void unload();
    void configureAutoAdjust(double emag = 1.0, double eadjust = 0.0, double mmag = 1.0, double madjust = 0.0);
    bool autoAdjust() const { return _autoAdjust; }

    bool read(const QString& name);
    void read(XmlReader& e);
    void write(XmlWriter& xml) const;

    double nmag = 1.0;
    double nadjust = 0.0;
    double emag = 1.0;
    double eadjust = 0.0;
    double mmag = 1.0;
    double madjust = 0.0;

private:
    void readChord(const QString& element);

    QStringList _elements;      // the children of the chord list, as XML text
    bool _autoAdjust = false;
    bool _loaded = false;
};

}  // namespace Cv

#endif
