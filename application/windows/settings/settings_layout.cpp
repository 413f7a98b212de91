#include "application/windows/settings/settings_layout.h"

#include <algorithm>

namespace karvolin::pellumo::settings::layout {

QLabel* Label(QWidget* parent, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLineEdit* TextBox(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(x, y, width, 20);
    return t;
}

QSpinBox* Number(QWidget* parent, const char* name, int x, int y, int width, int minimum, int maximum)
{
    auto* n = new QSpinBox(parent);
    n->setObjectName(QString::fromLatin1(name));
    n->setGeometry(x, y, width, 20);
    n->setRange(minimum, maximum);
    return n;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, std::max(width, c->sizeHint().width()), height);
    return c;
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(QString::fromLatin1(name));
    o->setGeometry(x, y, std::max(width, o->sizeHint().width()), std::max(height, o->sizeHint().height()));
    return o;
}

QGroupBox* Group(QWidget* parent, const char* name, const QRect& place)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(place);
    return g;
}

QGroupBox* EdgeGroup(QWidget* parent, const char* name, QWidget* edge, const QRect& place)
{
    const int top = std::max(place.y(), edge->y() + edge->height() / 2);
    QGroupBox* g = Group(parent, name, QRect(place.x(), top, place.width(), place.height() - (top - place.y())));
    // The label covers the frame line behind its text, in the colour of
    // the surface it lies on (a button's own background is the button face).
    edge->setBackgroundRole(QPalette::Window);
    edge->setAutoFillBackground(true);
    edge->resize(std::min(edge->width(), edge->sizeHint().width() + 4), edge->height());
    edge->raise();
    return g;
}

int EdgeShift(QGroupBox* group, int placeY) { return group->y() - placeY; }

void ShowNumber(QSpinBox* box, int value, int minimum, int maximum)
{
    box->setRange(std::min(minimum, value), std::max(maximum, value));
    box->setValue(value);
}

void WhiteBackground(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void KeepSelectionVisible(QAbstractItemView* view)
{
    QPalette pal = view->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    view->setPalette(pal);
}

}  // namespace karvolin::pellumo::settings::layout
