#include "documents/forms/frm_faktura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "cards_items/card_file.h"
#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"

namespace kvist {

namespace {

constexpr int kKolonner = kLinjefelter + 1; // the fixed column, then one per line field
// Line fields that cannot be entered: the computed amounts, rate, marker, owner and the item data.
bool kanIkkeIndtastes(int felt) {
    return (felt >= 7 && felt <= 12) || felt >= 14;
}

const char* const kTitler[kLinjefelter] = {" Varenr.", " Tekst", " Konto", " Antal", " Enhed", " Pris", " Rabat",
                                           " Moms", " Beløb", " Beløb", "", "", "", " Sag", " Aktivitet",
                                           " Købspris", " Placering", "", ""};
const int kBredder[kLinjefelter] = {60, 200, 55, 50, 50, 80, 64, 64, 80, -1, -1, -1, -1, 40, -1, -1, -1, -1, -1};

QString tekstAf(const QPlainTextEdit* m) {
    return SkrivKommatekst(m->toPlainText().split(u'\n'));
}

void saetTekst(QPlainTextEdit* m, const QString& kommatekst) {
    m->setPlainText(LeesKommatekst(kommatekst).join(u'\n'));
}

} // namespace

TfrmFaktura::TfrmFaktura(TFakturaKontekst& k, int art, BeskedSvarer& svarer, QWidget* parent)
    : QDialog(parent), m_k(k), m_svarer(svarer), m_art(art) {
    setObjectName(QStringLiteral("frmFaktura"));
    setSizeGripEnabled(true);
    resize(900, 640);
    auto* hoved = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    hoved->addLayout(top);
    auto* lblKort = new QLabel(koeb() ? QStringLiteral("&Kreditor:") : QStringLiteral("&Debitor:"));
    txtDebKred = new QLineEdit;
    txtDebKred->setObjectName(QStringLiteral("txtDebKred"));
    txtDebKred->setMaxLength(10);
    txtDebKred->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    lblKort->setBuddy(txtDebKred);
    btnVaelg = new QPushButton(QStringLiteral("..."));
    btnVaelg->setToolTip(QStringLiteral("Vælg kort (F9)"));
    btnVaelg->setFocusPolicy(Qt::NoFocus);
    memAdresse = new QPlainTextEdit;
    memAdresse->setTabChangesFocus(true);
    memAdresse->setMaximumHeight(90);
    top->addWidget(lblKort, 0, 0);
    auto* kortRaekke = new QHBoxLayout;
    kortRaekke->addWidget(txtDebKred);
    kortRaekke->addWidget(btnVaelg);
    top->addLayout(kortRaekke, 0, 1);
    top->addWidget(memAdresse, 1, 0, 3, 2);

    auto felt = [&](const QString& titel, QWidget* w, int r, int c) {
        auto* l = new QLabel(titel);
        l->setBuddy(w);
        top->addWidget(l, r, c);
        top->addWidget(w, r, c + 1);
    };
    auto datoFelt = [&](const char* navn) {
        auto* d = new QDateEdit;
        d->setObjectName(QString::fromLatin1(navn));
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    dtpDato = datoFelt("dtpDato");
    dtpForfald = datoFelt("dtpForfald");
    cmbValuta = new QComboBox;
    cmbSprog = new QComboBox;
    cmbSprog->addItems({QStringLiteral("Dansk"), QStringLiteral("Engelsk"), QStringLiteral("Tysk"),
                        QStringLiteral("Svensk"), QStringLiteral("Norsk")});
    txtKredFakNr = new QLineEdit;
    txtKredFakNr->setMaxLength(10);
    txtKredFakNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    felt(QStringLiteral("D&ato:"), dtpDato, 0, 2);
    felt(QStringLiteral("Forfa&ldsdato:"), dtpForfald, 1, 2);
    felt(QStringLiteral("&Valuta:"), cmbValuta, 2, 2);
    felt(QStringLiteral("S&prog:"), cmbSprog, 3, 2);
    felt(QStringLiteral("Kredi&tors bilagsnr.:"), txtKredFakNr, 4, 2);
    memLevAdr = new QPlainTextEdit;
    memLevAdr->setTabChangesFocus(true);
    memLevAdr->setMaximumHeight(70);
    felt(QStringLiteral("Leverin&gsadresse:"), memLevAdr, 0, 4);
    txtEmail = new QLineEdit;
    chkEmail = new QCheckBox(QStringLiteral("&E-mail til:"));
    top->addWidget(chkEmail, 1, 4);
    top->addWidget(txtEmail, 1, 5);
    auto* brugerfelter = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        txtEx[i] = new QLineEdit;
        auto* l = new QLabel(QStringLiteral("Felt %1:").arg(i + 1));
        l->setBuddy(txtEx[i]);
        brugerfelter->addWidget(l, i / 3, (i % 3) * 2);
        brugerfelter->addWidget(txtEx[i], i / 3, (i % 3) * 2 + 1);
    }
    top->addLayout(brugerfelter, 2, 4, 3, 2);
    if (!koeb()) {
        txtKredFakNr->hide();
        static_cast<QLabel*>(top->itemAtPosition(4, 2)->widget())->hide();
    }

    auto* varer = new QLabel(QStringLiteral("Va&rer"));
    hoved->addWidget(varer);
    isgVarer = new TImpStringgrid;
    isgVarer->setObjectName(QStringLiteral("isgVarer"));
    isgVarer->setColCount(kKolonner);
    isgVarer->setRowCount(2);
    for (int f = 0; f < kLinjefelter; ++f) {
        isgVarer->setCells(f + 1, 0, QString::fromUtf8(kTitler[f]));
        isgVarer->setColWidths(f + 1, kBredder[f]);
        if (f == 5 || f == 6 || f == 7 || f == 8 || f == 9) isgVarer->Column(f + 1).setAlignment(TAlignment::taRightJustify);
        if (kanIkkeIndtastes(f)) isgVarer->Column(f + 1).setReadOnly(true);
    }
    isgVarer->setColWidths(0, 12);
    varer->setBuddy(isgVarer);
    hoved->addWidget(isgVarer, 1);
    lblVareInfo = new QLabel;
    hoved->addWidget(lblVareInfo);

    auto* bund = new QHBoxLayout;
    hoved->addLayout(bund);
    auto* handlinger = new QVBoxLayout;
    bund->addLayout(handlinger);
    chkUdskriv = new QCheckBox(QStringLiteral("&Udskriv"));
    chkBogfoer = new QCheckBox(QStringLiteral("&Bogfør"));
    chkBogfoer->setObjectName(QStringLiteral("chkBogfoer"));
    btnKonverter = new QPushButton(QStringLiteral("Konvertér til ordre/faktura"));
    btnKonverter->hide();
    handlinger->addWidget(chkUdskriv);
    handlinger->addWidget(chkBogfoer);
    handlinger->addWidget(btnKonverter);
    auto* note = new QLabel(QStringLiteral("&Note:"));
    memNote = new QPlainTextEdit;
    memNote->setTabChangesFocus(true);
    memNote->setMaximumHeight(70);
    note->setBuddy(memNote);
    handlinger->addWidget(note);
    handlinger->addWidget(memNote);

    auto* margin = new QGridLayout;
    bund->addLayout(margin);
    auto tal = [](QLabel*& l, const QString& tekst) {
        l = new QLabel(tekst);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    tal(lblKoebspris, QStringLiteral("0,00"));
    tal(lblDaekningsbidrag, QStringLiteral("0,00"));
    tal(lblDaekningsgrad, QString());
    tal(lblVaegt, QStringLiteral("0"));
    tal(lblRumfang, QStringLiteral("0"));
    margin->addWidget(new QLabel(QStringLiteral("Købspris:")), 0, 0);
    margin->addWidget(lblKoebspris, 0, 1);
    margin->addWidget(new QLabel(QStringLiteral("Dækningsbidrag:")), 1, 0);
    margin->addWidget(lblDaekningsbidrag, 1, 1);
    margin->addWidget(new QLabel(QStringLiteral("Dækningsgrad:")), 2, 0);
    margin->addWidget(lblDaekningsgrad, 2, 1);
    margin->addWidget(new QLabel(QStringLiteral("Vægt:")), 3, 0);
    margin->addWidget(lblVaegt, 3, 1);
    margin->addWidget(new QLabel(QStringLiteral("Rumfang:")), 4, 0);
    margin->addWidget(lblRumfang, 4, 1);

    auto* totaler = new QGridLayout;
    bund->addLayout(totaler);
    tal(lblNetto, QStringLiteral("0,00"));
    tal(lblMoms, QStringLiteral("0,00"));
    tal(lblBrutto, QStringLiteral("0,00"));
    QFont fed = lblBrutto->font();
    fed.setBold(true);
    lblBrutto->setFont(fed);
    totaler->addWidget(new QLabel(QStringLiteral("Nettobeløb:")), 0, 0);
    totaler->addWidget(lblNetto, 0, 1);
    totaler->addWidget(new QLabel(QStringLiteral("Moms:")), 1, 0);
    totaler->addWidget(lblMoms, 1, 1);
    auto* bruttoT = new QLabel(QStringLiteral("I alt:"));
    bruttoT->setFont(fed);
    totaler->addWidget(bruttoT, 2, 0);
    totaler->addWidget(lblBrutto, 2, 1);
    btnOK = new QPushButton(QStringLiteral("&OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAnnuller = new QPushButton(QStringLiteral("Annuller"));
    btnOK->setAutoDefault(false);
    btnAnnuller->setAutoDefault(false);
    totaler->addWidget(btnOK, 3, 0);
    totaler->addWidget(btnAnnuller, 3, 1);

    // Currencies: the base currency first.
    QStringList valutaer = m_k.Ordre ? m_k.Ordre->Valutaer : QStringList();
    if (valutaer.isEmpty()) valutaer.append(m_k.Ordre ? m_k.Ordre->Linjer.Basisvaluta : QStringLiteral("DKK"));
    cmbValuta->addItems(valutaer);
    dtpDato->setDate(SerialToQDate(idag()));
    dtpForfald->setDate(SerialToQDate(idag() + 14));

    connect(btnOK, &QPushButton::clicked, this, &TfrmFaktura::btnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVaelg, &QPushButton::clicked, this, [this] {
        const QString kort = VaelgKortTilBilag();
        if (!kort.isEmpty()) IndsaetKort(kort, 0);
    });
    connect(btnKonverter, &QPushButton::clicked, this, &TfrmFaktura::Konverter);
    connect(txtDebKred, &QLineEdit::editingFinished, this, [this] { HentKort(); });
    connect(cmbValuta, &QComboBox::currentTextChanged, this, [this](const QString& v) {
        if (m_bogfoert || !m_k.Ordre || !m_k.Ordre->Linjer.HentKurs) return;
        const double kurs = m_k.Ordre->Linjer.HentKurs(v);
        if (kurs > 0) m_kurs = kurs;
    });
    connect(dtpDato, &QDateEdit::dateChanged, this, [this] {
        if (!m_bogfoert && !m_gruppesektion.isEmpty() && m_k.Ordre && m_k.Ordre->Ini)
            dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
    });
    txtDebKred->installEventFilter(this);
    isgVarer->OnSelectCell = [this](int col, int row, bool& kan) {
        if (col >= 1 && kanIkkeIndtastes(col - 1)) {
            kan = false;
            return;
        }
        forladerCelle(isgVarer->Col(), isgVarer->Row());
        if (col == 1) m_celleVarenr = isgVarer->Cells(1, row);
    };
    isgVarer->OnKeyDown = [this](int& key, Qt::KeyboardModifiers mods) { gridTast(key, mods); };
    isgVarer->OnKeyPress = [this](QChar& c) {
        const int felt = isgVarer->Col() - 1;
        if (c.unicode() >= 32 || c == QChar(8) || c == QChar(22) || c == QChar(24)) {
            if (felt != 1 && felt != 4) m_linjerAendret = true;
        }
    };
    opdaterTitel();
}

TfrmFaktura::~TfrmFaktura() {
    // Closing moves the focus out of the card number; nothing is looked up then.
    disconnect(txtDebKred, nullptr, this, nullptr);
}

double TfrmFaktura::idag() const {
    return m_k.Ordre && m_k.Ordre->Idag != 0 ? m_k.Ordre->Idag : QDateToSerial(QDate::currentDate());
}

double TfrmFaktura::dato(QDateEdit* d) const {
    return QDateToSerial(d->date());
}

int TfrmFaktura::kortIndeks(const QString& kortnr) const {
    if (!m_k.Ordre || !m_k.Ordre->KortListe || kortnr.trimmed().isEmpty()) return -1;
    const QStringList& liste = *m_k.Ordre->KortListe;
    for (int i = 0; i < liste.size(); ++i)
        if (HentFoersteFelt(liste.at(i)) == kortnr.trimmed()) return i;
    return -1;
}

QString TfrmFaktura::VaelgKortTilBilag() {
    return m_k.VaelgKort ? m_k.VaelgKort(koeb(), txtDebKred->text(), this) : QString();
}

int TfrmFaktura::VaelgVareTilLinje(const QString& tekst) {
    if (m_k.VaelgVare) return m_k.VaelgVare(tekst, koeb(), this);
    if (!m_k.Ordre || !m_k.Ordre->Linjer.VareListe || tekst.trimmed().isEmpty()) return -1;
    return FindVare(*m_k.Ordre->Linjer.VareListe, tekst.trimmed());
}

bool TfrmFaktura::HentKort() {
    const QString nr = txtDebKred->text().trimmed();
    const int i = kortIndeks(nr);
    if (i < 0) return false;
    IndsaetKort(m_k.Ordre->KortListe->at(i), 0);
    return true;
}

void TfrmFaktura::IndsaetKort(const QString& kortlinje, int mode) {
    const QStringList f = KortFelter(kortlinje);
    if (mode == 1) {
        memLevAdr->setPlainText(KortAdresseblok(f).join(u'\n'));
        return;
    }
    saetTekst(memLevAdr, f.at(17));
    txtDebKred->setText(f.at(0));
    memAdresse->setPlainText(KortAdresseblok(f).join(u'\n'));
    if (!f.at(8).isEmpty()) txtEmail->setText(f.at(8));
    m_gruppesektion = koeb() ? QStringLiteral("KredGrp\\") + f.at(11) : QStringLiteral("DebGrp\\") + f.at(10);
    if (m_eksisterende || !m_k.Ordre || !m_k.Ordre->Ini) return;
    const TIniStrList& ini = *m_k.Ordre->Ini;
    const QString valuta = ini.ReadString(m_gruppesektion, QStringLiteral("Valuta"), cmbValuta->currentText());
    const int v = cmbValuta->findText(valuta);
    cmbValuta->setCurrentIndex(v);
    dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(ini, m_gruppesektion, dato(dtpDato))));
    if (m_art == 0 || m_art == 12) {
        const bool laast = f.at(28) == QStringLiteral("1");
        if (laast)
            m_svarer.Besked(QStringLiteral("Debitoren er låst for fakturering."), QStringLiteral("Advarsel"),
                            MB_OK | MB_ICONWARNING);
        btnOK->setEnabled(!laast);
    }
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
    setWindowTitle(t);
}

void TfrmFaktura::AabnBilag(const TFakturaRec& rec, bool kopi) {
    m_aabnet = rec;
    m_art = rec.Type;
    const QString mappe = m_k.Ordre ? m_k.Ordre->Mappe : QString();
    QString linjer;
    try {
        linjer = HentFakturalinjer(rec.Id, rec.Type, mappe);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }
    TLinjeRaekker r = RaekkerFraLinjer(linjer);
    saetRaekker(r);
    TFakturaTekster t;
    BilagTekster tomme;
    HentFakturaTekster(rec.Id, rec.Type, QString(), m_k.Ordre && m_k.Ordre->Tekster ? *m_k.Ordre->Tekster : tomme, t);
    saetTekst(memAdresse, t[0]);
    saetTekst(memLevAdr, t[1]);
    saetTekst(memNote, t[2]);
    txtEx[0]->setText(t[4]);
    txtEx[1]->setText(t[5]);
    for (int i = 0; i < 4; ++i)
        txtEx[2 + i]->setText(t[9 + i]);
    if (!t[17].isEmpty()) txtEmail->setText(t[17]);

    const double flyt = kopi ? idag() - rec.Dato : 0;
    dtpDato->setDate(SerialToQDate(rec.Dato + flyt));
    dtpForfald->setDate(SerialToQDate(rec.Forfald + flyt));
    const int v = cmbValuta->findText(rec.Valuta);
    if (v >= 0) cmbValuta->setCurrentIndex(v);
    cmbSprog->setCurrentIndex(rec.Sprog < cmbSprog->count() ? rec.Sprog : 0);
    if (rec.KredFakNr != 0) txtKredFakNr->setText(QString::number(rec.KredFakNr));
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
                if (kopi && m_k.Ordre->Ini)
                    dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
                break;
            }
        }
    }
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

void TfrmFaktura::KrediterFaktura(const TFakturaRec& faktura) {
    m_art = ErKoebsside(faktura.Type) ? 3 : 1;
    AabnBilag(faktura, true);
    m_art = ErKoebsside(faktura.Type) ? 3 : 1;
    m_modregning = faktura.Fakturanr != 0 ? QString::number(faktura.Fakturanr) : QString();
    opdaterTitel();
}

void TfrmFaktura::initialize() {
    m_konverteret = false;
    for (QWidget* w : std::initializer_list<QWidget*>{chkBogfoer, txtDebKred, btnVaelg, dtpDato, dtpForfald, cmbValuta,
                                                      memAdresse})
        w->setEnabled(!m_bogfoert);
    isgVarer->GridOptions().editing = !m_bogfoert;
    chkBogfoer->setVisible(m_art != 12);
    btnKonverter->setVisible(m_art == 12);
    opdaterTitel();
    isgVarer->setCurrentCellQuiet(1, 1);
    m_celleVarenr = isgVarer->Cells(1, 1);
    m_linjerAendret = false;
    BeregnTotaler();
    m_initialiseret = true;
}

void TfrmFaktura::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!m_initialiseret) {
        initialize();
        txtDebKred->setFocus();
    }
}

void TfrmFaktura::Konverter() {
    if (m_art != 12) return;
    m_konverteret = true;
    m_art = 0;
    btnKonverter->hide();
    chkBogfoer->show();
    dtpDato->setDate(SerialToQDate(idag()));
    if (!m_gruppesektion.isEmpty() && m_k.Ordre && m_k.Ordre->Ini)
        dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
    const bool eks = m_eksisterende;
    opdaterTitel();
    m_eksisterende = eks;
}

QStringList TfrmFaktura::raekke(int r) const {
    QStringList l;
    for (int f = 0; f < kLinjefelter; ++f)
        l.append(isgVarer->Cells(f + 1, r));
    return l;
}

void TfrmFaktura::saetRaekke(int r, const QStringList& l) {
    for (int f = 0; f < kLinjefelter; ++f)
        isgVarer->setCells(f + 1, r, l.value(f));
}

TLinjeRaekker TfrmFaktura::raekker() const {
    TLinjeRaekker ud;
    for (int r = 1; r < isgVarer->RowCount(); ++r)
        ud.append(raekke(r));
    return ud;
}

void TfrmFaktura::saetRaekker(const TLinjeRaekker& r) {
    isgVarer->setRowCount(std::max<int>(2, int(r.size()) + 1));
    for (int i = 1; i < isgVarer->RowCount(); ++i)
        saetRaekke(i, i - 1 < r.size() ? r.at(i - 1) : QStringList());
}

QString TfrmFaktura::HentLinjer() const {
    return LinjerFraRaekker(raekker());
}

void TfrmFaktura::beregnLinje(int r) {
    if (!m_k.Ordre || r < 1 || r >= isgVarer->RowCount()) return;
    QStringList l = raekke(r);
    bool tom = true;
    for (const QString& f : l)
        tom = tom && f.trimmed().isEmpty();
    if (tom) return;
    try {
        BeregnBilagslinje(l, dato(dtpDato), m_k.Ordre->Linjer);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return;
    }
    saetRaekke(r, l);
}

void TfrmFaktura::slaaVareOp(int r) {
    const QString tekst = isgVarer->Cells(1, r);
    const int i = VaelgVareTilLinje(tekst);
    if (i < 0) {
        isgVarer->setCells(12, r, QString());
        isgVarer->setCells(13, r, QString());
        return;
    }
    QStringList vare = LeesKommatekst(m_k.Ordre->Linjer.VareListe->at(i));
    QString ignoreret;
    TjekVarepost(vare, ignoreret);
    TLinjeRaekker alle = raekker();
    QStringList mangler;
    IndsaetVareILinjer(alle, r - 1, vare, QStringLiteral(","), false, QString(), koeb(), cmbValuta->currentText(),
                       dato(dtpDato), m_k.Ordre->Linjer, &mangler);
    saetRaekker(alle);
    for (const QString& nr : mangler)
        m_svarer.Besked(QStringLiteral("Kvistborg kan ikke finde varenr. %1, som indgår i styklisten på den valgte vare "
                                       "\"%2 %3\".")
                            .arg(nr, vare.value(0), vare.value(1)),
                        QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
    m_celleVarenr = isgVarer->Cells(1, r);
    m_linjerAendret = false;
    BeregnTotaler();
}

void TfrmFaktura::forladerCelle(int col, int row) {
    if (row < 1 || row >= isgVarer->RowCount()) return;
    if (col == 1 && isgVarer->Cells(1, row) != m_celleVarenr) {
        slaaVareOp(row);
        return;
    }
    if (m_linjerAendret) {
        beregnLinje(row);
        BeregnTotaler();
    }
}

void TfrmFaktura::sletLinje(int r) {
    if (r < 1 || r >= isgVarer->RowCount()) return;
    if (m_svarer.Besked(QStringLiteral("Slet linje %1?").arg(r), QStringLiteral("Slet linje"),
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QString markoer = isgVarer->Cells(12, r).leftJustified(3, u' ');
    if (markoer.at(1) != u' ' && markoer.at(1) != u'1' &&
        m_svarer.Besked(QStringLiteral("Varen har en stykliste, som også vil blive slettet. Ønsker du at fortsætte?"),
                        QStringLiteral("Slet linje"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TLinjeRaekker alle = raekker();
    SletLinjeMedStykliste(alle, r - 1);
    isgVarer->HideEditor();
    saetRaekker(alle);
    isgVarer->setCurrentCellQuiet(1, std::min(r, isgVarer->RowCount() - 1));
    m_celleVarenr = isgVarer->Cells(1, isgVarer->Row());
    BeregnTotaler();
    isgVarer->ShowEditor();
}

void TfrmFaktura::naesteCelle() {
    int col = isgVarer->Col() + 1;
    int row = isgVarer->Row();
    while (col < kKolonner && (kanIkkeIndtastes(col - 1) || isgVarer->ColWidths(col) < 0))
        ++col;
    if (col >= kKolonner) {
        col = 1;
        ++row;
        if (row >= isgVarer->RowCount()) {
            forladerCelle(isgVarer->Col(), isgVarer->Row());
            isgVarer->setRowCount(isgVarer->RowCount() + 1);
        }
    }
    isgVarer->FocusCell(col, row);
}

void TfrmFaktura::gridTast(int& key, Qt::KeyboardModifiers mods) {
    if (m_bogfoert) return;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(mods & Qt::ControlModifier)) {
        naesteCelle();
        key = 0;
    } else if (key == Qt::Key_Down && isgVarer->Row() == isgVarer->RowCount() - 1) {
        const QStringList l = raekke(isgVarer->Row());
        bool tom = true;
        for (const QString& f : l)
            tom = tom && f.trimmed().isEmpty();
        if (!tom) {
            forladerCelle(isgVarer->Col(), isgVarer->Row());
            isgVarer->setRowCount(isgVarer->RowCount() + 1);
            isgVarer->FocusCell(1, isgVarer->RowCount() - 1);
        }
        key = 0;
    } else if (key == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        const int r = isgVarer->Row();
        key = 0;
        sletLinje(r);
    } else if (key == Qt::Key_Delete) {
        const int felt = isgVarer->Col() - 1;
        if (felt != 1 && felt != 4) m_linjerAendret = true;
    }
}

void TfrmFaktura::BeregnTotaler() {
    const QString linjer = HentLinjer();
    const TBilagstotaler t = BeregnBilagstotaler(linjer, m_k.MomsLinjevis);
    m_netto = t.Netto.value();
    m_moms = t.Moms.value();
    m_brutto = t.Brutto.value();
    lblNetto->setText(FormatAmount(m_netto));
    lblMoms->setText(FormatAmount(m_moms));
    lblBrutto->setText(FormatAmount(m_brutto));
    // The margin: the lines' cost (field 15 per unit, in the base currency) against their net.
    qint64 kost = 0, salg = 0;
    for (const QStringList& l : raekker()) {
        if (l.value(8).isEmpty()) continue;
        double q = 1;
        if (!l.value(3).trimmed().isEmpty() && !TryStrToFloat(l.value(3).trimmed(), q)) q = 0;
        kost += RoundHalfAway(static_cast<long double>(StrToInt64Lenient(l.value(15))) * q);
        salg += StrToInt64Lenient(l.value(8));
    }
    const qint64 salgBasis = RoundHalfAway(static_cast<long double>(salg) * m_kurs / 100.0L);
    lblKoebspris->setText(FormatAmount(kost));
    lblDaekningsbidrag->setText(FormatAmount(salgBasis - kost));
    lblDaekningsgrad->setText(DaekningsgradTekst(salgBasis, kost));
    const TVaegtOgRumfang vr = BeregnVaegtOgRumfang(linjer);
    lblVaegt->setText(FormatFloat(vr.Vaegt, 2, true));
    lblRumfang->setText(FormatFloat(vr.Rumfang, 2, true));
    m_linjerAendret = false;
}

void TfrmFaktura::btnOKClick() {
    if (!m_k.Ordre) return;
    // A cell being edited is taken in first.
    forladerCelle(isgVarer->Col(), isgVarer->Row());
    beregnLinje(isgVarer->Row());
    BeregnTotaler();
    if (koeb() && txtKredFakNr->text().toLongLong() > 4294967295LL) {
        m_svarer.Besked(QStringLiteral("Kvistborg kan ikke håndtere kreditorbilagsnumre, der er større end 4.294.967.295."),
                        QStringLiteral("Fejl"), MB_OK | MB_ICONWARNING);
        return;
    }
    const TLinjeRaekker alle = raekker();
    const bool bogfoer = chkBogfoer->isVisible() && chkBogfoer->isChecked() && m_art != 12 && !m_bogfoert;
    if (!m_bogfoert && !bogfoer) {
        int nr = 0;
        for (const QStringList& l : alle) {
            ++nr;
            if (!l.value(8).isEmpty() && l.value(2).trimmed().isEmpty() &&
                m_svarer.Besked(QStringLiteral("Linje %1: Der er ikke angivet en gyldig konto til kontering af varen %2. "
                                               "Varen medregnes derfor ikke i bilagets saldo.\r\nØnsker du at fortsætte?")
                                    .arg(nr)
                                    .arg(l.value(1)),
                                QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING) != IDYES)
                return;
        }
    }
    if (!m_bogfoert && !bogfoer && txtDebKred->text().trimmed().isEmpty() && m_brutto == 0 &&
        m_svarer.Besked(QStringLiteral("Du har ikke valgt et %1nr., og fakturaens bruttobeløb er 0,00. Ønsker du at "
                                       "gemme fakturaen?")
                            .arg(koeb() ? QStringLiteral("kreditor") : QStringLiteral("debitor")),
                        QStringLiteral("Gem faktura"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    // The header from the form.
    TBilagTilGemning g;
    TFakturaRec& rec = g.Rec;
    rec = m_bogfoert ? m_aabnet : TFakturaRec();
    rec.Fakturanr = m_bogfoert ? m_fakturanr : 0;
    rec.Id = m_eksisterende ? m_bilagsId : 0;
    rec.Type = quint8(m_art);
    if (!m_bogfoert) {
        rec.Dato = dato(dtpDato);
        rec.Forfald = dato(dtpForfald);
        rec.Moms = m_moms;
        rec.Brutto = m_brutto;
        rec.Saldo = m_brutto;
        rec.Valuta = cmbValuta->currentText().left(3);
        rec.Kurs = m_kurs;
        if (m_k.Ordre->Linjer.HentKurs) {
            const double kurs = m_k.Ordre->Linjer.HentKurs(rec.Valuta);
            if (kurs > 0) rec.Kurs = kurs;
        }
        const int kort = kortIndeks(txtDebKred->text());
        rec.Konto = kort >= 0 ? KortFelter(m_k.Ordre->KortListe->at(kort)).at(koeb() ? 20 : 19).toUInt() : 0;
        if (koeb()) rec.KredFakNr = quint32(txtKredFakNr->text().toLongLong() & 0xFFFFFFFF);
        rec.Flag = m_k.Ordre->FakturaInklMoms ? 2 : 0;
    }
    rec.Sprog = quint8(std::max(0, cmbSprog->currentIndex()));
    g.Linjer = LinjerFraRaekker(alle);
    g.OprindeligeLinjer = m_oprindeligeLinjer;
    g.Eksisterende = m_eksisterende;
    g.Bogfoert = m_bogfoert;
    g.Bogfoer = bogfoer;
    g.Konverteret = m_konverteret;
    g.Modregning = m_modregning;
    g.Tekster[0] = tekstAf(memAdresse);
    g.Tekster[1] = tekstAf(memLevAdr);
    g.Tekster[2] = tekstAf(memNote);
    g.Tekster[4] = txtEx[0]->text();
    g.Tekster[5] = txtEx[1]->text();
    for (int i = 0; i < 4; ++i)
        g.Tekster[9 + i] = txtEx[2 + i]->text();
    g.Tekster[15] = QStringLiteral("0");
    g.Tekster[17] = txtEmail->text();

    // Check the lines before anything is posted or stored.
    if (!m_bogfoert && !bogfoer) {
        QString fejl;
        if (!TjekBilagslinjer(g.Linjer, rec, fejl, m_k.Ordre->Linjer, m_svarer)) {
            if (!fejl.isEmpty())
                m_svarer.Besked(QStringLiteral("Bilaget kan ikke gemmes:") + fejl, QStringLiteral("Fejl"),
                                MB_OK | MB_ICONERROR);
            return;
        }
    }
    btnOK->setEnabled(false);
    QString fejl;
    const bool ok = GemBilag(g, *m_k.Ordre, m_k.Bogfoer, m_svarer, fejl);
    btnOK->setEnabled(true);
    if (!ok) {
        m_svarer.Besked((bogfoer ? QStringLiteral("Kvistborg bogfører ikke fakturaen.\r\n")
                                 : QStringLiteral("Kvistborg kunne ikke gemme bilaget.\r\n")) +
                            fejl,
                        QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
        BeregnTotaler();
        return;
    }
    m_gemt = g.Rec;
    // Printing and e-mail of documents come with the output of documents; until then the user is
    // told that this document was stored without being printed or sent.
    if (chkUdskriv->isChecked() || chkEmail->isChecked())
        m_svarer.Besked(QStringLiteral("Bilaget er gemt. Udskrift og e-mail af bilag er ikke tilgængelig endnu."),
                        QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
    accept();
}

bool TfrmFaktura::eventFilter(QObject* o, QEvent* e) {
    // F9 in the card number opens the card picker.
    if (o == txtDebKred && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9 &&
        txtDebKred->isEnabled()) {
        btnVaelg->click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kvist
