#ifndef CV_CHORDSTYLEEDITOR_H
#define CV_CHORDSTYLEEDITOR_H

#include <QDialog>

#include "text/chordlist.h"
#include "chordstyleeditorform.h"

class QTreeWidgetItem;

namespace Cv {

class Score;

// Edits a copy of a score's chord list: its descriptions on a canvas, the
// characters of its fonts in palettes, whole lists from and to chord
// description files. OK gives the score the edited list as one undo step.
class ChordStyleEditor : public QDialog, public ChordStyleEditorForm
{
    Q_OBJECT

public:
    explicit ChordStyleEditor(QWidget* parent = nullptr);
    ~ChordStyleEditor() override;

    void setScore(Score* s);
    Score* score() const { return _score; }
    void setChordList(const ChordList* cl);
    ChordList* chordList() const { return _chordList; }
    // "chords.xml" and the file on top; false, the list kept, when either
    // cannot be read.
    bool loadChordDescriptionFile(const QString& path);
    void save();
    void restore();

public slots:
    void fileButtonClicked();
    void saveButtonClicked();
    void harmonyChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void accept() override;

private:
    Score* _score = nullptr;
    ChordList* _chordList = nullptr;
};

}  // namespace Cv

// list items point to their descriptions
Q_DECLARE_METATYPE(Cv::ChordDescription*)

#endif
