#ifndef CV_TIMEDIALOG_H
#define CV_TIMEDIALOG_H

#include <QWidget>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;

namespace Cv {

class NoteGroups;
class Palette;
class PaletteScrollArea;
class TimeSig;

// Composes time signatures and keeps them in the user's own palette of
// time signatures, the palette file "timesigs" in the data folder.
class TimeDialog : public QWidget
{
    Q_OBJECT

public:
    explicit TimeDialog(QWidget* parent = nullptr);
    // Writes the palette file.
    void save();
    void showTimePalette(bool val);
    bool timePaletteShown() const { return _showPalette; }
    bool dirty() const { return _dirty; }
    Palette* palette() const { return _palette; }
    // The denominator of the combo box index, 4 outside 0 to 6.
    int denominator() const;
    static int denominator2Idx(int denominator);

    QSpinBox* zNominal = nullptr;
    QComboBox* nNominal = nullptr;
    QLineEdit* zText = nullptr;
    QLineEdit* nText = nullptr;
    NoteGroups* groups = nullptr;
    QPushButton* addButton = nullptr;

signals:
    void timeSigAdded(const TimeSig*);

public slots:
    void addClicked();
    void zChanged(int);
    void nChanged(int);
    void paletteChanged(int idx);
    void textChanged();
    void setDirty() { _dirty = true; }

private:
    void setupUi();
    void resetGroups();

    QSplitter* _splitter = nullptr;
    QFrame* _frame = nullptr;
    QGroupBox* _groupBox = nullptr;
    PaletteScrollArea* _scrollArea = nullptr;
    Palette* _palette = nullptr;
    bool _dirty = false;
    // a file there that was not read (factory settings, or unreadable) is never overwritten
    bool _fileUnread = false;
    bool _showPalette = true;
};

}  // namespace Cv

#endif
