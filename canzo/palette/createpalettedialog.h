#ifndef CV_CREATEPALETTEDIALOG_H
#define CV_CREATEPALETTEDIALOG_H

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Cv {

// Asks for the name of a new custom palette.
class CreatePaletteDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreatePaletteDialog(QWidget* parent = nullptr);
    QString paletteName() const;

private:
    QLineEdit* _name;
    QPushButton* _create;
};

}  // namespace Cv

#endif
