/*
 * Edits a new item, a copy, an existing item or several chosen items at once. RedigerVare drives
 * it: it asks about linked years, builds a TfrmVare, fills it from a record line with Indlaes, and
 * after OK stores what Aendring collected. Indlaes and Aendring must agree on the record's field
 * positions. The base currency's price lives both in plain fields and as a row of the price list,
 * which saetBasisraekke brings into line. The rows of the bill grid are filled by
 * PlacerStyklistevare and summed by opdaterMargin.
 */
#include "cards_items/forms/frm_vare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "cards_items/cards_texts.h"
#include "cards_items/forms/frm_pris.h"
#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "foundation/user_names.h"
#include "ledger/forms/frm_konti.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/sets_texts.h"

namespace kvist {

// Passes the account picker's number and name on to the caller and limits the choice with
// ktDriftStatus. The VAT code it gives lands in a local and is dropped; the dialog looks the code
// up from the account number when it needs it.
bool VaelgVarekonto(QWidget* parent, const Kontoplan& kontoplan, bool ingenMoms, QString& konto, QString& navn) {
    QString moms;
    return VaelgKonto(parent, kontoplan, ingenMoms, konto, navn, moms, ktDriftStatus);
}

namespace {

const QString kFejl = QStringLiteral("Fejl");
// The help topics of the account labels and of the stock status.
constexpr int kKontoHjaelpeEmne = 753;
constexpr int kLagerstatusHjaelpeEmne = 777;
const QString kNytAarInfo = QStringLiteral(
    "Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette regnskab, som endnu ikke er "
    "afsluttet.\r\n\r\nNår du skaber en ny vare overføres denne automatisk også til det nye regnskab. Ændringer i "
    "”Egenskaber” på allerede oprettede varer overføres derimod ikke. Eventuelle ændringer skal derfor også "
    "foretages i det nye regnskab.");

// A date kept as a day number ("46306,5") as the program writes dates; other text as it stands.
QString datoTekst(const QString& tekst) {
    double v = 0;
    // Text that is not a number, and numbers below 1, come back unchanged.
    if (tekst.trimmed().isEmpty() || !TryStrToFloat(NormalizeDecimalText(tekst), v) || v < 1) return tekst;
    return DateToStr(v);
}

QString celle(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* i = g->item(r, c);
    // A cell that was never filled has no item at all, so it is read as empty text here instead of
    // through a null pointer.
    return i ? i->text() : QString();
}

// Sets a cell's text; an item already there is kept (it may be the one whose change is being handled).
void saetCelle(QTableWidget* g, int r, int c, const QString& tekst, bool laast = false) {
    QTableWidgetItem* i = g->item(r, c);
    if (!i) {
        i = new QTableWidgetItem;
        g->setItem(r, c, i);
    }
    i->setText(tekst);
    // Locking takes away the editable flag. The default of false does not unlock a cell again; it
    // leaves the flags as they are.
    if (laast) {
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        i->setBackground(g->palette().window());
    }
    // Columns 4 and 5 hold the sales and purchase prices.
    if (c >= 4) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// Empty stays empty while unreadable text becomes zero. The difference matters when several items
// are edited: Aendring takes an empty price as no change, but would write a zero to every chosen
// item.
QString TfrmVare::vareSomBeloeb(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return QString();
    try {
        return FormatAmount4(ParseAmount4(tekst));
    } catch (const KvistError&) {
        return FormatAmount4(qint64(0));
    }
}

// Enter without Ctrl, Shift or Alt. The keypad's Enter carries KeypadModifier by itself, so that
// one is masked out before the test.
bool TfrmVare::erEnter(const QKeyEvent& k) {
    return (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) && !(k.modifiers() & ~Qt::KeypadModifier);
}

// Writes 1, 2, 3... into column 0 of all rows, replacing the items there. Call it after rows are
// added or inserted, or the numbers no longer match the rows. The cells cannot be selected or
// edited.
void TfrmVare::nummerer(QTableWidget* g) {
    for (int r = 0; r < g->rowCount(); ++r) {
        auto* c = new QTableWidgetItem(QString::number(r + 1));
        c->setFlags(Qt::ItemIsEnabled);
        g->setItem(r, 0, c);
    }
}
TfrmVare::TfrmVare(TVareMiljoe& miljoe, Art art, int antalValgte, QWidget* parent)
    : QDialog(parent), m(miljoe), m_art(art) {
    setObjectName(QStringLiteral("frmVare"));
    // The widgets must exist before the rest of the constructor sets them up for the kind of edit.
    byg();
    if (art == Art::Ny || art == Art::Kopi) {
        setWindowTitle(QStringLiteral("Ny vare"));
        if (art == Art::Ny && m.ValgtGruppe) {
            const int i = cmbGruppe->findText(m.ValgtGruppe());
            // A group that the box does not list leaves its choice as it is.
            if (!m.ValgtGruppe().isEmpty() && i >= 0) cmbGruppe->setCurrentIndex(i);
        }
    }
    if (art == Art::Bulk) {
        setWindowTitle(QStringLiteral("Egenskaber for %1 vare(r)").arg(antalValgte));
        txtNr->hide();
        txtNavn->hide();
        // A label belonging to a hidden field is found by its buddy, so number and name disappear
        // together with their captions.
        for (QWidget* w : findChildren<QLabel*>())
            if (static_cast<QLabel*>(w)->buddy() == txtNr || static_cast<QLabel*>(w)->buddy() == txtNavn) w->hide();
        for (QCheckBox* c : {chkKoeb, chkSalg, chkLagerstyring, chkWebshopItem, chkNoRabat}) {
            // The half-checked state means "leave each item as it is": Aendring writes a flag only
            // when its box is fully checked or unchecked.
            c->setTristate(true);
            c->setCheckState(Qt::PartiallyChecked);
        }
        // No choice at all, so Aendring leaves the purchase currency out unless the user picks
        // one.
        cmbKoebsValuta->setCurrentIndex(-1);
        btnOK->setEnabled(true);
        grpSalgValuta->setEnabled(false);
        btnValuta->setEnabled(false);
        pagVare->widget(1)->setEnabled(false);
        for (QWidget* w : pagVare->widget(1)->findChildren<QWidget*>())
            w->hide();
    }
    // Showing: stock control only with the program's setting; the price list with several prices.
    chkLagerstyring->setEnabled(m.Lagerstyring && m.Lagerstyring());
    const bool flere = m.FlerePriser && m.FlerePriser();
    // The two sales groups take turns in the dialog: either the price list per currency or the
    // single price is shown. valutaKnap can switch to the list later.
    grpSalgValuta->setVisible(flere);
    grpSalgPro->setVisible(!flere);
    chkWebshopItem->setVisible(m.Tilstand && m.Tilstand().Webshop);
    pagVare->setCurrentIndex(0);
    if (art != Art::Bulk) txtNr->setFocus();
    // Help on a click: the accounts' labels, and the stock status box with its labels.
    for (QLabel* l : {lblKontoNrS, lblKontonavnS, lblKontonrK, lblKontonavnK})
        l->installEventFilter(this);
    // The box is found by its object name, the same name eventFilter compares with; a new name has
    // to be changed in both places.
    auto* status = findChild<QGroupBox*>(QStringLiteral("grpStatus"));
    status->installEventFilter(this);
    for (QLabel* l : status->findChildren<QLabel*>())
        l->installEventFilter(this);
}

QString TfrmVare::basis() const {
    return m.Basisvaluta ? m.Basisvaluta() : QStringLiteral("DKK");
}

// Handles help clicks and the grids' keys before the widgets see them. Returning true ends the
// event there; everything else, and FocusIn as well, goes on to QDialog.
bool TfrmVare::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && m.Hjaelp) {
        if (o == lblKontoNrS || o == lblKontonavnS || o == lblKontonrK || o == lblKontonavnK) {
            m.Hjaelp(kKontoHjaelpeEmne);
            return true;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w->objectName() == QLatin1String("grpStatus") ||
                  (qobject_cast<QLabel*>(w) && w->parentWidget() &&
                   w->parentWidget()->objectName() == QLatin1String("grpStatus")))) {
            m.Hjaelp(kLagerstatusHjaelpeEmne);
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && o == isgStykliste && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9) {
        vaelgStyklistevarer();
        return true;
    }
    // Plain Enter is stopped here; passed on, it could reach the dialog and press its default
    // button while the user is still filling in rows.
    if (e->type() == QEvent::KeyPress && (o == isgStykliste || o == isgTekst) && erEnter(*static_cast<QKeyEvent*>(e))) {
        enterIGitter(static_cast<QTableWidget*>(o));
        return true;
    }
    // Entering a grid puts the cursor in its first column that takes text.
    if (e->type() == QEvent::FocusIn && (o == isgStykliste || o == isgTekst)) {
        auto* g = static_cast<QTableWidget*>(o);
        // Column 0 holds the row numbers, and -1 means no current cell yet; in both cases the
        // cursor moves to column 1, in the current row or in row 0.
        if (g->currentColumn() < 1) g->setCurrentCell(std::max(0, g->currentRow()), 1);
    }
    return QDialog::eventFilter(o, e);
}

// Moves the cursor as a form would. In a bill of three rows, Enter in the last row's item number
// goes to its quantity in column 2; Enter there sets the row count to 4, numbers the rows and
// lands in column 1 of the new one.
void TfrmVare::enterIGitter(QTableWidget* g) {
    const int r = std::max(0, g->currentRow());
    const int c = g->currentColumn();
    // In the bill the item number moves on to its quantity; elsewhere Enter goes to the next row,
    // made at the end when there is none.
    if (g == isgStykliste && c <= 1) {
        g->setCurrentCell(r, c + 1);
        return;
    }
    if (r + 1 >= g->rowCount()) g->setRowCount(r + 2);
    nummerer(g);
    g->setCurrentCell(r + 1, 1);
}

// Finds the price list's row for the base currency by its caption in column 0; -1 when there is
// none, which callers must test.
int TfrmVare::basisraekke() const {
    for (int i = 0; i < lwSalgspriser->topLevelItemCount(); ++i)
        if (lwSalgspriser->topLevelItem(i)->text(0) == basis()) return i;
    return -1;
}

// Copies the plain sales fields into the list's base row, with the VAT code looked up from the
// account. It does nothing when the list has no base row, so valutaKnap adds one first.
void TfrmVare::saetBasisraekke() {
    const int i = basisraekke();
    if (i < 0) return;
    QTreeWidgetItem* r = lwSalgspriser->topLevelItem(i);
    r->setText(1, vareSomBeloeb(txtPrisS->text()));
    r->setText(2, txtNavn->text());
    r->setText(3, lblKontoNrS->text());
    r->setText(4, m.KontoMomskode && TryParseInteger(lblKontoNrS->text()) ? m.KontoMomskode(lblKontoNrS->text())
                                                                         : QString());
    r->setText(5, cmbEnhed->currentText());
}

void TfrmVare::Indlaes(const QString& linje) {
    // Stays true until the fields and the bill are in place. PlacerStyklistevare sets the flag
    // too, but puts back the value it found, so its calls in the loop below do not end the loading
    // early.
    m_indlaeser = true;
    m_linje = linje;
    // The fields are read by fixed position, the highest being 31, and at() demands that the
    // position exists, so the list must hold at least 32 texts.
    const QStringList f = Varepostfelter(linje);
    txtNr->setText(f.at(0));
    txtNavn->setText(f.at(1));
    cmbEnhed->setEditText(f.at(2));
    lblEnhed->setText(f.at(2).isEmpty() ? QStringLiteral("(ingen enhed)") : f.at(2));
    txtPrisS->setText(f.at(3));
    lblKontoNrS->setText(f.at(4));
    if (m.KontoNavn && TryParseInteger(f.at(4))) lblKontonavnS->setText(m.KontoNavn(f.at(4)));
    chkNoRabat->setChecked(f.at(5).startsWith(u'1'));
    txtPrisK->setText(f.at(6));
    lblKontonrK->setText(f.at(7));
    if (m.KontoNavn && TryParseInteger(f.at(7))) lblKontonavnK->setText(m.KontoNavn(f.at(7)));
    cmbGruppe->setEditText(f.at(8));
    txtPlacering->setText(f.at(9));
    txtKreditorNr->setText(f.at(10));
    txtLeveringstid->setText(f.at(11));
    txtMinimumsbeholdning->setText(f.at(12));
    const int v = cmbKoebsValuta->findText(f.at(13));
    // A purchase currency that is empty or not in the box falls back to the base currency, and to
    // the first entry if that is not there either.
    cmbKoebsValuta->setCurrentIndex(v >= 0 ? v : std::max(0, int(cmbKoebsValuta->findText(basis()))));
    lwSalgspriser->clear();
    // The base currency's row is built from the record's plain price fields, and only when there
    // is a price or an account. Field 14 holds the rows of the other currencies, which follow it.
    if (!f.at(3).isEmpty() || !f.at(4).isEmpty())
        new QTreeWidgetItem(lwSalgspriser, {basis(), f.at(3), f.at(1), f.at(4),
                                            m.KontoMomskode && TryParseInteger(f.at(4)) ? m.KontoMomskode(f.at(4))
                                                                                        : QString(),
                                            f.at(2)});
    for (const QStringList& raekke : Valutapriser(f.at(14)))
        new QTreeWidgetItem(lwSalgspriser, raekke);
    // The stock and sales figures are shown only when an existing item is changed; a copy starts
    // without them.
    if (m_art == Art::Aendr) {
        setWindowTitle(txt::Udfyld(txt::EgenskaberFor(), {f.at(1)}));
        double s = 0;
        if (!f.at(15).isEmpty()) {
            if (!TryStrToFloat(f.at(15), s)) s = 0;
            // One signed number feeds two labels: 5 shows as stock 5 and back order 0, while -3
            // shows as stock 0 and back order 3.
            lblBeholdning->setText(s >= 0 ? FloatToStr(s) : QStringLiteral("0"));
            lblRestordre->setText(s >= 0 ? QStringLiteral("0") : FloatToStr(-s));
        }
        lblReserveret->setText(f.at(16));
        double res = 0;
        // Available stock is worked out only when stock control is on both in the program and for
        // the item, whose third flag character is then "1". Stock 10 with 4 reserved gives 6;
        // stock 3 with 5 reserved would be negative and is shown as 0.
        if (m.Lagerstyring && m.Lagerstyring() && f.at(31).mid(2, 1) == QLatin1String("1") && !f.at(16).isEmpty() &&
            TryStrToFloat(f.at(16), res))
            lblDisponible->setText(s - res >= 0 ? FloatToStr(s - res) : QStringLiteral("0"));
        lblBestilt->setText(f.at(17));
        lblSidsteKoeb->setText(datoTekst(f.at(18)));
        lblSidsteSalg->setText(datoTekst(f.at(19)));
        lblSolgteEnheder->setText(f.at(20));
        lblSolgteKroner->setText(f.at(21));
    }
    memNoter->setPlainText(f.at(22).isEmpty() ? QString() : LeesKommatekst(f.at(22)).join(u'\n'));
    const QStringList tekst = f.at(23).isEmpty() ? QStringList() : LeesKommatekst(f.at(23));
    // An item without text still gets one row, so there is somewhere to type. The bill does the
    // same below.
    isgTekst->setRowCount(std::max(1, int(tekst.size())));
    for (int i = 0; i < tekst.size(); ++i)
        isgTekst->setItem(i, 1, new QTableWidgetItem(tekst.at(i)));
    nummerer(isgTekst);
    // The box has choices 0 to 4; a missing, unreadable or other value is treated as 0, which also
    // turns the margin line off.
    cmbStyklisteBrug->setCurrentIndex(TryParseInteger(f.at(24)).value_or(0) >= 0 &&
                                              TryParseInteger(f.at(24)).value_or(0) <= 4
                                          ? int(TryParseInteger(f.at(24)).value_or(0))
                                          : 0);
    txtStregkode->setText(f.at(26));
    chkWebshopItem->setChecked(f.at(27) == QLatin1String("1"));
    txtWeight->setText(f.at(29));
    txtVolume->setText(f.at(30));
    // One character per flag: purchase, sale and stock control in that order. A shorter text
    // leaves the remaining boxes unchecked, since mid() past the end gives empty text.
    const QString flag = f.at(31);
    chkKoeb->setChecked(flag.mid(0, 1) == QLatin1String("1"));
    chkSalg->setChecked(flag.mid(1, 1) == QLatin1String("1"));
    chkLagerstyring->setChecked(flag.mid(2, 1) == QLatin1String("1"));
    // The bill: number and quantity of each row, the rest looked up.
    const QStringList stykliste = f.at(25).isEmpty() ? QStringList() : LeesKommatekst(f.at(25));
    isgStykliste->setRowCount(std::max(1, int(stykliste.size())));
    QStringList mangler;
    for (int i = 0; i < stykliste.size(); ++i) {
        // The bill is comma text within comma text: each entry of the outer list is itself
        // "number,quantity", so it is split a second time.
        const QStringList r = LeesKommatekst(stykliste.at(i));
        saetCelle(isgStykliste, i, 1, r.value(0));
        saetCelle(isgStykliste, i, 2, r.value(1));
        // Without an item list nothing can be found, and each number of the bill ends up among the
        // missing ones.
        const int indeks = m.Varer ? FindVare(m.Varer->VareListe, r.value(0)) : -1;
        if (indeks >= 0)
            PlacerStyklistevare(i, m.Varer->VareListe.at(indeks));
        else
            mangler << r.value(0);
    }
    nummerer(isgStykliste);
    m_indlaeser = false;
    // The missing numbers are reported after the loop, when the bill is complete and loading is
    // over. Their rows keep number and quantity.
    for (const QString& nr : mangler)
        m.svarer().Besked(QStringLiteral("%1 kan ikke finde varenr. %2, som indgår i styklisten på den valgte vare "
                                         "\"%3 %4\".")
                              .arg(QStringLiteral("Kvistborg"), nr, txtNr->text(), txtNavn->text()),
                          QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
    if (!m.FlerePriser || !m.FlerePriser()) {
        grpSalgValuta->setVisible(false);
        grpSalgPro->setVisible(true);
    }
    opslagLeverandoer();
    // Comes after the bill and both prices, as it reads all of them. A bill without rows has not
    // triggered it yet.
    opdaterMargin();
    // The number as loaded; accept compares with it to see whether the user has changed the
    // number.
    m_origVarenr = txtNr->text();
}

// Fills a row of the bill from an item's record line and returns whether the item was allowed. An
// item may not contain itself, directly or through other bills. A refused item has its number cell
// cleared, and since Aendring skips rows without a number, the row is not saved.
bool TfrmVare::PlacerStyklistevare(int raekke, const QString& linje) {
    const QStringList f = Varepostfelter(linje);
    // The old value is put back on the way out, in the refusal as well, so the method works both
    // while loading and while the user edits.
    const bool foer = m_indlaeser;
    m_indlaeser = true;
    const auto tom = [&] {
        saetCelle(isgStykliste, raekke, 1, QString());
        m_indlaeser = foer;
        return false;
    };
    if (f.at(0) == txtNr->text()) {
        m.svarer().Besked(
            QStringLiteral("Du kan ikke indsætte varen \"%1 %2\" på sin egen stykliste.").arg(f.at(0), f.at(1)), kFejl,
            MB_OK | MB_ICONERROR);
        return tom();
    }
    // The whole item list is needed to follow the bills through their levels; without it only the
    // direct self-reference above is caught.
    if (m.Varer && StyklisteErCirkulaer(m.Varer->VareListe, txtNr->text(), f.at(0))) {
        m.svarer().Besked(QStringLiteral("Varen %1 skaber en stykliste med ugyldig cirkulær reference. Alternativt "
                                         "skaber den en stykliste med flere end 5 niveauer.")
                              .arg(f.at(0)),
                          kFejl, MB_OK | MB_ICONERROR);
        return tom();
    }
    saetCelle(isgStykliste, raekke, 1, f.at(0));
    // A quantity already typed or loaded is kept; only an empty one becomes 1.
    if (celle(isgStykliste, raekke, 2).isEmpty()) saetCelle(isgStykliste, raekke, 2, QStringLiteral("1"));
    saetCelle(isgStykliste, raekke, 3, f.at(1), true);
    saetCelle(isgStykliste, raekke, 4, f.at(3), true);
    QString koebspris = f.at(6);
    // opdaterMargin adds the rows' purchase prices together as base currency, so a price in
    // another currency is converted first. An empty currency field is taken as the base currency.
    if (!f.at(13).isEmpty() && f.at(13) != basis() && m.Omregn && !f.at(6).isEmpty()) {
        try {
            koebspris = m.Omregn(f.at(6), f.at(13), basis());
        } catch (const AbortError&) {
            // Without a rate the price stands as written.
        }
    }
    saetCelle(isgStykliste, raekke, 5, koebspris, true);
    m_indlaeser = foer;
    opdaterMargin();
    return true;
}

// Fills the rest of a row from the number in it. An unknown number leaves the row as it stands,
// without a message.
void TfrmVare::styklisteOpslag(int raekke) {
    const QString nr = celle(isgStykliste, raekke, 1).trimmed();
    if (nr.isEmpty() || !m.Varer) return;
    const int i = FindVare(m.Varer->VareListe, nr);
    if (i >= 0) PlacerStyklistevare(raekke, m.Varer->VareListe.at(i));
}

// Shows cost, sales price and contribution for the bill, in hundredths while summing. Choice 0
// hides the line. With 1 or 2 the sales price is the item's own, with 3 it is the sum of the rows,
// and with 4 the item's own sales and purchase prices are added to the sums.
void TfrmVare::opdaterMargin() {
    const int brug = cmbStyklisteBrug->currentIndex();
    lblDaekBidrag->setVisible(brug > 0 && m_art != Art::Bulk);
    if (brug <= 0) return;
    const auto oere = [](const QString& t) { return TryParseAmount(t).value_or(0); };
    qint64 salg = 0, kost = 0;
    for (int r = 0; r < isgStykliste->rowCount(); ++r) {
        double q = 1;
        // A quantity that cannot be read counts as 1, the same as PlacerStyklistevare puts in an
        // empty cell.
        if (!TryStrToFloat(NormalizeDecimalText(celle(isgStykliste, r, 2)), q)) q = 1;
        // Each row is rounded by itself before it is added: 1,5 of an item at 33,33 is 4999,5
        // hundredths and goes in as 5000, half going to the even number.
        salg += RoundHalfEven(static_cast<long double>(q) * oere(celle(isgStykliste, r, 4)));
        kost += RoundHalfEven(static_cast<long double>(q) * oere(celle(isgStykliste, r, 5)));
    }
    if (brug == 1 || brug == 2) salg = oere(txtPrisS->text());
    if (brug == 4) {
        salg += oere(txtPrisS->text());
        kost += oere(txtPrisK->text());
    }
    lblDaekBidrag->setText(QStringLiteral("%1: %2   %3: %4   %5: %6   %7: %8%9")
                               .arg(QStringLiteral("Købspris"), FormatAmount(kost), QStringLiteral("Salgspris"),
                                    FormatAmount(salg), QStringLiteral("Dækningsbidrag"), FormatAmount(salg - kost),
                                    QStringLiteral("Dækningsgrad"), DaekningsgradTekst(salg, kost), QStringLiteral("%")));
}

// Used for both the sales and the purchase account. The picker works on copies, so a cancelled
// choice leaves the labels alone; only the sales account is part of the price list's base row.
void TfrmVare::vaelgKonto(QLabel* nr, QLabel* navn) {
    if (!m.VaelgKonto) return;
    QString konto = nr->text(), kontonavn;
    if (!m.VaelgKonto(this, konto, kontonavn)) return;
    nr->setText(konto);
    navn->setText(kontonavn);
    if (nr == lblKontoNrS) saetBasisraekke();
}

void TfrmVare::fratraekMoms(QLineEdit* pris, QLabel* konto) {
    if (konto->text().isEmpty()) {
        m.svarer().Besked(QStringLiteral("Du skal angive en konto, før moms kan fratrækkes, da %1 skal vide hvilken "
                                         "momssats, der skal anvendes.")
                              .arg(QStringLiteral("Kvistborg")),
                          QStringLiteral("Momssats"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Nothing is changed without a numeric account and both lookups, so the price keeps the text
    // it had.
    if (!TryParseInteger(konto->text()) || !m.KontoMomskode || !m.Momssats) return;
    qint64 p = 0;
    try {
        p = ParseAmount4(pris->text());
    } catch (const KvistError&) {
        p = 0;
    }
    qint64 sats = 0;
    try {
        sats = m.Momssats(m.KontoMomskode(konto->text()));
    } catch (const KvistError&) {
        sats = 0;
    }
    // Takes VAT out of a price that includes it. With p = 500000 and sats = 250000 the VAT is
    // 500000 * 250000 / 1250000 = 100000, and 400000 is left. A rate of 0 leaves the amount as it
    // is.
    const qint64 netto = p - RoundHalfEven(static_cast<long double>(p) * sats / (sats + 1000000));
    pris->setText(FormatAmount4(netto));
    if (pris == txtPrisS) saetBasisraekke();
}

void TfrmVare::valutaKnap() {
    // The first few times the offer to keep prices in several currencies for every item.
    TRegIni& reg = RegIni();
    const qint64 klik = reg.readInteger(QStringLiteral("Varer"), QStringLiteral("AntalValutaKlik"), 0);
    // klik is the count before this click, so the question comes at the second, fourth, tenth and
    // twentieth click. The box is not shown at other counts, because the test stops at the first
    // half.
    if ((klik == 1 || klik == 3 || klik == 9 || klik == 19) &&
        m.svarer().Besked(QStringLiteral("Ønsker du at kunne oprette priser i flere valutaer på alle varer?\r"
                                         "Muligheden kan slås til/fra under Indstillinger i menuen Funktioner."),
                          btnValuta->text(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        reg.writeBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("FlerePriser"), true);
    reg.writeInteger(QStringLiteral("Varer"), QStringLiteral("AntalValutaKlik"), klik + 1);
    // The empty base row must be made before saetBasisraekke, which fills an existing row and does
    // not create one. With neither price nor account there is nothing to show, and no row is made.
    if (basisraekke() < 0 && (!txtPrisS->text().isEmpty() || !lblKontoNrS->text().isEmpty()))
        new QTreeWidgetItem(lwSalgspriser, {basis(), QString(), QString(), QString(), QString(), QString()});
    saetBasisraekke();
    grpSalgValuta->show();
    grpSalgPro->hide();
}

// The base row can be edited but not deleted, as it mirrors the item's plain price fields. The
// list's two actions follow the buttons by position: the first is delete, the second properties.
void TfrmVare::prisValgAendret() {
    const auto valgte = lwSalgspriser->selectedItems();
    btnSlet->setEnabled(valgte.size() == 1 && valgte.front()->text(0) != basis());
    btnEgenskaber->setEnabled(valgte.size() == 1);
    const QList<QAction*> pop = lwSalgspriser->actions();
    if (pop.size() == 2) {
        pop.at(0)->setEnabled(btnSlet->isEnabled());
        pop.at(1)->setEnabled(btnEgenskaber->isEnabled());
    }
}

void TfrmVare::nyPris() {
    // The -1 marks a new row, so TfrmPris compares its currency with all captions collected below
    // and refuses one already in use.
    TPrisKilde kilde{basis(), vareSomBeloeb(txtPrisS->text()), txtNavn->text(), cmbEnhed->currentText(), {}, -1};
    for (int i = 0; i < lwSalgspriser->topLevelItemCount(); ++i)
        kilde.Valutaer << lwSalgspriser->topLevelItem(i)->text(0);
    TfrmPris dlg(m, kilde, false, this);
    const QStringList valutaer = m.Valutaer ? m.Valutaer() : QStringList{basis()};
    // Suggests EUR when it is offered, otherwise the first currency. This must come before
    // BeregnPris, which converts to the currency chosen in the dialog.
    dlg.SaetValuta(valutaer.contains(QStringLiteral("EUR")) ? QStringLiteral("EUR") : valutaer.value(0));
    dlg.BeregnPris();
    if (dlg.exec() != QDialog::Accepted) return;
    const QStringList r = dlg.Raekke();
    new QTreeWidgetItem(lwSalgspriser, r);
    // A row in the base currency is also the item's ordinary sales price, so the plain fields take
    // its price and account; Aendring saves from those fields and skips the row.
    if (r.at(0) == basis()) {
        txtPrisS->setText(r.at(1));
        lblKontoNrS->setText(r.at(3));
    }
}

void TfrmVare::redigerPris() {
    const auto valgte = lwSalgspriser->selectedItems();
    if (valgte.size() != 1) return;
    QTreeWidgetItem* raekke = valgte.front();
    TPrisKilde kilde{basis(), vareSomBeloeb(txtPrisS->text()), txtNavn->text(), cmbEnhed->currentText(), {},
                     lwSalgspriser->indexOfTopLevelItem(raekke)};
    for (int i = 0; i < lwSalgspriser->topLevelItemCount(); ++i)
        kilde.Valutaer << lwSalgspriser->topLevelItem(i)->text(0);
    TfrmPris dlg(m, kilde, true, this);
    QStringList felter;
    // All six columns go in and come back in the order shared with TfrmPris, so the column count
    // here must follow any change to Raekke.
    for (int c = 0; c < 6; ++c)
        felter << raekke->text(c);
    dlg.Indlaes(felter);
    if (dlg.exec() != QDialog::Accepted) return;
    const QStringList r = dlg.Raekke();
    for (int c = 0; c < 6; ++c)
        raekke->setText(c, r.value(c));
    if (r.at(0) == basis()) {
        txtPrisS->setText(r.at(1));
        lblKontoNrS->setText(r.at(3));
    }
}

void TfrmVare::sletPris() {
    const auto valgte = lwSalgspriser->selectedItems();
    // The base row is refused here as well, whatever state the button is in.
    if (valgte.size() != 1 || valgte.front()->text(0) == basis()) return;
    if (m.svarer().Besked(QStringLiteral("Ønsker du at slette prisen i valutaen %1?").arg(valgte.front()->text(0)),
                          QStringLiteral("Slet pris"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        delete valgte.front();
}

// Refreshes the supplier's text from the number in the field. An empty, non-numeric or unknown
// number clears the text and tooltip but stays in the field, trimmed.
void TfrmVare::opslagLeverandoer() {
    const QString nr = txtKreditorNr->text().trimmed();
    txtKreditorNr->setText(nr);
    const QString kort = m.Leverandoer && TryParseInteger(nr) ? m.Leverandoer(nr) : QString();
    if (kort.isEmpty()) {
        txbLeverandoer->clear();
        txbLeverandoer->setToolTip(QString());
        return;
    }
    visLeverandoer(kort);
}

void TfrmVare::visLeverandoer(const QString& kortlinje) {
    txtKreditorNr->setText(HentFelt(kortlinje, 0));
    const QString tekst = LeverandoerTekst(kortlinje);
    txbLeverandoer->setText(tekst);
    txbLeverandoer->setToolTip(tekst);
}

void TfrmVare::vaelgLeverandoer() {
    if (!m.VaelgLeverandoer) return;
    const std::optional<QString> kort = m.VaelgLeverandoer(this, txtKreditorNr->text().trimmed());
    // No value means that no supplier was chosen, and the fields keep what they had.
    if (kort) visLeverandoer(*kort);
}

void TfrmVare::vaelgStyklistevarer() {
    if (!m.Varer || !m.VaelgVarer) return;
    TVarevalg valg;
    valg.Varetype = 1;
    valg.KunVisning = true;
    const QStringList valgte = m.VaelgVarer(this, valg);
    if (valgte.isEmpty()) return;
    // Room below the current row for the rest, so no row of the bill is written over.
    const int fra = std::max(0, isgStykliste->currentRow());
    // The first chosen item takes the current row, so one row fewer than the number of items is
    // inserted. With the cursor in row 2 and three items chosen, two rows are inserted at 3 and
    // the items land in rows 2, 3 and 4.
    for (int i = 1; i < valgte.size(); ++i)
        isgStykliste->insertRow(fra + 1);
    nummerer(isgStykliste);
    for (int i = 0; i < valgte.size(); ++i)
        PlacerStyklistevare(fra + i, valgte.at(i));
    isgStykliste->setCurrentCell(fra, 1);
    opdaterMargin();
}

QString TfrmVare::Varenr() const {
    return BeskytCitattegn(txtNr->text());
}

// Collects the input by record position, the counterpart of Indlaes. A field is left unset when
// several items are edited and the user gave nothing for it; for a single item an empty text is
// set too, so a field can be emptied. The stock and sales figures in 15 to 21 are not set here at
// all.
TVareAendring TfrmVare::Aendring() const {
    const bool bulk = m_art == Art::Bulk;
    TVareAendring a;
    const auto tekst = [&](int felt, const QString& v) {
        if (!bulk || !v.isEmpty()) a.felter[size_t(felt)] = v;
    };
    if (!bulk) {
        a.felter[0] = Varenr();
        a.felter[1] = txtNavn->text();
    }
    tekst(2, cmbEnhed->currentText());
    tekst(3, vareSomBeloeb(txtPrisS->text()));
    tekst(4, lblKontoNrS->text());
    const auto flag = [&](QCheckBox* c, std::optional<bool>& maal) {
        if (c->checkState() != Qt::PartiallyChecked) maal = c->isChecked();
    };
    std::optional<bool> rabat;
    flag(chkNoRabat, rabat);
    if (rabat) a.felter[5] = *rabat ? QStringLiteral("1") : QStringLiteral("0");
    tekst(6, vareSomBeloeb(txtPrisK->text()));
    tekst(7, lblKontonrK->text());
    tekst(8, cmbGruppe->currentText());
    tekst(9, txtPlacering->text());
    tekst(10, txtKreditorNr->text());
    tekst(11, txtLeveringstid->text());
    tekst(12, txtMinimumsbeholdning->text());
    if (cmbKoebsValuta->currentIndex() >= 0) a.felter[13] = cmbKoebsValuta->currentText();
    if (!bulk) {
        QList<QStringList> priser;
        for (int i = 0; i < lwSalgspriser->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = lwSalgspriser->topLevelItem(i);
            // The base price is already in fields 3 and 4; written here too, it would appear twice
            // the next time Indlaes builds the list.
            if (r->text(0) == basis()) continue;
            QStringList felter;
            for (int c = 0; c < 6; ++c)
                felter << r->text(c);
            priser << felter;
        }
        a.felter[14] = SkrivValutapriser(priser);
    }
    const QString noter = memNoter->toPlainText();
    if (!bulk || !noter.isEmpty()) a.felter[22] = noter.isEmpty() ? QString() : SkrivKommatekst(noter.split(u'\n'));
    if (!bulk) {
        QStringList linjer;
        for (int r = 0; r < isgTekst->rowCount(); ++r) {
            QString l = celle(isgTekst, r, 1);
            // A line break inside a cell would split the line when the text is read back, so CR
            // becomes a comma and LF a space.
            l.replace(u'\r', u',').replace(u'\n', u' ');
            // Only an empty first row is left out, so an untouched grid saves as empty text. Later
            // empty rows are kept as blank lines: "", "A", "" is saved as "A", "".
            if (r == 0 && l.isEmpty()) continue;
            linjer << l;
        }
        a.felter[23] = linjer.isEmpty() ? QString() : SkrivKommatekst(linjer);
        a.felter[24] = QString::number(cmbStyklisteBrug->currentIndex());
        QStringList stykliste;
        for (int r = 0; r < isgStykliste->rowCount(); ++r) {
            QString nr = celle(isgStykliste, r, 1), antal = celle(isgStykliste, r, 2);
            // Drops spare rows at the end and rows whose item was refused.
            if (nr.isEmpty()) continue;
            nr.replace(u'\r', u',').replace(u'\n', u' ');
            antal.replace(u'\r', u',').replace(u'\n', u' ');
            stykliste << nr + u',' + antal;
        }
        a.felter[25] = stykliste.isEmpty() ? QString() : SkrivKommatekst(stykliste);
        a.felter[26] = txtStregkode->text();
    }
    if (chkWebshopItem->isVisible() || chkWebshopItem->checkState() != Qt::PartiallyChecked)
        flag(chkWebshopItem, a.webshop);
    tekst(29, txtWeight->text());
    tekst(30, txtVolume->text());
    flag(chkKoeb, a.koeb);
    flag(chkSalg, a.salg);
    // For several items a disabled box says nothing about the user's wish and is left out; for a
    // single item the loaded state is written back even when the box is disabled.
    if (chkLagerstyring->isEnabled() || !bulk) flag(chkLagerstyring, a.lager);
    return a;
}

// Runs the checks in turn; each return before QDialog::accept leaves the dialog open with its
// input. Questions about next year and the check of the number are skipped when several items are
// edited, since they have no common number.
void TfrmVare::accept() {
    BeskedSvarer& s = m.svarer();
    // Every text goes into "varer.dat"; a group typed is the tree's group whatever its letter case,
    // or a new one by the names table.
    if (!FelterKanGemmes(this, s)) return;
    if (const std::optional<QString> gruppe =
            GruppeIFelt(Navneart::Varegruppe, cmbGruppe->currentText(), m.Varegrupper ? m.Varegrupper() : QStringList(),
                        txt::Fejl(), s)) {
        // Takes over the tree's spelling, so RedigerVare, which compares the group's exact text
        // later, does not create it a second time.
        if (*gruppe != cmbGruppe->currentText()) cmbGruppe->setEditText(*gruppe);
    } else {
        cmbGruppe->setFocus();
        return;
    }
    const TProgramTilstand t = m.Tilstand ? m.Tilstand() : TProgramTilstand{};
    const bool redigerer = m_art == Art::Aendr || m_art == Art::Bulk;
    if (m_art != Art::Bulk) {
        // The number is put back in its final form first, so the checks below see the same text
        // that is shown in the field.
        txtNr->setText(Varenr());
        if (redigerer && t.NytAarTilknyttet &&
            s.Besked(QStringLiteral("Bemræk! Ændringer i ”Egenskaber” på allerede oprettede varer overføres ikke "
                                    "automatisk til det nye regnskab. Eventuelle ændringer skal derfor også foretages "
                                    "i det nye regnskab. Ønsker du at fortsætte?"),
                     QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
        if (!redigerer && t.NytAarTilknyttet && m.NytAarMappe &&
            VarenrFindesINytAar(m.NytAarMappe(), txtNr->text(), true, s) &&
            s.Besked(QStringLiteral("Varenummer %1 findes allerede i det nye regnskab. Ønsker du at oprette dette "
                                    "varenummer i dette gamle regnskab?")
                         .arg(txtNr->text()),
                     QStringLiteral("Ny vare"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    const bool webshop = chkWebshopItem->checkState() == Qt::Checked;
    // A change of letter case alone does not count as a new number.
    if (webshop && redigerer && m_art != Art::Bulk && txtNr->text().compare(m_origVarenr, Qt::CaseInsensitive) != 0 &&
        s.Besked(QStringLiteral("Når et varenr. bliver ændret på en webshopvare, vil den \"gamle\" vare blive slettet i "
                                "Norvane Webshop, og den \"ændrede\" vare bliver indlæset, som en helt ny vare. Dvs at "
                                "du skal tilknytte varen i din webshop på ny.\r\n\r\nØnsker du at fortsætte?"),
                 QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // An empty price is left empty, which keeps its meaning of no change when several items are
    // edited.
    for (QLineEdit* pris : {txtPrisK, txtPrisS})
        if (!pris->text().isEmpty()) pris->setText(vareSomBeloeb(pris->text()));
    if (m_art != Art::Bulk) {
        TVareTjek tjek{txtNr->text(), m_origVarenr, redigerer, webshop, cmbStyklisteBrug->currentIndex(), {}};
        for (int r = 0; r < isgTekst->rowCount(); ++r)
            tjek.Tekstlinjer << celle(isgTekst, r, 1);
        // A returned value is the reason for refusal, with its own text, title and icon; no value
        // means the item passed.
        if (const auto fejl = TjekVare(m.Varer ? m.Varer->VareListe : QStringList(), tjek)) {
            s.Besked(fejl->Tekst, fejl->Titel, MB_OK | fejl->Ikon);
            return;
        }
    }
    QDialog::accept();
}

// Returns true only after the changes are stored. A negative indeks means a new item, kopi uses
// the item at indeks as a template, and bulk works on the chosen lines and goes before the other
// two. Each question before the dialog can end the call with nothing changed.
bool RedigerVare(QWidget* parent, TVareMiljoe& m, int indeks, bool kopi, bool bulk) {
    if (!m.Varer) return false;
    BeskedSvarer& s = m.svarer();
    const TProgramTilstand t = m.Tilstand ? m.Tilstand() : TProgramTilstand{};
    if (t.NytAarTilknyttet && !t.RegnskabAfsluttet &&
        s.Besked(kNytAarInfo, QStringLiteral("Information"), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return false;
    const bool ny = indeks < 0 || kopi;
    if (ny && t.ForrigeAarIkkeAfsluttet &&
        s.Besked(QStringLiteral("Du er ved at skabe en ny vare. Bemærk at denne IKKE oprettes i det gamle regnskab, "
                                "som endnu ikke er afsluttet. Alternativt kan du i stedet skabe varen i det gamle "
                                "regnskab, så overføres den automatisk til det nye. Ønsker du at fortsætte?"),
                 QStringLiteral("Ny vare i nyt år"), MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    // Fetched before the dialog opens, so the number in the title and the lines saved afterwards
    // are the same set.
    const QStringList valgte = bulk && m.ValgteLinjer ? m.ValgteLinjer() : QStringList();
    const TfrmVare::Art art = bulk ? TfrmVare::Art::Bulk
                              : kopi ? TfrmVare::Art::Kopi
                              : indeks < 0 ? TfrmVare::Art::Ny
                                           : TfrmVare::Art::Aendr;
    TfrmVare dlg(m, art, int(valgte.size()), parent);
    // Without a valid index the fields keep the constructor's values, as for a new item.
    if (!bulk && indeks >= 0 && indeks < m.Varer->VareListe.size()) dlg.Indlaes(m.Varer->VareListe.at(indeks));
    if (dlg.exec() != QDialog::Accepted) return false;
    const TVareAendring a = dlg.Aendring();
    if (bulk) {
        GemVarerIBulk(*m.Varer, valgte, a);
    } else {
        const QString linje = GemRedigeretVare(*m.Varer, kopi ? indeks : indeks, kopi, a);
        if (ny && t.NytAarTilknyttet && m.NytAarMappe) {
            const QString nr = HentFelt(linje, 0);
            // The item is copied from the line just stored, and only when next year does not have
            // the number already, so an item there is not overwritten.
            if (!VarenrFindesINytAar(m.NytAarMappe(), nr, false, s)) KopierVareTilNytAar(m.NytAarMappe(), nr, linje, s);
        }
    }
    // A group typed that the tree does not have is made, stored and carried into the next year.
    const QString gruppe = a.felter[8].value_or(QString());
    if (!gruppe.isEmpty() && m.Varegrupper && !m.Varegrupper().contains(gruppe)) {
        if (m.NyVaregruppe) m.NyVaregruppe(gruppe);
        if (t.NytAarTilknyttet && m.NytAarMappe) KopierVaregruppeTilNytAar(m.NytAarMappe(), gruppe, s);
    }
    // Comes last, so whoever is told about the change and the reloaded list find the items and the
    // group already stored.
    if (m.VarerAendret) m.VarerAendret();
    if (m.IndlaesVareliste) m.IndlaesVareliste();
    return true;
}

} // namespace kvist
