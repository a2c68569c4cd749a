#ifndef RIR_DENOMINATORSPINBOX_H
#define RIR_DENOMINATORSPINBOX_H

#include <QSpinBox>

namespace Rir {

// A spin box for time-signature denominators: powers of two from 1 to 256.
class DenominatorSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit DenominatorSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    void stepBy(int steps) override;
};

}  // namespace Rir

#endif
