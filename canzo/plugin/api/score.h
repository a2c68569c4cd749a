/*
 * Presents an engine score to QML through properties and invokable methods that hold no data of
 * their own: score() casts the pointer kept by ScoreElement, and the getters ask the engine anew.
 * Simple getters are answered inline, while those that make a wrapper or a list are defined in
 * source files. A script brackets its edits with startCmd() and endCmd(). Some values come from
 * the master score and are therefore shared by its part scores.
 */
#ifndef CV_PLUGINAPI_SCORE_H
#define CV_PLUGINAPI_SCORE_H

#include <QQmlListProperty>

#include "plugin/api/scoreelement.h"

#include "libcanzo/model/masterscore.h"

namespace Cv {
// An engine type, so it is declared in Cv; the same line inside PluginAPI would declare a
// different class.
class InstrumentTemplate;

namespace PluginAPI {

// These are wrapper classes. Within PluginAPI the plain names Measure and Segment hide the
// engine's, which have to be written Cv::Measure and Cv::Segment.
class CvStyle;
class Cursor;
class Excerpt;
class Measure;
class Part;
class Segment;
class Selection;
class Staff;

// A main score or a part score.
class Score : public ScoreElement
{
    Q_OBJECT
    Q_PROPERTY(QString composer READ composer)
    Q_PROPERTY(int duration READ duration)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Excerpt> excerpts READ excerpts)
    Q_PROPERTY(Cv::PluginAPI::Measure* firstMeasure READ firstMeasure)
    Q_PROPERTY(Cv::PluginAPI::Measure* firstMeasureMM READ firstMeasureMM)
    Q_PROPERTY(int harmonyCount READ harmonyCount)
    Q_PROPERTY(bool hasHarmonies READ hasHarmonies)
    Q_PROPERTY(bool hasLyrics READ hasLyrics)
    Q_PROPERTY(int keysig READ keysig)
    Q_PROPERTY(Cv::PluginAPI::Measure* lastMeasure READ lastMeasure)
    Q_PROPERTY(Cv::PluginAPI::Measure* lastMeasureMM READ lastMeasureMM)
    Q_PROPERTY(Cv::PluginAPI::Segment* lastSegment READ lastSegment)
    Q_PROPERTY(int lyricCount READ lyricCount)
    Q_PROPERTY(QString scoreName READ scoreName WRITE setScoreName)
    Q_PROPERTY(int nmeasures READ nmeasures)
    Q_PROPERTY(int npages READ npages)
    Q_PROPERTY(int nstaves READ nstaves)
    Q_PROPERTY(int ntracks READ ntracks)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Part> parts READ parts)
    Q_PROPERTY(QString lyricist READ lyricist)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString canzoVersion READ canzoVersion)
    Q_PROPERTY(QString canzoRevision READ canzoRevision)
    Q_PROPERTY(Cv::PluginAPI::Selection* selection READ selection)
    Q_PROPERTY(Cv::PluginAPI::CvStyle* style READ style)
    Q_PROPERTY(int pageNumberOffset READ pageNumberOffset WRITE setPageNumberOffset)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Staff> staves READ staves)
    Q_PROPERTY(QString path READ path)

public:
    Score(Cv::Score* s, Ownership own) : ScoreElement(s, own) {}

    // The cast holds because the constructor accepts nothing but a Cv::Score, and e is a const
    // pointer that cannot be changed afterwards.
    Cv::Score* score() const { return static_cast<Cv::Score*>(e); }

    QString composer() const { return score()->metaTag("composer"); }
    int duration() const { return score()->duration(); }
    QQmlListProperty<Excerpt> excerpts();
    Measure* firstMeasure() const;
    Measure* firstMeasureMM() const;
    int harmonyCount() const { return score()->harmonyCount(); }
    bool hasHarmonies() const { return score()->hasHarmonies(); }
    bool hasLyrics() const { return score()->hasLyrics(); }
    int keysig() const { return int(score()->keysig()); }
    Measure* lastMeasure() const;
    Measure* lastMeasureMM() const;
    Segment* lastSegment() const;
    int lyricCount() const { return score()->lyricCount(); }
    // Goes through the master score, so a part score answers with the main score's name and not
    // its own.
    QString scoreName() const { return score()->masterScore()->title(); }
    void setScoreName(const QString& name) { score()->masterScore()->setName(name); }
    int nmeasures() const { return score()->nmeasures(); }
    int npages() const { return score()->npages(); }
    int nstaves() const { return score()->nstaves(); }
    // Each staff counts for four tracks, so a score with 3 staves gives 12.
    int ntracks() const { return score()->nstaves() * 4; }
    QQmlListProperty<Part> parts();
    QString lyricist() const { return score()->metaTag("lyricist"); }
    // Read from the tags of this very score, unlike scoreName, which asks the master score.
    QString title() const { return score()->metaTag("workTitle"); }
    QString canzoVersion() const { return score()->programVersion(); }
    // Written in base 16 without a prefix: a revision number of 255 reads "ff".
    QString canzoRevision() const { return QString::number(score()->programRevision(), 16); }
    Selection* selection() const;
    CvStyle* style() const;
    int pageNumberOffset() const { return score()->pageNumberOffset(); }
    void setPageNumberOffset(int v);
    QQmlListProperty<Staff> staves();
    QString path() const { return score()->masterScore()->importedFilePath(); }

    // The template of an instrument id, or the default template with a warning.
    static InstrumentTemplate* instrTemplateFromName(const QString& name);

    Q_INVOKABLE QString metaTag(const QString& tag) const { return score()->metaTag(tag); }
    Q_INVOKABLE void setMetaTag(const QString& tag, const QString& val) { score()->setMetaTag(tag, val); }
    Q_INVOKABLE void appendPart(const QString& instrumentId);
    Q_INVOKABLE void appendPartByMusicXmlId(const QString& instrumentMusicXmlId);
    Q_INVOKABLE void appendMeasures(int n) { score()->appendMeasures(n); }
    Q_INVOKABLE void addText(const QString& type, const QString& text);
    Q_INVOKABLE Cv::PluginAPI::Cursor* newCursor();
    Q_INVOKABLE Cv::PluginAPI::Segment* firstSegment();
    Q_INVOKABLE QString extractLyrics() { return score()->extractLyrics(); }
    // Not a plain call to the engine: it first asks the plugin engine whether a score change is
    // being handled, and in that case starts no new command.
    Q_INVOKABLE void startCmd();
    Q_INVOKABLE void endCmd(bool rollback = false) { score()->endCmd(rollback); }
    Q_INVOKABLE void createPlayEvents() { score()->createPlayEvents(nullptr, nullptr); }

private:
    // Shared by both public append methods. t may be null, and id is then named in the warning.
    void appendPartFrom(InstrumentTemplate* t, const QString& id);
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
