/*
 * Gives plugins a score object that forwards its properties and invokable methods to the wrapped
 * Cv::Score, reached through score(). The calls differ in their target: the score name is read
 * from and written to the master score, while title, composer and tags are asked of the wrapped
 * score itself.
 */
#ifndef CV_PLUGINAPI_SCORE_H
#define CV_PLUGINAPI_SCORE_H

#include <QQmlListProperty>

#include "plugin/scoreelement.h"

#include "libcanzo/masterscore.h"

namespace Cv {
namespace PluginAPI {

class Excerpt;
class Measure;

// A main score or a part score.
class Score : public ScoreElement
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString composer READ composer)
    Q_PROPERTY(QString scoreName READ scoreName WRITE setScoreName)
    Q_PROPERTY(int nmeasures READ nmeasures)
    Q_PROPERTY(Cv::PluginAPI::Measure* firstMeasure READ firstMeasure)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Excerpt> excerpts READ excerpts)

public:
    Score(Cv::Score* s, Ownership own) : ScoreElement(s, own) {}

    // The cast is unchecked; it holds because the constructor accepts nothing but a Cv::Score
    // pointer.
    Cv::Score* score() const { return static_cast<Cv::Score*>(e); }

    QString title() const { return score()->metaTag("workTitle"); }
    QString composer() const { return score()->metaTag("composer"); }
    // On a part score this still reads the master score's title, and setScoreName() likewise names
    // the master.
    QString scoreName() const { return score()->masterScore()->title(); }
    void setScoreName(const QString& name) { score()->masterScore()->setName(name); }
    int nmeasures() const { return score()->nmeasures(); }
    Measure* firstMeasure() const;
    QQmlListProperty<Excerpt> excerpts();

    Q_INVOKABLE QString metaTag(const QString& tag) const { return score()->metaTag(tag); }
    Q_INVOKABLE void setMetaTag(const QString& tag, const QString& val) { score()->setMetaTag(tag, val); }
    Q_INVOKABLE void appendMeasures(int n) { score()->appendMeasures(n); }
    Q_INVOKABLE void startCmd();
    Q_INVOKABLE void endCmd(bool rollback = false) { score()->endCmd(rollback); }
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
