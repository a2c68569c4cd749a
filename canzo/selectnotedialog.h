#ifndef CV_SELECTNOTEDIALOG_H
#define CV_SELECTNOTEDIALOG_H

#include <QDialog>

class QCheckBox;
class QLabel;

namespace Cv {

class Note;
class SelectOptions;
struct NotePattern;

// Asks which notes like the given one to select.
class SelectNoteDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectNoteDialog(const Note* n, QWidget* parent = nullptr);

    // The notes of the chosen kind.
    void setPattern(NotePattern* p) const;
    const SelectOptions* options() const { return _options; }
    // The same-string choice and its string, for instruments with strings.
    QCheckBox* sameStringBox() const { return _sameString; }
    QLabel* stringLabel() const { return _string; }

private:
    const Note* _n;
    QCheckBox* _samePitch;
    QCheckBox* _sameString;
    QLabel* _string;
    QCheckBox* _sameStaff;
    SelectOptions* _options;
};

}  // namespace Cv

#endif
