/*
 * Sends each text change to the attached view's filter and Up and Down to its selection; without a
 * view, nothing is filtered or moved.
 */
#include "searchbox.h"

#include <QKeyEvent>

#include "filterableview.h"

namespace Cv {

SearchBox::SearchBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &SearchBox::search);
}

void SearchBox::search(const QString& text)
{
    if (_view) {
        _view->filter(text);
    }
}

void SearchBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        if (_view) {
            if (e->key() == Qt::Key_Up) {
                _view->selectPrevious();
            } else {
                _view->selectNext();
            }
        }
        // Keeps both keys from the line edit and its parents.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace Cv
