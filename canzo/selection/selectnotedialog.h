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

    // Writes the ticked criteria into the pattern.
    void setPattern(NotePattern* p) const;
    const SelectOptions* options() const { return _options; }
    // The same-string choice and its string, for instruments with strings.
    QCheckBox* sameStringBox() const { return _sameString; }
    QLabel* stringLabel() const { return _string; }

protected:
    void hideEvent(QHideEvent* e) override;

private:
    const Note* _n;
    QCheckBox* _sameNotehead;
    QCheckBox* _samePitch;
    QCheckBox* _sameString;
    QLabel* _string;
    QCheckBox* _sameType;
    QCheckBox* _sameDurationType;
    QCheckBox* _sameDurationTicks;
    QCheckBox* _sameName;
    QCheckBox* _sameStaff;
    QCheckBox* _sameVoice;
    QCheckBox* _sameSystem;
    QCheckBox* _sameBeat;
    QCheckBox* _sameMeasure;
    SelectOptions* _options;
};

}  // namespace Cv

#endif
