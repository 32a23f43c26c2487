// The document editor's side grid: reminder dates, a purchase invoice's payment or the margin,
// built under its caption bar with its show/hide button.
#include "documents/forms/frm_faktura.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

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
#include "platform/gui/window_place.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

void TfrmFaktura::byggSidegitter(QHBoxLayout* bund) {
    // The side grid under its caption bar; the button beside the caption shows or hides it.
    auto* side = new QVBoxLayout;
    bund->addLayout(side);
    m_side = side;
    m_sideVed = bund;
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
    // Whatever fills a value, the grid keeps it whole.
    connect(isgRykker, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (it && it->column() == 1) tilpasSidegitter(false);
    });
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

TBilagsudkast TfrmFaktura::udkast(bool medLinjer) const {
    // Without an open set nothing is converted: no base currency, no rates.
    static const TBilagslinjeKontekst ingen = [] {
        TBilagslinjeKontekst k;
        k.Basisvaluta.clear();
        return k;
    }();
    TBilagsudkast u(m_k.Ordre ? m_k.Ordre->Linjer : ingen);
    u.Art = m_art;
    u.Dato = dato(dtpDato);
    u.Valuta = cmbValuta->currentText();
    u.Bogfoert = m_bogfoert;
    u.MomsLinjevis = m_k.MomsLinjevis;
    if (medLinjer) u.Raekker = raekker();
    return u;
}

void TfrmFaktura::advarOmKurs() {
    if (Stille || m_kursAdvaret) return;
    m_kursAdvaret = true;
    m_svarer.Besked(QStringLiteral("Der er ikke angivet en gyldig kurs for valutaen %1.").arg(cmbValuta->currentText()),
                    QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
}

std::pair<qint64, qint64> TfrmFaktura::linjeSalgOgKost(const QStringList& l) {
    const TSalgOgKost s = udkast(false).SalgOgKost(l);
    if (s.Kurs > 0) m_kurs = s.Kurs;
    if (s.KursMangler) advarOmKurs();
    return {s.Netto, s.Kost};
}

bool TfrmFaktura::ViserDaekningsbidrag() const {
    return udkast(false).ViserDaekningsbidrag();
}

void TfrmFaktura::beregnDaekningsbidrag(const TBilagsudkast& u, bool fortaelKurs) {
    if (!u.ViserDaekningsbidrag()) return;
    const TDaekningsbidrag d = u.Daekningsbidrag();
    if (d.Kurs > 0) m_kurs = d.Kurs;
    if (fortaelKurs) {
        m_kursAdvaret = false;
        if (d.KursMangler) advarOmKurs();
    }
    isgRykker->item(0, 1)->setText(d.ForStort ? QString() : FormatAmount(d.Kost));
    isgRykker->item(1, 1)->setText(d.ForStort ? QString() : FormatAmount(d.Bidrag()));
    isgRykker->item(2, 1)->setText(d.ForStort ? QString() : QLocale().toString(d.Grad, 'f', 1) + QStringLiteral("%"));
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
    isgRykker->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    isgRykker->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int hoejde = 2 * isgRykker->frameWidth();
    for (int r = 0; r < 4; ++r)
        hoejde += isgRykker->rowHeight(r);
    isgRykker->setFixedHeight(hoejde);
    tilpasSidegitter(true);
}

void TfrmFaktura::tilpasSidegitter(bool altid) {
    // The grid shows its titles and its values whole, at least room for a large amount; a value
    // wider than that (a margin of a million items) widens it.
    const QFontMetrics fm(isgRykker->font());
    const int luft = 2 * (isgRykker->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, isgRykker) + 1) + 12;
    int titelBredde = 110;
    int vaerdiBredde = fm.horizontalAdvance(QStringLiteral("-9.999.999,99")) + luft;
    for (int r = 0; r < 4; ++r) {
        titelBredde = std::max(titelBredde, fm.horizontalAdvance(isgRykker->item(r, 0)->text()) + luft);
        vaerdiBredde = std::max(vaerdiBredde, fm.horizontalAdvance(isgRykker->item(r, 1)->text()) + luft);
    }
    isgRykker->setColumnWidth(0, titelBredde);
    const int bredde = titelBredde + vaerdiBredde + 2 * isgRykker->frameWidth();
    if (!altid && isgRykker->minimumWidth() == bredde) return;
    isgRykker->setMinimumWidth(bredde);
    // The window is at least as wide as its parts need with the grid beside the actions; where
    // that is wider than the screen has room for, the grid goes under the totals, in the room
    // above OK and Annuller.
    if (QLayout* l = m_indhold->layout()) {
        const int rum = skaermplads().width();
        const auto behov = [l] {
            l->invalidate();
            l->activate();
            return l->totalMinimumSize().width();
        };
        if (m_side && m_sideVed && m_totaler) {
            if (m_sideVed->indexOf(m_side) < 0) {
                m_totaler->removeItem(m_side);
                m_sideVed->addLayout(m_side);
            }
            if (behov() > rum) {
                m_sideVed->removeItem(m_side);
                m_totaler->addLayout(m_side, 4, 0, 1, 2);
            }
        }
        behov();
        givIndholdetPlads();
    }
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
    // A date typed short is completed against the document's date; anything else stays as typed
    // (OK names it).
    QString dato = tekst;
    if (CompleteDateText(dato, QDateToSerial(dtpDato->date()))) c->setText(dato);
}

} // namespace kvist
