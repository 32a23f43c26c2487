#pragma once

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "foundation/texts.h"

namespace kvist {

// Gives a widget the object name that the program's code and its tests find it by.
template <typename T> T* navngiv(T* w, const char* navn) {
    w->setObjectName(QString::fromLatin1(navn));
    return w;
}

// A named push button. Without autoDefault it never becomes the dialog's default button when it
// gets the focus, so Enter keeps going to the default one.
inline QPushButton* knap(const QString& tekst, const char* navn, QWidget* parent, bool autoDefault = false) {
    auto* b = navngiv(new QPushButton(tekst, parent), navn);
    b->setAutoDefault(autoDefault);
    return b;
}

// The buttons under a list the user picks from, named "btnNy", "btnOK" and "btnAnnuller": ny on the
// left, OK and Annuller on the right. OK is the default and starts disabled, for the dialog to enable
// once something is chosen.
struct TValgknapper {
    QPushButton* ny;
    QPushButton* ok;
    QPushButton* annuller;
    QHBoxLayout* raekke;
};
TValgknapper valgknapper(QWidget* dialog, const QString& nyTekst);

// A dialog's OK button ("OK" unless okTekst) and "Annuller" at the right of a row of their own: OK
// is the default button, "Annuller" leaves Enter to it.
inline QHBoxLayout* okAnnullerRaekke(QWidget* dialog, QPushButton*& ok, QPushButton*& annuller,
                                     const QString& okTekst = txt::OKGenvej()) {
    auto* raekke = new QHBoxLayout;
    raekke->addStretch();
    ok = knap(okTekst, "btnOK", dialog, true);
    ok->setDefault(true);
    annuller = knap(txt::Annuller(), "btnAnnuller", dialog);
    raekke->addWidget(ok);
    raekke->addWidget(annuller);
    return raekke;
}

// A named action of the window w; its key works while that window has the focus.
inline QAction* vindueshandling(QWidget* w, const char* navn, const QString& tekst, const QKeySequence& tast = {}) {
    auto* a = navngiv(new QAction(tekst, w), navn);
    if (!tast.isEmpty()) {
        a->setShortcut(tast);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    w->addAction(a);
    return a;
}

// A form row of a field with its buttons beside it: the label's accelerator moves to the field.
inline QLabel* feltraekke(QFormLayout* form, const QString& etiket, QLayout* raekke, QWidget* felt) {
    auto* l = new QLabel(etiket);
    l->setBuddy(felt);
    form->addRow(l, raekke);
    return l;
}

} // namespace kvist
