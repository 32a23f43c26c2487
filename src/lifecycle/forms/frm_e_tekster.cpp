/*
 * Builds the settings tab for the standard texts, a grid with one numbered row per text and its
 * account. The count field governs the grid: each change of it runs txtAntalTeksterChange, which
 * adds or drops rows. Gem writes only the count and the handling mode to the settings record,
 * while the texts are loaded from the set's path in Indlaes and handed out by Tekster.
 * m_teksterAendret records that the grid was touched, and m_fylder keeps the code's own changes of
 * cells from counting as that.
 */
#include "lifecycle/forms/frm_e_tekster.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/forms/frm_konti.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

using namespace efane;

TfrmETekster::TfrmETekster(QTabWidget* pagE, TfrmEFaelles& faelles) : TfrmEFane("tabTekster", pagE, faelles) {
    QWidget* side = this;
    txtAntalTekster = ny<QLineEdit>("txtAntalTekster", side);
    txtAntalTekster->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), txtAntalTekster));
    cmbTekstHaandtering = ny<QComboBox>("cmbTekstHaandtering", side);
    cmbTekstHaandtering->addItems({QStringLiteral("Automatisk"), QStringLiteral("Manuelt af bruger"),
                                   QStringLiteral("Anvend ikke standardtekster")});
    isgTekster = ny<QTableWidget>("isgTekster", side);
    isgTekster->setColumnCount(3);
    isgTekster->setHorizontalHeaderLabels({QString(), kTeksterTitel, kTeksterKontoTitel});
    isgTekster->verticalHeader()->hide();
    isgTekster->setColumnWidth(0, 30);
    isgTekster->setColumnWidth(2, 80);
    isgTekster->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    isgTekster->installEventFilter(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("&Antal standardtekster:"), txtAntalTekster);
    f->addRow(QStringLiteral("Oprettelse og &vedligeholdelse:"), cmbTekstHaandtering);
    auto* v = new QVBoxLayout(side);
    v->addLayout(f);
    v->addWidget(isgTekster);
    pagE->addTab(side, QStringLiteral("Standardtekster"));

    connect(txtAntalTekster, &QLineEdit::textChanged, this, &TfrmETekster::txtAntalTeksterChange);
    connect(isgTekster, &QTableWidget::itemChanged, this, [this] {
        if (!m_fylder) m_teksterAendret = true;
    });
}

void TfrmETekster::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand&) {
    m_fylder = true;
    cmbTekstHaandtering->setCurrentIndex(std::clamp(e.TekstHaandtering, 0, 2));
    // Must come before the cells are filled: the change of text sizes the grid, and the loop below
    // fills only rows that exist. With a count of 5 and 7 stored texts, the first 5 are shown.
    txtAntalTekster->setText(QString::number(e.AntalTekster));
    Standardtekster t;
    try {
        t = IndlaesStandardtekster(e.Sti);
    } catch (const KvistError& fejl) {
        // After an error t is still empty, so the loop below blanks the cells and the tab can be
        // opened all the same.
        VisBesked(fejl.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }
    for (int r = 0; r < isgTekster->rowCount(); ++r) {
        saetCelle(isgTekster, r, 1, t.tekster.value(r));
        saetCelle(isgTekster, r, 2, t.konti.value(r));
    }
    m_teksterAendret = false;
    m_fylder = false;
}

void TfrmETekster::Gem(RegnskabsEgenskaber& e) const {
    e.TekstHaandtering = cmbTekstHaandtering->currentIndex();
    qint64 antal = 0;
    // Text that is not a number, such as an empty field, leaves the count in the record as it was.
    if (TryStrToInt64(txtAntalTekster->text(), antal) && antal >= 0) e.AntalTekster = int(antal);
}

// Takes every row, empty ones included, so the position in both lists is the row number and the
// two lists have the same length.
Standardtekster TfrmETekster::Tekster() const {
    Standardtekster t;
    for (int r = 0; r < isgTekster->rowCount(); ++r) {
        t.tekster << celle(isgTekster, r, 1);
        t.konti << celle(isgTekster, r, 2);
    }
    return t;
}

void TfrmETekster::txtAntalTeksterChange() {
    qint64 n = 0;
    // Half-typed or empty input leaves the grid as it is.
    if (!TryStrToInt64(txtAntalTekster->text(), n) || n < 0 || n > 9999) return;
    // The old value is put back at the end, not simply false, because Indlaes calls this with the
    // flag already set and still has cells to fill.
    const bool fylder = m_fylder;
    m_fylder = true;
    // Rows below the new count disappear with their cells; the remaining rows keep their contents.
    isgTekster->setRowCount(int(n));
    // Every empty number cell gets its row number.
    for (int r = 0; r < isgTekster->rowCount(); ++r) {
        if (celle(isgTekster, r, 0).isEmpty()) {
            auto* item = new QTableWidgetItem(QString::number(r + 1));
            item->setFlags(Qt::ItemIsEnabled);
            isgTekster->setItem(r, 0, item);
        }
        // Creates only the cells that are missing, so texts and accounts already entered survive a
        // change of the count.
        if (!isgTekster->item(r, 1)) isgTekster->setItem(r, 1, new QTableWidgetItem);
        if (!isgTekster->item(r, 2)) isgTekster->setItem(r, 2, new QTableWidgetItem);
    }
    m_fylder = fylder;
}

void TfrmETekster::vaelgTekstKonto(int raekke) {
    QString nummer = celle(isgTekster, raekke, 2), navn, moms;
    // A cancelled choice leaves both the cell and the change flag alone.
    if (!VaelgKonto(this, m_faelles.kontoplan, m_faelles.ingenMoms(), nummer, navn, moms, ktDriftStatus)) return;
    saetCelle(isgTekster, raekke, 2, nummer);
    m_teksterAendret = true;
}

bool TfrmETekster::eventFilter(QObject* obj, QEvent* event) {
    if (obj == isgTekster && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9 && isgTekster->currentColumn() == 2) {
            vaelgTekstKonto(isgTekster->currentRow());
            return true;
        }
        // Any other key pressed in the grid sets the flag, arrow keys included, so it means that
        // the texts may have changed, not that they differ.
        m_teksterAendret = true;
    }
    return TfrmEFane::eventFilter(obj, event);
}

} // namespace kvist
