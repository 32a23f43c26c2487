// The document editor's pickers in the lines grid: F9 and the cell's button per column (items,
// standard texts, accounts, units, cases), the action's caption following the column, and the
// pick list under a cell with its highlight following what is typed.
#include "documents/forms/frm_faktura.h"

#include <algorithm>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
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
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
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
#include "documents/lines_texts.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/colours.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_helpers.h"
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

// Works only while the list is open over the column being edited. m_celleliste holds the field
// number, one below the grid column, so field 1 belongs to column 2. Typing that matches no entry
// leaves the highlight where it was.
void TfrmFaktura::fremhaevICelleliste() {
    // The standard texts follow the text column, the units the unit column.
    if (!lstCelleliste->isVisible() || !isgVarer->InplaceEditor() || m_celleliste < 0 ||
        isgVarer->Col() != m_celleliste + 1)
        return;
    // Every string starts with the empty one, so the loop is barred for a blank text; otherwise
    // clearing the cell would move the highlight to the first entry.
    const QString start = isgVarer->InplaceEditor()->text().trimmed();
    for (int i = 0; i < lstCelleliste->count() && !start.isEmpty(); ++i)
        if (lstCelleliste->item(i)->text().startsWith(start, Qt::CaseInsensitive)) {
            lstCelleliste->setCurrentRow(i);
            break;
        }
}

// A negative kolonne means the cursor's column. Grid columns are one ahead of the line fields, so
// column 3 gives field 2 and the caption for accounts.
void TfrmFaktura::opdaterVaelg(int kolonne) {
    const int felt = (kolonne < 0 ? isgVarer->Col() : kolonne) - 1;
    const bool synlig = fakturaHarVaelger(felt);
    actVaelg->setText((felt == 0 || felt == 4)  ? QStringLiteral("Vare...")
                      : felt == 1              ? QStringLiteral("Tekst...")
                      : felt == 2              ? QStringLiteral("Konto...")
                                               : QStringLiteral("Sag..."));
    actVaelg->setVisible(synlig);
    // On a posted document the action stays visible but cannot be used.
    actVaelg->setEnabled(synlig && !m_bogfoert);
}

// Sends the current cell to the picker of its column: 2 and 5 open the list under the cell, 3 the
// accounts, 14 the cases and 1 the items. Other columns do nothing, and a posted document is left
// alone whichever way the call came.
void TfrmFaktura::VaelgICelle() {
    if (m_bogfoert) return;
    const int felt = isgVarer->Col() - 1;
    const int r = isgVarer->Row();
    if (felt == 1 || felt == 4) {
        VisCelleliste();
    } else if (felt == 2) {
        vaelgKontoICelle();
    } else if (felt == 13) {
        vaelgSagICelle();
    } else if (felt == 0) {
        if (m_k.VaelgVarer) {
            // The supplier of a purchase: the card's number and its address's first line.
            const QString navn = memAdresse->toPlainText().section(u'\n', 0, 0);
            const QStringList valgt = m_k.VaelgVarer(isgVarer->Cells(1, r), koeb(), txtDebKred->text().trimmed(), navn, this);
            isgVarer->setFocus();
            if (!valgt.isEmpty()) indsaetValgteVarer(valgt);
            return;
        }
        // The fallback when no VaelgVarer is set picks a single item. A blank cell searches with
        // "*", and the result is an index into VareListe, negative when there is nothing to
        // insert.
        const int i = VaelgVareTilLinje(isgVarer->Cells(1, r).trimmed().isEmpty() ? QStringLiteral("*")
                                                                                   : isgVarer->Cells(1, r));
        if (i >= 0 && m_k.Ordre && m_k.Ordre->Linjer.VareListe)
            indsaetValgteVarer({HentFoersteFelt(m_k.Ordre->Linjer.VareListe->at(i))});
    }
}

// Fills the current row with the first number and opens a new row for each further one. After each
// item r points at the last row filled: if it was 3 and slaaVareOp reports two more rows, it
// becomes 5, and the next item goes in row 6.
void TfrmFaktura::indsaetValgteVarer(const QStringList& varenumre) {
    int r = isgVarer->Row();
    isgVarer->HideEditor();
    bool foerste = true;
    for (const QString& nr : varenumre) {
        if (!foerste) {
            // Each further item gets a row of its own below the rows the one before it filled; the
            // lines that follow move down, none is written over.
            TLinjeRaekker alle = raekker();
            QStringList tom;
            for (int f = 0; f < kLinjefelter; ++f)
                tom.append(QString());
            // List index r is the place just after grid row r, since the list counts from 0 and
            // the lines from row 1. The limit keeps the index inside the list when the grid row
            // lies beyond the rows returned.
            alle.insert(std::min<int>(r, int(alle.size())), tom);
            saetRaekker(alle);
            ++r;
        }
        foerste = false;
        isgVarer->setCurrentCellQuiet(1, r);
        isgVarer->setCells(1, r, nr);
        r += slaaVareOp(r);
        // Read from the cursor's row, since r may by now have moved down past the item's own row.
        m_celleVarenr = isgVarer->Cells(1, isgVarer->Row());
    }
    isgVarer->setCurrentCellQuiet(1, r);
    VisLinjeInfo(r);
    isgVarer->ShowEditor();
}

// nummer goes in as the cell's account and comes back as the chosen one; a cancelled pick changes
// nothing.
void TfrmFaktura::vaelgKontoICelle() {
    if (!m_k.Ordre || !m_k.Ordre->Linjer.Kontoplanen) return;
    const int r = isgVarer->Row();
    QString nummer = isgVarer->Cells(3, r).trimmed(), navn, kode;
    const bool valgt = VaelgKonto(this, *m_k.Ordre->Linjer.Kontoplanen, ingenMoms(), nummer, navn, kode, ktDriftStatus);
    isgVarer->setFocus();
    if (!valgt) return;
    isgVarer->setCells(3, r, nummer);
    // An open editor holds its own text and would otherwise keep showing the old number.
    if (isgVarer->InplaceEditor() && isgVarer->Col() == 3) isgVarer->InplaceEditor()->setText(nummer);
    // The account bears on the line's VAT, so the line is calculated again, and before the totals
    // that add it up.
    beregnLinje(r);
    BeregnTotaler();
    VisLinjeInfo(r);
}

void TfrmFaktura::vaelgSagICelle() {
    if (!m_k.VaelgSag) return;
    const int r = isgVarer->Row();
    const QString sag = m_k.VaelgSag(this);
    isgVarer->setFocus();
    if (sag.isEmpty()) return;
    isgVarer->setCells(14, r, sag);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == 14) isgVarer->InplaceEditor()->setText(sag);
    // The case number shows whole, in the cell and beside the cell's button.
    isgVarer->UdvidTilTekst(14, sag);
}

// Opens the list for the text or unit column, or closes it when it is already open, so the same
// call works both ways.
void TfrmFaktura::VisCelleliste() {
    if (lstCelleliste->isVisible()) {
        lukCelleliste();
        return;
    }
    const int felt = isgVarer->Col() - 1;
    lstCelleliste->clear();
    if (felt == 1) {
        // The set's standard texts, sorted, each with its account when it has one.
        QList<std::pair<QString, QString>> tekster = m_k.Standardtekster ? m_k.Standardtekster()
                                                                          : QList<std::pair<QString, QString>>();
        std::sort(tekster.begin(), tekster.end(),
                  [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
        for (const auto& [tekst, konto] : tekster) {
            if (tekst.trimmed().isEmpty()) continue;
            auto* i = new QListWidgetItem(tekst, lstCelleliste);
            qint64 nr = 0;
            // Only a text with a readable account number gets one attached; for the others the
            // data reads back as 0, which vaelgFraCelleliste takes as no account.
            if (TryStrToInt64(konto.trimmed(), nr)) i->setData(Qt::UserRole, nr);
        }
    } else if (felt == 4) {
        for (const QString& enhed : LeesKommatekst(QString::fromUtf8(kFakturaEnheder)))
            new QListWidgetItem(enhed, lstCelleliste);
    } else {
        return;
    }
    if (lstCelleliste->count() == 0) return;
    // Set only once the list has entries, since a field number here tells the other methods which
    // column the open list serves.
    m_celleliste = felt;
    const QRect celle = isgVarer->CellRect(isgVarer->Col(), isgVarer->Row());
    const QPoint under = isgVarer->viewport()->mapTo(this, celle.bottomLeft());
    // At most 12 rows show and the rest scroll: with rows of 20 pixels, 3 entries give a height of
    // 64 and 30 entries give 244.
    const int hoejde = lstCelleliste->sizeHintForRow(0) * std::min(12, lstCelleliste->count()) + 4;
    // As wide as the cell, and wide enough for its longest entry beside the scroll bar.
    const int laengste = lstCelleliste->sizeHintForColumn(0) + 2 * lstCelleliste->frameWidth() + 4 +
                         (lstCelleliste->count() > 12 ? lstCelleliste->verticalScrollBar()->sizeHint().width() : 0);
    lstCelleliste->setGeometry(under.x(), under.y() + 1, std::max({celle.width() + 1, 120, laengste}), hoejde);
    // The highlight starts at the first entry that begins with the cell's text.
    const QString start = isgVarer->Cells(isgVarer->Col(), isgVarer->Row()).trimmed();
    int valgt = 0;
    for (int i = 0; i < lstCelleliste->count() && !start.isEmpty(); ++i)
        if (lstCelleliste->item(i)->text().startsWith(start, Qt::CaseInsensitive)) {
            valgt = i;
            break;
        }
    lstCelleliste->setCurrentRow(valgt);
    lstCelleliste->show();
    lstCelleliste->raise();
    // While the list is open, Esc closes it rather than the window.
    btnAnnuller->setShortcut(QKeySequence());
}

// The -1 marks that no list is open, so a caller that needs the field must read m_celleliste
// first.
void TfrmFaktura::lukCelleliste() {
    lstCelleliste->hide();
    m_celleliste = -1;
    isgVarer->setFocus();
}

// The field and row are read up front, because lukCelleliste resets m_celleliste. With no current
// entry nothing is inserted and the list just closes.
void TfrmFaktura::vaelgFraCelleliste() {
    QListWidgetItem* i = lstCelleliste->currentItem();
    const int felt = m_celleliste;
    const int r = isgVarer->Row();
    if (i && felt >= 0) {
        // A standard text with an existing account brings the account along.
        const qint64 konto = i->data(Qt::UserRole).toLongLong();
        // An account missing from the chart is passed over: the text is still inserted, and the
        // row keeps the account it had.
        if (felt == 1 && konto > 0 && m_k.Ordre && m_k.Ordre->Linjer.Kontoplanen &&
            KontoFindes(m_k.Ordre->Linjer.Kontoplanen->kontoNavne(), konto)) {
            isgVarer->setCells(3, r, QString::number(konto));
            m_linjerAendret = true;
        }
        isgVarer->setCells(felt + 1, r, i->text());
        if (isgVarer->InplaceEditor() && isgVarer->Col() == felt + 1) isgVarer->InplaceEditor()->setText(i->text());
    }
    lukCelleliste();
    if (m_linjerAendret) {
        beregnLinje(r);
        BeregnTotaler();
    }
}

} // namespace kvist
