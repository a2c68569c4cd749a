#ifndef CV_LINENUMBERAREA_H
#define CV_LINENUMBERAREA_H

#include <QSize>
#include <QWidget>

#include "qmledit.h"

namespace Cv {

// The margin of a QmlEdit that shows the line numbers.
class LineNumberArea : public QWidget
{
    Q_OBJECT

public:
    explicit LineNumberArea(QmlEdit* editor) : QWidget(editor), editor(editor) {}
    QSize sizeHint() const override { return QSize(editor->lineNumberAreaWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* event) override { editor->lineNumberAreaPaintEvent(event); }

private:
    QmlEdit* editor;
};

}  // namespace Cv

#endif
