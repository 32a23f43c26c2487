#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "lifecycle/properties_check.h"
#include "sets/set_properties.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace kvist {

class Kontoplan;
class Momskoder;
struct RegnskabsTilstand;
class TRegnskab;

// What the tabs of the properties dialog share: the set and its chart, and what one tab asks of another (the
// VAT codes as edited on "Moms", the collective accounts of "Faste konti", the period's start of
// "Generelt"). The dialog fills in the functions.
struct TfrmEFaelles {
    explicit TfrmEFaelles(TRegnskab& r);
    TRegnskab& regnskab; // the set whose properties are shown
    Kontoplan& kontoplan;
    bool ingenMoms() const;
    std::function<const Momskoder&()> moms;
    std::function<bool(const QString& nummer)> erSamlekonto;
    std::function<double()> periodeStart;
    // Picks one sales item in the item list, starting at the item number given; its "varer.dat"
    // line, or empty when cancelled. The main window installs it; without it no item is picked.
    std::function<QStringList(QWidget* parent, const QString& varenr)> vaelgVare;
    // Opens the account card of the account; the main window installs it. The card stands over
    // the dialog and takes input while the dialog is open.
    std::function<void(qint64 konto)> visKontokort;
};

// One tab of the properties dialog: its controls, filled from the open set's properties and put
// back into a copy of them on OK. The tab adds itself to the dialog's tab control.
class TfrmEFane : public QWidget {
    Q_OBJECT
public:
    TfrmEFane(const char* navn, QTabWidget* pagE, TfrmEFaelles& faelles);

    // Fills the controls from the properties shown and the program-wide state (FormShow).
    virtual void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) = 0;
    // Puts the controls' values into e.
    virtual void Gem(RegnskabsEgenskaber& e) const = 0;
    // After OK saved e: the controls show what the save settled.
    virtual void Gemt(const RegnskabsEgenskaber& e);
    // The control of the fault's field when it is on this tab (a grid with the cell made current),
    // else nullptr.
    virtual QWidget* FejlFelt(const EgenskabsFejl& f);
    // A fault that puts its field back to a value: the field gets it.
    virtual void Ret(const EgenskabsFejl& f);

    // The kinds of account list TilfoejKonto adds to.
    enum KontoArt { kaAlm = 0, kaDebitor = 1, kaKreditor = 2 };
    // Picks an account of the chart for the list: refused (with a message) when it is a VAT
    // account or, for the collective lists, already a collective account or one with a VAT code.
    // With hverKontoEnGang an account already in the list is not added again; its entry is
    // selected. True when it was added.
    bool TilfoejKonto(QTreeWidget* liste, int art, bool hverKontoEnGang = false);
    // A double click on an account of the list, with that one entry selected, opens its account
    // card.
    void KontokortVedDobbeltklik(QTreeWidget* liste);
    // The buttons of an ordered account list: tilfoej adds an account not yet in it (TilfoejKonto,
    // kaAlm; one already there is selected), slet removes the one selected, op and ned move it. A
    // change sets aendret; every click ends in opdater, which brings the tab's buttons up to date.
    void ForbindKontoliste(QTreeWidget* liste, bool& aendret, QPushButton* tilfoej, QPushButton* slet,
                           QPushButton* op, QPushButton* ned, std::function<void()> opdater);

protected:
    // The date keys of the date controls ("d" today, "g" yesterday) and an account list that gets
    // the focus selecting its first entry; the tab installs this filter on those controls.
    bool eventFilter(QObject* obj, QEvent* event) override;

    TfrmEFaelles& m_faelles;
};

// Control helpers of the tabs.
namespace efane {

template <typename W> W* ny(const char* navn, QWidget* parent) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(navn));
    return w;
}
QCheckBox* tjek(const QString& tekst, const char* navn, QWidget* parent);
QDateEdit* dato(const char* navn, QWidget* parent);
void saetDato(QDateEdit* d, double serial);
double datoAf(const QDateEdit* d);
// An account list with the columns "Kontonavn" and "Kontonr.".
QTreeWidget* kontoListe(const char* navn, QWidget* parent);
void fyldKontoListe(QTreeWidget* l, const std::vector<KontoPost>& poster);
std::vector<KontoPost> kontoListeFra(const QTreeWidget* l);
bool iListe(const QTreeWidget* l, const QString& nummer);
QString celle(const QTableWidget* t, int r, int k);
void saetCelle(QTableWidget* t, int r, int k, const QString& tekst);
// The remove, up and down buttons of a list follow its selection.
void opdaterKnapper(QTreeWidget* l, QWidget* fjern, QWidget* op, QWidget* ned);
// Moves the selected entry of the list one place up (-1) or down (1); true when it moved.
bool flyt(QTreeWidget* liste, int retning);

} // namespace efane

} // namespace kvist
