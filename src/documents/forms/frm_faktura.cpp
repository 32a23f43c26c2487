#include "documents/forms/frm_faktura.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "cards_items/card_file.h"
#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "cards_items/stock_texts.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/document_view.h"
#include "documents/forms/bilag_ikoner.h"
#include "documents/forms/frm_faktura_intern.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/userdata.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/journal.h"
#include "ledger/lookups.h"
#include "platform/gui/date_key.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "cards_items/cards_texts.h"

namespace kvist {

TfrmFaktura::TfrmFaktura(TFakturaKontekst& k, int art, BeskedSvarer& svarer, QWidget* parent)
    : QDialog(parent), m_k(k), m_svarer(svarer), m_art(art) {
    setObjectName(QStringLiteral("frmFaktura"));
    setSizeGripEnabled(true);
    // The fields fill the window; where the screen is smaller than they need they scroll, so the
    // window stays on the screen and nothing in it is cut.
    auto* ramme = new QVBoxLayout(this);
    ramme->setContentsMargins(0, 0, 0, 0);
    m_rulle = new QScrollArea;
    m_rulle->setObjectName(QStringLiteral("srlFaktura"));
    m_rulle->setFrameShape(QFrame::NoFrame);
    m_rulle->setWidgetResizable(true);
    ramme->addWidget(m_rulle);
    m_indhold = new QWidget;
    m_indhold->setObjectName(QStringLiteral("panFaktura"));
    auto* hoved = new QVBoxLayout(m_indhold);

    byggHoved(hoved);
    byggLinjegitter(hoved);
    auto* bund = new QHBoxLayout;
    hoved->addLayout(bund);
    // The actions and the side grid side by side, under a credit note's offset invoice, which
    // spans both.
    auto* venstre = new QVBoxLayout;
    bund->addLayout(venstre);
    auto* handlingerOgSide = new QHBoxLayout;
    byggHandlinger(handlingerOgSide, venstre);
    venstre->addLayout(handlingerOgSide);
    byggSidegitter(handlingerOgSide);
    byggTotaler(bund);
    m_rulle->setWidget(m_indhold);
    // Where the fields scroll, OK and Annuller stand below them, outside what scrolls
    // (ordnFelter).
    ramme->setSpacing(0);
    m_knapraekke = new QHBoxLayout;
    m_knapraekke->setContentsMargins(0, 0, 0, 0);
    m_knapraekke->addStretch(1);
    ramme->addLayout(m_knapraekke);
    // Fields that come to need more room widen the window where the screen has it.
    m_indhold->installEventFilter(this);
    forbindHoved();
    forbindLinjegitter();
    forbindSidegitter();
    laesIndstillinger();
    opdaterTitel();
    // No button becomes the default by taking the focus: Enter in a field presses OK where the
    // field gives Enter no meaning of its own (opdaterStandardknap), and never another button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

TfrmFaktura::~TfrmFaktura() {
    // Closing moves the focus out of the card number; nothing is looked up then.
    disconnect(txtDebKred, nullptr, this, nullptr);
    disconnect(m_fokusskift);
}

double TfrmFaktura::idag() const {
    return m_k.Ordre && m_k.Ordre->Idag != 0 ? m_k.Ordre->Idag : QDateToSerial(QDate::currentDate());
}

double TfrmFaktura::dato(QDateEdit* d) const {
    return QDateToSerial(d->date());
}

void TfrmFaktura::opdaterTitel() {
    TFakturaListe tom;
    TFakturaListe& salg = m_k.Ordre && m_k.Ordre->Salgsbilag ? *m_k.Ordre->Salgsbilag : tom;
    TFakturaListe& koebListe = m_k.Ordre && m_k.Ordre->Koebsbilag ? *m_k.Ordre->Koebsbilag : tom;
    const qint64 n = m_k.NaesteFakturanr ? m_k.NaesteFakturanr(m_art)
                                         : qint64(HoejesteFakturanr(koeb() ? koebListe : salg)) + 1;
    qint32 i = m_bilagsId;
    if (!m_eksisterende && m_k.Ordre) {
        try {
            i = NaesteBilagId(m_art, m_k.Ordre->Mappe, m_k.Ordre->NytAarMappe, koeb() ? koebListe : salg);
        } catch (const KvistError&) {
        }
    }
    const QString fakturadel = QStringLiteral("%1 nr. %2*").arg(koeb() ? QStringLiteral("købsfaktura")
                                                                      : QStringLiteral("salgsfaktura"))
                                   .arg(n);
    QString t;
    switch (m_art) {
    case 0:
    case 2:
        if (m_bogfoert)
            t = QStringLiteral("%1 nr. %2 - Ordrenr. %3")
                    .arg(m_art == 0 ? QStringLiteral("Salgsfaktura") : QStringLiteral("Købsfaktura"))
                    .arg(m_fakturanr)
                    .arg(m_bilagsId);
        else if (m_konverteret) // an offer made an order here keeps its id
            t = QStringLiteral("Ordre nr. %1/%2").arg(m_eksisterende ? m_bilagsId : i).arg(fakturadel);
        else if (m_eksisterende)
            t = m_art == 0 ? QStringLiteral("Ordrenr. %1/%2").arg(m_bilagsId).arg(fakturadel)
                           : QStringLiteral("Ordre til kreditor nr. %1/%2").arg(m_bilagsId).arg(fakturadel);
        else
            t = QStringLiteral("Ny ordre nr. %1*/%2").arg(i).arg(fakturadel);
        break;
    case 1:
    case 3: {
        const QString fra = m_art == 1 ? QString() : QStringLiteral(" fra kreditor");
        if (m_bogfoert)
            t = QStringLiteral("Kreditnota%1 nr. %2").arg(fra).arg(m_fakturanr);
        else if (m_eksisterende)
            t = QStringLiteral("Kreditnota%1 (ikke bogført) nr. %2*").arg(fra).arg(n);
        else
            t = m_art == 1 ? QStringLiteral("Ny kreditnota til debitor nr. %1*").arg(n)
                           : QStringLiteral("Ny kreditnota fra kreditor nr. %1*").arg(n);
        break;
    }
    default:
        t = m_eksisterende ? QStringLiteral("Tilbud nr. %1").arg(m_bilagsId) : QStringLiteral("Nyt tilbud nr. %1*").arg(i);
    }
    if (m_art == 0 && !m_webshopOrdrenr.isEmpty()) t += QStringLiteral("/Webshopordrenr. ") + m_webshopOrdrenr;
    setWindowTitle(t);
    setWindowIcon(BilagIkonBillede(VinduesIkon(m_art, m_bogfoert)));
}

void TfrmFaktura::AabnBilag(const TFakturaRec& rec, bool kopi, const QString& andetRegnskab) {
    m_aabnet = rec;
    m_art = rec.Type;
    // A copy becomes a document of the open set; the document itself stays its own set's.
    m_k.AndetRegnskab = kopi ? QString() : andetRegnskab;
    const QString mappe = !andetRegnskab.isEmpty() ? andetRegnskab : m_k.Ordre ? m_k.Ordre->Mappe : QString();
    QString linjer;
    try {
        linjer = HentFakturalinjer(rec.Id, rec.Type, mappe);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }
    TBilagsudkast u = udkast(false);
    u.Dato = rec.Dato;
    u.Raekker = RaekkerFraLinjer(linjer);
    // An unposted sales document's margin is that of today's cost of its items; a line whose
    // amounts were stored without their VAT-inclusive amount or rate is computed again.
    const bool bogfoertBilag = rec.Fakturanr != 0 && !kopi;
    if (m_k.Ordre) {
        if (!bogfoertBilag && rec.erSalgsart()) u.SaetDagensKostpriser(false);
        u.BeregnUfaerdigeLinjer();
    }
    saetRaekker(u.Raekker);
    TFakturaTekster t;
    BilagTekster tomme;
    try {
        HentFakturaTekster(rec.Id, rec.Type, andetRegnskab, m_k.Ordre && m_k.Ordre->Tekster ? *m_k.Ordre->Tekster : tomme,
                           t);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }
    fakturaSaetTekst(memAdresse, t[0]);
    fakturaSaetTekst(memLevAdr, t[1]);
    fakturaSaetTekst(memNote, t[2]);
    txtEx[0]->setText(t[4]);
    txtEx[1]->setText(t[5]);
    for (int i = 0; i < 4; ++i)
        txtEx[2 + i]->setText(t[9 + i]);
    if (!t[17].isEmpty()) txtEmail->setText(t[17]);
    // A webshop order's number, payment and reference stay with the document; a copy is a new
    // document of the program's own.
    if (!kopi) {
        m_tekst13 = t[13];
        m_webshopOrdrenr = t[14];
        m_betaltMedKort = t[15] == QStringLiteral("1");
        m_betalingsreference = t[16];
    }

    const double flyt = kopi ? idag() - rec.Dato : 0;
    dtpDato->setDate(SerialToQDate(rec.Dato + flyt));
    dtpForfald->setDate(SerialToQDate(rec.Forfald + flyt));
    const int v = cmbValuta->findText(rec.Valuta);
    if (v >= 0) cmbValuta->setCurrentIndex(v);
    cmbSprog->setCurrentIndex(rec.Sprog < cmbSprog->count() ? rec.Sprog : 0);
    if (rec.KredFakNr != 0) txtKredFakNr->setText(QString::number(rec.KredFakNr));
    // The EU sales-list kind and the dunning switch from the flag byte.
    cmbListe->setCurrentIndex((rec.Flag & 0x08) ? 1 : (rec.Flag & 0x20) ? 2 : (rec.Flag & 0x10) ? 3 : 0);
    chkRykkerstyring->setChecked(!(rec.Flag & 0x40));
    actInklMoms->setChecked(rec.Flag & 0x02);
    VisInklMoms(actInklMoms->isChecked());
    // The side grid: a purchase invoice's payment texts and run, a posted sales invoice's
    // reminders (a copy has none).
    for (int r = 0; r < 4; ++r)
        isgRykker->item(r, 1)->setText(QString());
    if (rec.erArt(Bilagsart::Koebsfaktura)) {
        for (int r = 0; r < 3; ++r)
            isgRykker->item(r, 1)->setText(t[6 + r]);
        if (!kopi) isgRykker->item(3, 1)->setText(ForfaldsdatoTekst(rec.Inkasso, rec.Dato - 1));
    } else if (rec.erArt(Bilagsart::Salgsfaktura) && rec.Fakturanr != 0 && !kopi) {
        const quint8 dage[4] = {rec.Paamindelse, rec.Rykker1, rec.Rykker2, rec.Inkasso};
        for (int r = 0; r < 4; ++r)
            isgRykker->item(r, 1)->setText(ForfaldsdatoTekst(dage[r], rec.Forfald));
    }
    if (!kopi) {
        m_oprindeligeLinjer = linjer;
        m_eksisterende = true;
        m_bogfoert = rec.Fakturanr != 0;
        m_fakturanr = rec.Fakturanr;
        m_bilagsId = rec.Id;
        m_kurs = rec.Kurs;
        m_saldo = rec.Saldo;
    } else if (m_art != 12 && !ErKoebsside(m_art)) {
        m_art = m_art == 1 ? 1 : 0;
    }
    // The card of the document's debtor or creditor number.
    if (m_k.Ordre && m_k.Ordre->KortListe) {
        const int felt = koeb() ? 20 : 19;
        for (const QString& kort : *m_k.Ordre->KortListe) {
            const QStringList f = KortFelter(kort);
            if (rec.Konto != 0 && f.at(felt) == QString::number(rec.Konto)) {
                txtDebKred->setText(f.at(0));
                m_gruppesektion = koeb() ? QStringLiteral("KredGrp\\") + f.at(11) : QStringLiteral("DebGrp\\") + f.at(10);
                saetDebKredNr(f);
                if (kopi && m_k.Ordre->Ini)
                    dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
                break;
            }
        }
    }
    // A credit note names the invoice it offsets.
    if (m_art == 1 || m_art == 3) VaelgModsvarer(t[3]);
    // A copy has no activities and its lines are computed for its own date.
    if (kopi) {
        for (int i = 1; i < isgVarer->RowCount(); ++i)
            isgVarer->setCells(15, i, QString());
        for (int i = 1; i < isgVarer->RowCount(); ++i)
            beregnLinje(i);
    }
    BeregnTotaler();
    opdaterTitel();
}

bool TfrmFaktura::KrediterFaktura(const TFakturaRec& faktura) {
    m_art = ErKoebsside(faktura.Type) ? 3 : 1;
    if (!m_k.Ordre || !m_k.Ordre->KortListe || faktura.Konto == 0) return false;
    const int felt = koeb() ? 20 : 19;
    for (const QString& kort : *m_k.Ordre->KortListe) {
        const QStringList f = KortFelter(kort);
        if (f.at(felt) != QString::number(faktura.Konto)) continue;
        txtDebKred->setText(f.at(0));
        HentKort();
        VaelgModsvarer(QString::number(faktura.Fakturanr));
        if (cmbModsvarer->count() <= 1 || ValgtModsvarer().isEmpty()) return false;
        HentVareliste();
        opdaterTitel();
        return true;
    }
    return false;
}

void TfrmFaktura::initialize() {
    m_konverteret = false;
    for (QWidget* w : std::initializer_list<QWidget*>{chkBogfoer, txtDebKred, btnVaelg, dtpDato, dtpForfald, cmbValuta,
                                                      memAdresse})
        w->setEnabled(!m_bogfoert);
    // One document per card: the card, its addresses and the due date come from each card.
    if (!m_modtagere.isEmpty())
        for (QWidget* w : std::initializer_list<QWidget*>{txtDebKred, btnVaelg, memAdresse, memLevAdr, txtEmail,
                                                          dtpForfald})
            w->setEnabled(false);
    isgVarer->GridOptions().editing = !m_bogfoert;
    // A posted document's lines are only looked at: no tab stop, no pop-up menu.
    isgVarer->setContextMenuPolicy(m_bogfoert ? Qt::NoContextMenu : Qt::CustomContextMenu);
    if (m_bogfoert) isgVarer->setFocusPolicy(Qt::ClickFocus);
    for (QAction* a : {actNyLinie, actIndsaetLinie, actSletLinie, actFratraekMoms})
        a->setEnabled(!m_bogfoert);
    // A posted document of another year's set is looked at: its dunning, EU kind, side grid and
    // note are that set's.
    // A webshop order paid by card keeps them as the shop made them.
    const bool andetBogfoert = !m_k.AndetRegnskab.isEmpty() && m_bogfoert;
    for (QWidget* w : std::initializer_list<QWidget*>{chkRykkerstyring, isgRykker, cmbListe})
        w->setEnabled(!andetBogfoert && !m_betaltMedKort);
    memNote->setReadOnly(andetBogfoert);
    saetSkrivebeskyttetUdseende();
    // The gross total names the document; an offer's is its total.
    lblBruttoT->setText(m_art == 12 ? QStringLiteral("I alt:")
                                    : (m_art == 1 || m_art == 3) ? QStringLiteral("Kreditnotabeløb:")
                                                                 : QStringLiteral("Fakturabeløb:"));
    // A linked next year that could not be found: nothing is stored that it should follow.
    btnOK->setEnabled(btnOK->isEnabled() && !m_k.NytAarMangler);
    // A set without VAT shows no VAT total.
    lblMomsT->setVisible(!ingenMoms());
    lblMoms->setVisible(!ingenMoms());
    chkBogfoer->setVisible(m_art != 12);
    btnKonverter->setVisible(m_art == 12);
    // The cash sale for unposted invoices and purchase invoices; the dunning switch for sales
    // invoices; the EU sales list for sales documents.
    panKontant->setVisible(!m_bogfoert && (m_art == 0 || m_art == 2));
    panModsvarer->setVisible(!m_bogfoert && (m_art == 1 || m_art == 3));
    panModsvarer->setEnabled(m_modtagere.isEmpty());
    kortbetalingSomKontant();
    chkRykkerstyring->setVisible(m_art == 0);
    chkElektronisk->setVisible(m_art == 0 || m_art == 1);
    // The due date belongs to invoices; a posted document shows its open amount.
    lblForfald->setVisible(m_art == 0 || m_art == 2);
    dtpForfald->setVisible(m_art == 0 || m_art == 2);
    lblSaldoT->setVisible(m_bogfoert);
    lblSaldo->setVisible(m_bogfoert);
    if (m_bogfoert) {
        lblSaldo->setText(FormatAmount(m_saldo));
        QPalette p = lblSaldo->palette();
        p.setColor(QPalette::WindowText, m_saldo != 0 ? QColor(128, 0, 0) : QColor(0, 0, 128));
        lblSaldo->setPalette(p);
    }
    visKurs();
    VisFeltnavne();
    opsaetSidegitter();
    opdaterTitel();
    isgVarer->setCurrentCellQuiet(1, 1);
    m_celleVarenr = isgVarer->Cells(1, 1);
    m_linjerAendret = false;
    BeregnTotaler();
    m_linjerVedVisning = HentLinjer();
    m_initialiseret = true;
}

void TfrmFaktura::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A label file with fewer item-column titles than the grid has columns for: the user is told
    // and may name the new ones; what is still missing takes its default.
    if (!m_titlerTjekket && !Stille) {
        m_titlerTjekket = true;
        bool fa = false;
        laesKolonnetitler(fa);
        if (fa) {
            m_svarer.Besked(QStringLiteral("Der er tilføjet nye kolonner i varelisten. Du skal opdatere dine "
                                           "brugerkolonnetitler."),
                            QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
            if (m_k.RedigerVarekolonnetitler) m_k.RedigerVarekolonnetitler(this);
            SaetKolonnetitler();
        }
    }
    if (!m_initialiseret) {
        initialize();
        fokusVedVisning();
    }
    // The screen the window shows on, and its frame, are known now.
    ordnFelter();
    givVarebjaelkenPlads();
}

void TfrmFaktura::Konverter() {
    if (m_art != 12) return;
    m_konverteret = true;
    m_art = 0;
    btnKonverter->hide();
    chkBogfoer->show();
    panKontant->show();
    chkRykkerstyring->show();
    chkElektronisk->show();
    lblForfald->show();
    dtpForfald->show();
    VisFeltnavne();
    opsaetSidegitter();
    dtpDato->setDate(SerialToQDate(idag()));
    if (!m_gruppesektion.isEmpty() && m_k.Ordre && m_k.Ordre->Ini)
        dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
    const bool eks = m_eksisterende;
    opdaterTitel();
    m_eksisterende = eks;
    // "Bogfør" is shown now: whether Enter presses OK follows it.
    opdaterStandardknap(QApplication::focusWidget());
}

void TfrmFaktura::byggHandlinger(QHBoxLayout* bund, QBoxLayout* over) {
    auto* handlinger = new QGridLayout;
    bund->addLayout(handlinger);
    chkUdskriv = new QCheckBox(QStringLiteral("&Udskriv, antal:"));
    cmbAntal = new QComboBox;
    for (int i = 1; i <= 9; ++i)
        cmbAntal->addItem(QString::number(i));
    chkBogfoer = new QCheckBox(QStringLiteral("&Bogfør"));
    chkBogfoer->setObjectName(QStringLiteral("chkBogfoer"));
    chkElektronisk = new QCheckBox(QStringLiteral("Lav elektroni&sk"));
    chkElektronisk->setObjectName(QStringLiteral("chkElektronisk"));
    btnKonverter = new QPushButton(QStringLiteral("Konvertér til ordre/faktura"));
    btnKonverter->hide();
    panKontant = new QWidget;
    panKontant->setObjectName(QStringLiteral("panKontant"));
    auto* kontant = new QHBoxLayout(panKontant);
    kontant->setContentsMargins(0, 0, 0, 0);
    chkKontantSalg = new QCheckBox(QStringLiteral("&Kontant, konto:"));
    chkKontantSalg->setObjectName(QStringLiteral("chkKontantSalg"));
    txtKontantKonto = new QLineEdit;
    txtKontantKonto->setObjectName(QStringLiteral("txtKontantKonto"));
    txtKontantKonto->setReadOnly(true);
    txtKontantKonto->setMaximumWidth(80);
    btnKontantKonto = new QPushButton(QStringLiteral("..."));
    btnKontantKonto->setToolTip(QStringLiteral("Vælg konto"));
    kontant->addWidget(chkKontantSalg);
    kontant->addWidget(txtKontantKonto);
    kontant->addWidget(btnKontantKonto);
    handlinger->addWidget(chkUdskriv, 0, 0);
    handlinger->addWidget(cmbAntal, 0, 1);
    handlinger->addWidget(chkBogfoer, 1, 0);
    handlinger->addWidget(chkElektronisk, 1, 1);
    handlinger->addWidget(panKontant, 2, 0, 1, 2);
    // A credit note's offset invoice (never with a cash sale), above the actions and the side
    // grid: its combo is as wide as its widest entry can be, more than the actions column has.
    panModsvarer = new QWidget;
    panModsvarer->setObjectName(QStringLiteral("panModsvarer"));
    auto* modsvar = new QGridLayout(panModsvarer);
    modsvar->setContentsMargins(0, 0, 0, 0);
    auto* lblModsvarer = new QLabel(QStringLiteral(", modsvar fa&ktura:"));
    cmbModsvarer = new QComboBox;
    cmbModsvarer->setObjectName(QStringLiteral("cmbModsvarer"));
    lblModsvarer->setBuddy(cmbModsvarer);
    btnVareliste = new QPushButton(QStringLiteral("Hent vareliste"));
    btnVareliste->setObjectName(QStringLiteral("btnVareliste"));
    modsvar->addWidget(lblModsvarer, 0, 0);
    modsvar->addWidget(cmbModsvarer, 0, 1);
    modsvar->addWidget(btnVareliste, 1, 1, Qt::AlignRight);
    modsvar->setColumnStretch(2, 1);
    panModsvarer->hide();
    over->addWidget(panModsvarer);
    // An entry is never cut: the closed box holds the widest there can be, the highest invoice
    // number with the largest open amount a document may hold, after the invoice's picture.
    modsvarMindstebredde(cmbModsvarer);
    handlinger->addWidget(btnKonverter, 3, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("&Note:"));
    memNote = new QPlainTextEdit;
    memNote->setTabChangesFocus(true);
    memNote->setMaximumHeight(70);
    note->setBuddy(memNote);
    handlinger->addWidget(note, 4, 0);
    handlinger->addWidget(memNote, 5, 0, 1, 2);
    handlinger->addWidget(chkEmail, 8, 0);
    handlinger->addWidget(txtEmail, 8, 1);
    auto* lblSprog = new QLabel(QStringLiteral("S&prog:"));
    lblSprog->setBuddy(cmbSprog);
    handlinger->addWidget(lblSprog, 9, 0);
    handlinger->addWidget(cmbSprog, 9, 1);
    // The rate of a document in another currency than the base currency.
    lblKurs = new QLabel;
    lblKurs->setObjectName(QStringLiteral("lblKurs"));
    lblKurs->hide();
    handlinger->addWidget(lblKurs, 10, 0, 1, 2);
    auto* lblListe = new QLabel(txt::EuSalgUdenMoms());
    cmbListe = new QComboBox;
    cmbListe->setObjectName(QStringLiteral("cmbListe"));
    cmbListe->addItems({QStringLiteral("Nej"), QStringLiteral("EU-leverancer varer"),
                        QStringLiteral("EU-leverancer ydelser"), QStringLiteral("EU-trekantshandel")});
    // Its longest choice may be cut where the window is narrow; the open list shows it whole.
    cmbListe->setMinimumContentsLength(12);
    lblListe->setBuddy(cmbListe);
    handlinger->addWidget(lblListe, 6, 0);
    handlinger->addWidget(cmbListe, 6, 1);
    chkRykkerstyring = new QCheckBox(QStringLiteral("Rykkerstyring"));
    chkRykkerstyring->setChecked(true);
    handlinger->addWidget(chkRykkerstyring, 7, 0, 1, 2);
    if (koeb()) {
        lblListe->hide();
        cmbListe->hide();
    }
    if (m_art != 0) chkRykkerstyring->hide();
}

void TfrmFaktura::byggTotaler(QHBoxLayout* bund) {
    auto tal = [](QLabel*& l, const QString& tekst) {
        l = new QLabel(tekst);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    auto* totaler = new QGridLayout;
    bund->addLayout(totaler);
    m_totaler = totaler;
    tal(lblNetto, QStringLiteral("0,00"));
    tal(lblMoms, QStringLiteral("0,00"));
    tal(lblBrutto, QStringLiteral("0,00"));
    QFont fed = lblBrutto->font();
    fed.setBold(true);
    lblBrutto->setFont(fed);
    totaler->addWidget(new QLabel(QStringLiteral("Nettobeløb:")), 0, 0);
    totaler->addWidget(lblNetto, 0, 1);
    lblMomsT = new QLabel(QStringLiteral("Moms:"));
    totaler->addWidget(lblMomsT, 1, 0);
    totaler->addWidget(lblMoms, 1, 1);
    lblBruttoT = new QLabel(QStringLiteral("I alt:"));
    lblBruttoT->setObjectName(QStringLiteral("lblBruttoT"));
    lblBruttoT->setFont(fed);
    totaler->addWidget(lblBruttoT, 2, 0);
    totaler->addWidget(lblBrutto, 2, 1);
    btnOK = new QPushButton(QStringLiteral("&OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAnnuller = new QPushButton(QStringLiteral("Annuller"));
    btnAnnuller->setObjectName(QStringLiteral("btnAnnuller"));
    // The cancel button: Esc anywhere in the window, a cell of the grid included, unless a pick
    // list of the grid is open (which Esc closes) or a cell's editor is (Esc closes the editor).
    btnAnnuller->setShortcut(QKeySequence(Qt::Key_Escape));
    btnAnnuller->installEventFilter(this);
    // A posted document's open amount.
    lblSaldoT = new QLabel(QStringLiteral("Saldo:"));
    lblSaldoT->setFont(fed);
    tal(lblSaldo, QStringLiteral("0,00"));
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    lblSaldo->setFont(fed);
    lblSaldoT->hide();
    lblSaldo->hide();
    totaler->addWidget(lblSaldoT, 3, 0);
    totaler->addWidget(lblSaldo, 3, 1);
    totaler->setRowStretch(4, 1);
    totaler->addWidget(btnOK, 5, 0);
    totaler->addWidget(btnAnnuller, 5, 1);
}

void TfrmFaktura::laesIndstillinger() {
    // The window's settings as the user left them.
    TRegIni& reg = RegIni();
    const int hoejde = int(reg.readInteger(kFakturaSektion, QStringLiteral("Height"), 0));
    const int bredde = int(reg.readInteger(kFakturaSektion, QStringLiteral("Width"), 0));
    saetVinduesstoerrelse(hoejde, bredde);
    chkUdskriv->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Udskriv"), false));
    const int antal = int(reg.readInteger(kFakturaSektion, QStringLiteral("Antal"), 1));
    cmbAntal->setCurrentIndex(antal >= 0 && antal < cmbAntal->count() ? antal : 1);
    chkEmail->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Email"), false));
    // Printing and mail are offered where the window gives their output.
    chkUdskriv->setEnabled(bool(m_k.VisUdskriftsdialog) && bool(m_k.UdskrivBilag));
    cmbAntal->setEnabled(chkUdskriv->isEnabled());
    chkEmail->setEnabled(bool(m_k.MailBilag));
    // The e-invoice of the stored document, where the window makes them.
    chkElektronisk->setEnabled(bool(m_k.LavElektroniskBilag));
    chkElektronisk->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Elektronisk"), false));
    chkBogfoer->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Bogfoer"), false));
    chkKontantSalg->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Kontant"), false));
    txtKontantKonto->setText(reg.readString(kFakturaSektion, QStringLiteral("KontantKonto"), QStringLiteral("58200")));
    for (int f = 0; f < kLinjefelter; ++f) {
        const int b = int(reg.readInteger(kFakturaSektion, QStringLiteral("VareKol%1").arg(f), standardbredde(f)));
        isgVarer->setColWidths(f + 1, b);
    }
    // Hidden fields stay hidden whatever the settings say; a set without VAT has no VAT column.
    for (int f : {9, 10, 11, 12, 14, 15, 16, 17, 18})
        isgVarer->setColWidths(f + 1, -1);
    if (ingenMoms()) isgVarer->setColWidths(8, -1);
    SaetKolonnetitler();
    // A width the user never set shows its title whole in this window's font.
    for (int f : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13}) {
        const int k = f + 1;
        if (isgVarer->ColWidths(k) <= 0 || reg.valueExists(kFakturaSektion, QStringLiteral("VareKol%1").arg(f)))
            continue;
        const int titel = isgVarer->fontMetrics().horizontalAdvance(isgVarer->Cells(k, 0)) + 8;
        if (isgVarer->ColWidths(k) < titel) isgVarer->setColWidths(k, titel);
    }
    // A new document shows amounts including VAT when the set says so.
    actInklMoms->setChecked(m_k.Ordre && m_k.Ordre->FakturaInklMoms);
    VisInklMoms(actInklMoms->isChecked());
    VisFeltnavne();
    // A click on a user-field label names the fields (watched once the window is built).
    for (QLabel* l : lblEx)
        l->installEventFilter(this);
    m_skjulDaekningsbidrag = reg.readBool(kFakturaSektion, QStringLiteral("SkjulDaekBD"), false);
    actStregkodeopslag->setChecked(reg.readBool(kFakturaSektion, QStringLiteral("Stregkodeopslag"), false));
}

void TfrmFaktura::gemIndstillinger() {
    TRegIni& reg = RegIni();
    if (!isMaximized() && !isMinimized()) {
        reg.writeInteger(kFakturaSektion, QStringLiteral("Height"), height());
        reg.writeInteger(kFakturaSektion, QStringLiteral("Width"), width());
    }
    reg.writeBool(kFakturaSektion, QStringLiteral("Udskriv"), chkUdskriv->isChecked());
    reg.writeInteger(kFakturaSektion, QStringLiteral("Antal"), cmbAntal->currentIndex());
    reg.writeBool(kFakturaSektion, QStringLiteral("Email"), chkEmail->isChecked());
    reg.writeBool(kFakturaSektion, QStringLiteral("Elektronisk"), chkElektronisk->isChecked());
    reg.writeBool(kFakturaSektion, QStringLiteral("Bogfoer"), chkBogfoer->isChecked());
    // A card-paid webshop order's cash account is the set's, not the user's choice.
    if (!m_betaltMedKort) {
        reg.writeBool(kFakturaSektion, QStringLiteral("Kontant"), chkKontantSalg->isChecked());
        reg.writeString(kFakturaSektion, QStringLiteral("KontantKonto"), txtKontantKonto->text());
    }
    if (ViserDaekningsbidrag()) reg.writeBool(kFakturaSektion, QStringLiteral("SkjulDaekBD"), m_skjulDaekningsbidrag);
    reg.writeBool(kFakturaSektion, QStringLiteral("Stregkodeopslag"), m_stregkode);
    // The widths the columns were given, not what they grew to for this document's figures: a
    // large amount once leaves every later document's columns as they were.
    for (int f = 0; f < kLinjefelter; ++f)
        if (isgVarer->ColWidths(f + 1) >= 0)
            // The VAT-inclusive amount column shares the amount column's width.
            reg.writeInteger(kFakturaSektion, QStringLiteral("VareKol%1").arg(f == 9 ? 8 : f), isgVarer->BrugerBredde(f + 1));
}

void TfrmFaktura::done(int r) {
    if (!Stille) gemIndstillinger();
    QDialog::done(r);
}

void TfrmFaktura::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    holdPaaSkaermen();
}

bool TfrmFaktura::eventFilter(QObject* o, QEvent* e) {
    if (o == m_indhold && e->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, [this] { givIndholdetPlads(); });
    // Esc in a cell's editor closes the editor only, keeping what was typed in it; the next Esc is
    // Annuller. The editor stands open on every cell the cursor enters (by a click, Tab or Enter),
    // so it counts whether or not anything was typed in it; only where closing would lose nothing
    // does Esc in it close the window at once.
    TImpGridInplaceEdit* celle = isgVarer->InplaceEditor();
    if (o == btnAnnuller && e->type() == QEvent::Shortcut && celle &&
        (celle->isModified() || (celle->hasFocus() && spoergerVedLukning()))) {
        forladerCelle(isgVarer->Col(), isgVarer->Row());
        isgVarer->HideEditor();
        isgVarer->setFocus();
        return true;
    }
    if ((o == lblVareInfo || o == lblVareInfoSkygge) && e->type() == QEvent::MouseButtonRelease) {
        QFont f = lblVareInfo->font();
        f.setBold(!f.bold());
        lblVareInfo->setFont(f);
        lblVareInfoSkygge->setFont(f);
        givVarebjaelkenPlads();
        return true;
    }
    // A click on a user-field label opens where the fields are named.
    if (e->type() == QEvent::MouseButtonRelease && m_k.RedigerFeltnavne)
        for (QLabel* l : lblEx)
            if (o == l) {
                if (m_k.RedigerFeltnavne(this)) VisFeltnavne();
                return true;
            }
    // Keys in the open pick list go to the grid's handling of them.
    if (o == lstCelleliste && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        int key = k->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            gridTast(key, k->modifiers());
            return true;
        }
    }
    if (o == lstCelleliste && e->type() == QEvent::Hide) btnAnnuller->setShortcut(QKeySequence(Qt::Key_Escape));
    if ((o == isgVarer->viewport() || o == isgVarer) && e->type() == QEvent::MouseButtonPress &&
        lstCelleliste->isVisible())
        lukCelleliste();
    // F9 in the card number opens the card picker.
    if (o == txtDebKred && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9 &&
        txtDebKred->isEnabled()) {
        btnVaelg->click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kvist
