// The document editor's side grid: reminder dates, a purchase invoice's payment or the margin,
// built under its caption bar with its show/hide button.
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
#include <QScrollBar>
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

namespace kvist {

void TfrmFaktura::byggSidegitter(QHBoxLayout* bund) {
    // The side grid under its caption bar; the button beside the caption shows or hides it.
    auto* side = new QVBoxLayout;
    bund->addLayout(side);
    auto* sidetop = new QHBoxLayout;
    txbRykkerstatus = new QLabel;
    txbRykkerstatus->setObjectName(QStringLiteral("txbRykkerstatus"));
    QFont fedTitel = txbRykkerstatus->font();
    fedTitel.setBold(true);
    txbRykkerstatus->setFont(fedTitel);
    farvBjaelker();
    btnVisSkjul = new QToolButton;
    btnVisSkjul->setObjectName(QStringLiteral("btnVisSkjul"));
    btnVisSkjul->setText(QStringLiteral("Skjul"));
    btnVisSkjul->setToolTip(QStringLiteral("Skjul"));
    btnVisSkjul->setFocusPolicy(Qt::NoFocus);
    sidetop->addWidget(txbRykkerstatus, 1);
    sidetop->addWidget(btnVisSkjul);
    side->addLayout(sidetop);
    isgRykker = new QTableWidget(4, 2);
    isgRykker->setObjectName(QStringLiteral("isgRykker"));
    isgRykker->horizontalHeader()->hide();
    isgRykker->verticalHeader()->hide();
    isgRykker->setColumnWidth(0, 110);
    isgRykker->horizontalHeader()->setStretchLastSection(true);
    isgRykker->setMaximumHeight(4 * isgRykker->verticalHeader()->defaultSectionSize() + 4);
    isgRykker->setTabKeyNavigation(false);
    for (int r = 0; r < 4; ++r) {
        auto* titel = new QTableWidgetItem;
        titel->setFlags(Qt::ItemIsEnabled);
        titel->setBackground(palette().button());
        isgRykker->setItem(r, 0, titel);
        isgRykker->setItem(r, 1, new QTableWidgetItem);
    }
    side->addWidget(isgRykker);
    side->addStretch(1);
}

void TfrmFaktura::forbindSidegitter() {
    connect(btnVisSkjul, &QToolButton::clicked, this, [this] { VisDaekningsbidrag(!isgRykker->isVisible()); });
    connect(isgRykker, &QTableWidget::currentCellChanged, this, [this](int row, int col, int forrigeRaekke, int) {
        if (forrigeRaekke >= 0 && forrigeRaekke != row) tjekRykkerCelle(forrigeRaekke);
        if (col == 0 && row >= 0) isgRykker->setCurrentCell(row, 1);
    });
    connect(btnKontantKonto, &QPushButton::clicked, this, [this] {
        if (m_k.Ordre && m_k.Ordre->Linjer.Kontoplanen)
            VaelgKontoTilFelt(this, *m_k.Ordre->Linjer.Kontoplanen, false, txtKontantKonto, ktDriftStatus);
    });
}

std::pair<qint64, qint64> TfrmFaktura::linjeSalgOgKost(const QStringList& l) {
    double q = 1;
    if (!l.value(3).trimmed().isEmpty() && !TryStrToFloat(NormalizeDecimalText(l.value(3).trimmed()), q)) q = 1;
    const qint64 netto = StrToInt64Lenient(l.value(8));
    // The cost per unit is kept in the base currency; the margin is shown in the document's.
    const long double kostBasis = static_cast<long double>(StrToInt64Lenient(l.value(15))) * q;
    qint64 kost = qint64(std::nearbyint(kostBasis)); // to nearest, ties to even
    const QString valuta = cmbValuta->currentText();
    const QString basis = m_k.Ordre ? m_k.Ordre->Linjer.Basisvaluta : QString();
    if (kost != 0 && !basis.isEmpty() && valuta.compare(basis, Qt::CaseInsensitive) != 0) {
        const double kurs = m_k.Ordre->Linjer.HentKurs ? m_k.Ordre->Linjer.HentKurs(valuta) : 0;
        if (kurs > 0) {
            m_kurs = kurs;
            kost = RoundHalfAway(static_cast<long double>(kost) * 100.0L / kurs);
        } else if (!Stille && !m_kursAdvaret) {
            // Told once per computation of the lines, not once per line.
            m_kursAdvaret = true;
            m_svarer.Besked(QStringLiteral("Der er ikke angivet en gyldig kurs for valutaen %1.").arg(valuta),
                            QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        }
    }
    return {netto, kost};
}

bool TfrmFaktura::ViserDaekningsbidrag() const {
    return !m_bogfoert && (m_art == 0 || m_art == 1 || m_art == 12);
}

void TfrmFaktura::beregnDaekningsbidrag(const TLinjeRaekker& alle, bool fortaelKurs) {
    if (!ViserDaekningsbidrag()) return;
    const bool advaret = m_kursAdvaret;
    m_kursAdvaret = !fortaelKurs;
    qint64 netto = 0, kost = 0;
    for (const QStringList& l : alle) {
        const auto [n, k] = linjeSalgOgKost(l);
        if (n == 0 && k == 0) continue;
        netto += n;
        kost += k;
    }
    if (!fortaelKurs) m_kursAdvaret = advaret;
    isgRykker->item(0, 1)->setText(FormatAmount(kost));
    isgRykker->item(1, 1)->setText(FormatAmount(netto - kost));
    const double grad = netto == 0 ? 0.0 : double(netto - kost) * 100.0 / double(netto);
    isgRykker->item(2, 1)->setText(QLocale().toString(grad, 'f', 1) + QStringLiteral("%"));
    isgRykker->item(3, 1)->setText(QString());
}

void TfrmFaktura::VisDaekningsbidrag(bool vis) {
    isgRykker->setVisible(vis);
    btnVisSkjul->setText(vis ? QStringLiteral("Skjul") : QStringLiteral("Vis"));
    btnVisSkjul->setToolTip(btnVisSkjul->text());
    m_skjulDaekningsbidrag = !vis;
    VisLinjeInfo(isgVarer->Row());
}

void TfrmFaktura::opsaetSidegitter() {
    // Kind 3 and a posted credit note have no side grid; a purchase invoice shows its electronic
    // payment, a posted sales invoice its reminders, the other sales documents their margin.
    const bool synlig = !(m_art == 3 || (m_art == 1 && m_bogfoert));
    QStringList titler;
    QString titel;
    if (m_art == 2) {
        titel = QStringLiteral("Elektronisk betaling");
        titler = {QStringLiteral("Kortart"), QStringLiteral("Betalings-ID"), QStringLiteral("Konto-/kred.nr."),
                  QStringLiteral("Kørt")};
    } else if (m_art == 0 && m_bogfoert) {
        titel = QStringLiteral("Rykkerstatus");
        titler = {QStringLiteral("Påmindelse"), QStringLiteral("1. rykker"), QStringLiteral("2. rykker"),
                  QStringLiteral("Inkasso")};
    } else {
        titel = QStringLiteral("Dækningsbidrag");
        titler = {QStringLiteral("Købspris"), QStringLiteral("Dækningsbidrag"), QStringLiteral("Dækningsgrad"),
                  QString()};
    }
    txbRykkerstatus->setText(titel);
    for (int r = 0; r < 4; ++r)
        isgRykker->item(r, 0)->setText(titler.value(r));
    const bool redigerbar = m_art == 2 || m_bogfoert;
    for (int r = 0; r < 4; ++r) {
        QTableWidgetItem* c = isgRykker->item(r, 1);
        c->setFlags(redigerbar ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    txbRykkerstatus->setVisible(synlig);
    // Only the margin can be hidden; the choice is kept in the settings.
    btnVisSkjul->setVisible(synlig && ViserDaekningsbidrag());
    isgRykker->setVisible(synlig && !(ViserDaekningsbidrag() && m_skjulDaekningsbidrag));
    btnVisSkjul->setText(isgRykker->isVisible() ? QStringLiteral("Skjul") : QStringLiteral("Vis"));
}

void TfrmFaktura::tjekRykkerCelle(int row) {
    QTableWidgetItem* c = isgRykker->item(row, 1);
    if (!c || !(c->flags() & Qt::ItemIsEditable)) return;
    const QString tekst = c->text().trimmed();
    if (m_art == 2) {
        // The payment id carries its check digit; the card type and account are taken as typed.
        if (row == 1 && !tekst.isEmpty() && !TjekBetalingsId(tekst))
            m_svarer.Besked(QStringLiteral("Det indtastede betalings-ID er ikke gyldigt."),
                            QStringLiteral("Betalings-ID"), MB_OK | MB_ICONERROR);
        if (row != 3) return;
    }
    if (!m_bogfoert && m_art != 2) return;
    if (tekst.isEmpty() || tekst.startsWith(u'(')) return;
    // A date typed short is completed against the document's date; anything else is no date.
    QString dato = tekst;
    if (!CompleteDateText(dato, QDateToSerial(dtpDato->date()))) dato.clear();
    c->setText(dato);
}

} // namespace kvist
