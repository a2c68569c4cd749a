#ifndef CV_PALETTEPROPERTIESDIALOG_H
#define CV_PALETTEPROPERTIESDIALOG_H

#include <functional>

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace Cv {

class PalettePanel;

// Edits a palette in place: every change reaches the palette at once;
// Cancel puts back the values found at opening.
class PalettePropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    PalettePropertiesDialog(PalettePanel* palette, QWidget* parent = nullptr);
    PalettePanel* palette() const { return _palette; }
    // True while every property still has its value from the opening.
    bool areInitialPropertiesChanged() const;

    QLineEdit* name = nullptr;
    QSpinBox* cellWidth = nullptr;
    QSpinBox* cellHeight = nullptr;
    QDoubleSpinBox* elementOffset = nullptr;
    QDoubleSpinBox* mag = nullptr;
    QCheckBox* showGrid = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

signals:
    void changed();

public slots:
    void reject() override;

private slots:
    void gridCheckBoxChanged(int state);
    void nameChanged(const QString& text);
    void heightChanged(int h);
    void widthChanged(int w);
    void offsetChanged(double x);
    void scaleChanged(double x);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void setupUi();
    void fillControlsWithData();
    void setInitialProperties();
    void applyInitialPropertiesToThePalette();

    PalettePanel* _palette;
    bool _gridCheckBoxChanged = false;
    bool _nameChanged = false;
    bool _heightChanged = false;
    bool _widthChanged = false;
    bool _scaleChanged = false;
    bool _offsetChanged = false;
    int _initialDrawGrid = Qt::Unchecked;
    QString _initialName;
    QString _initialTranslatedName;
    int _initialWidth = 0;
    int _initialHeight = 0;
    double _initialOffset = 0.0;
    double _initialScale = 1.0;
};

// Closes a properties dialog: with changes it asks Save/Discard/Cancel
// (text names what changed); discarding puts the initial values back.
void rejectPropertiesDialog(QDialog* dialog, bool unchanged, const QString& text,
                            const std::function<void()>& restoreInitial);

}  // namespace Cv

#endif
