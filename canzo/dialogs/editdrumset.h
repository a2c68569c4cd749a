#ifndef CV_EDITDRUMSET_H
#define CV_EDITDRUMSET_H

#include <QDialog>
#include <QTreeWidgetItem>

#include "instruments/drumset.h"
#include "editdrumsetbaseform.h"

class QAbstractButton;

namespace Cv {

// A row of the pitch list: sorted by its pitch under "No.", by text otherwise.
class EditDrumsetTreeWidgetItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

// Edits a working copy of a drum set; the caller applies drumset() after an
// accepted exec. The selected pitch's values live in the controls until
// they are stored: on leaving the row, on any value change, Apply and OK.
class EditDrumset : public QDialog, public EditDrumsetBaseForm
{
    Q_OBJECT

public:
    explicit EditDrumset(const Drumset* ds, QWidget* parent = nullptr);
    const Drumset* drumset() const { return &_drumset; }

private slots:
    void bboxClicked(QAbstractButton* button);
    void itemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void nameChanged(const QString& text);
    void shortcutChanged();
    void valueChanged();
    void load();
    void save();
    void customGboxToggled(bool checked);
    void customQuarterChanged(int index);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void apply() { valueChanged(); }
    void updatePitchesList();
    void refreshPitchesList();
    void setEnabledPitchControls(bool on);
    // Selects in the four choosers the heads of the drum (custom) or of its group.
    void fillNoteheadsComboboxes(bool custom, int pitch);
    void setCustomNoteheadsGUIEnabled(bool on);
    // The four chosen heads become the drum's custom heads.
    void fillCustomNoteheadsDataFromComboboxes(int pitch);
    // The current drum as a chord in the example cell.
    void updateExample();
    // Stores the controls into the drum of pitch.
    void storeControls(int pitch);
    // Reads the drums of a drum set file into ds; false with a message
    // shown (or the user's refusal) when nothing usable was read.
    bool readDrumsetFile(const QString& path, Drumset& ds);

    Drumset _drumset;
};

}  // namespace Cv

#endif
