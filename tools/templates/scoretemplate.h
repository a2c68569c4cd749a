#ifndef CV_SCORETEMPLATE_H
#define CV_SCORETEMPLATE_H

#include <QList>
#include <QString>
#include <QStringList>

namespace Cv {

class MasterScore;

// One shipped score template: where it lies and what it holds. Its score is
// built with the engine from the loaded instrument list.
class ScoreTemplate
{
public:
    // One part: an instrument template, the template staves it takes (all
    // when empty) and whether a linked tablature staff follows.
    struct PartSpec {
        QString instrumentId;
        QList<int> staves;
        bool linkedTablature = false;
    };

    QString folder;          // "NN-Category"
    QString name;            // "NN-Name", the file name without suffix
    QString title;
    QList<PartSpec> parts;
    QString orderId;         // empty: the custom order
    bool partScores = false;
    double staffSpace = 0.0;  // mm; 0 keeps the style's

    // Every shipped template, folder by folder.
    static const QList<ScoreTemplate>& all();

    // "NN-Category/NN-Name.cvcx".
    QString path() const;
    // The template's score; null when an instrument or the order is not
    // known, or the parts do not stand in the order.
    MasterScore* build() const;
};

}  // namespace Cv

#endif
