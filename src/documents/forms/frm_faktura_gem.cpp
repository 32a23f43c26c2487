// The document editor's OK: the checks before storing, posting from the editor and storing one
// document per card.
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
#include <cmath>

#include "cards_items/card_file.h"
#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "cards_items/stock_texts.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/document_view.h"
#include "documents/documents_texts.h"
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
#include "foundation/texts.h"
#include "foundation/userdata.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/journal.h"
#include "ledger/lookups.h"
#include "platform/gui/date_key.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

bool TfrmFaktura::spoergerVedLukning() const {
    return !Stille && m_initialiseret && !m_bogfoert && HentLinjer() != m_linjerVedVisning;
}

void TfrmFaktura::reject() {
    if (spoergerVedLukning()) {
        // Enter answers Annuller: the window stays open with its lines. Where Ja would post, the
        // question says so.
        const bool bogfoerer = chkBogfoer->isVisibleTo(this) && chkBogfoer->isChecked() && m_art != 12;
        const int svar = m_svarer.Besked(
            txt::Udfyld(bogfoerer ? txt::OenskerDuAtGemmeOgBogfoere() : txt::OenskerDuAtGemmeAendringerneI(),
                        {windowTitle()}),
            QStringLiteral("Gem faktura"), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
        if (svar == IDCANCEL) return;
        if (svar == IDYES) {
            btnOKClick();
            return;
        }
    }
    QDialog::reject();
}

// A date in the side grid on or before its base date (the due date; for a purchase invoice's
// payment the day before its date) is kept as no date: the user is told which, before storing.
void TfrmFaktura::fortaelIkkeGemteDatoer() {
    const bool rykkere = m_art == 0 && m_bogfoert;
    if (!rykkere && m_art != 2) return;
    const double basis = rykkere ? dato(dtpForfald) : dato(dtpDato) - 1;
    QStringList datoer;
    for (int r = rykkere ? 0 : 3; r < 4; ++r) {
        const QString t = isgRykker->item(r, 1)->text().trimmed();
        double d = 0;
        if (t.isEmpty() || t.startsWith(u'(') || !TryStrToDate(t, d) || std::round(d - basis) >= 1) continue;
        datoer << QStringLiteral("%1 (%2)").arg(t, isgRykker->item(r, 0)->text().trimmed());
    }
    if (datoer.isEmpty()) return;
    m_svarer.Besked(QStringLiteral("%1 ligger ikke efter %2 %3 og gemmes ikke: feltet er tomt, når bilaget åbnes "
                                   "igen.")
                        .arg(datoer.join(QStringLiteral(", ")),
                             rykkere ? QStringLiteral("forfaldsdatoen") : QStringLiteral("dagen før bilagsdatoen"),
                             DateToStr(basis)),
                    QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
}

// The dates of the side grid as typed, a cell still being edited with what it holds: each
// completed as the other date fields complete what is typed ("04012027" is 04-01-2027). A text
// that is no date is named and nothing is stored, so it never becomes another date: false.
bool TfrmFaktura::sidegitterDatoerLaest() {
    const bool rykkere = m_art == 0 && m_bogfoert;
    if (!rykkere && m_art != 2) return true;
    if (QWidget* editor = isgRykker->indexWidget(isgRykker->currentIndex()))
        QMetaObject::invokeMethod(isgRykker, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    for (int r = rykkere ? 0 : 3; r < 4; ++r) {
        QTableWidgetItem* c = isgRykker->item(r, 1);
        const QString t = c->text().trimmed();
        if (t.isEmpty() || t.startsWith(u'(')) continue;
        QString udfyldt = t;
        if (CompleteDateText(udfyldt, QDateToSerial(dtpDato->date()))) {
            c->setText(udfyldt);
            continue;
        }
        m_svarer.Besked(QStringLiteral("\"%1\" i feltet \"%2\" er ikke en dato, og bilaget er ikke gemt. Skriv "
                                       "datoen som dd-mm-åååå.")
                            .arg(t, isgRykker->item(r, 0)->text().trimmed()),
                        QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
        isgRykker->setFocus();
        isgRykker->setCurrentCell(r, 1);
        return false;
    }
    return true;
}

void TfrmFaktura::btnOKClick() {
    if (!m_k.Ordre) return;
    if (lstCelleliste->isVisible()) lukCelleliste();
    // A cell being edited is taken in first.
    forladerCelle(isgVarer->Col(), isgVarer->Row());
    beregnLinje(isgVarer->Row());
    beregnTotaler(false);
    // The header's, the lines' and the texts' words go into the documents' files (Windows-1252).
    if (!FelterKanGemmes(this, m_svarer)) return;
    if (koeb()) {
        const QString graense = TBilagsudkast::KreditorbilagsnrFejl(txtKredFakNr->text());
        if (!graense.isEmpty()) {
            m_svarer.Besked(graense, QStringLiteral("Fejl"), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    // A typed number that is no card's is never stored as a document without a card: the field
    // takes the card's number, and a debtor or creditor number typed in its place is told by its card.
    if (!m_bogfoert && m_modtagere.isEmpty()) {
        const QString nr = txtDebKred->text().trimmed();
        if (!nr.isEmpty() && kortIndeks(nr) < 0) {
            QString t = QStringLiteral("Der findes intet kort nr. %1, og bilaget er ikke gemt. Feltet \"%2\" skal "
                                       "have kortets nummer (F9 i feltet vælger et kort).")
                            .arg(nr, koeb() ? QStringLiteral("Kreditor") : QStringLiteral("Debitor"));
            for (const QString& kort : m_k.Ordre->KortListe ? *m_k.Ordre->KortListe : QStringList()) {
                const QStringList f = KortFelter(kort);
                if (f.at(koeb() ? 20 : 19).trimmed() != nr) continue;
                t += QStringLiteral(" %1nr. %2 er kort nr. %3, %4.")
                         .arg(koeb() ? QStringLiteral("Kreditor") : QStringLiteral("Debitor"), nr, f.at(0), f.at(1));
                break;
            }
            m_svarer.Besked(t, QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
            txtDebKred->setFocus();
            txtDebKred->selectAll();
            return;
        }
    }
    if (!sidegitterDatoerLaest()) return;
    if (!Stille) fortaelIkkeGemteDatoer();
    const TBilagsudkast u = udkast();
    const TLinjeRaekker& alle = u.Raekker;
    const bool bogfoer = chkBogfoer->isVisible() && chkBogfoer->isChecked() && m_art != 12 && !m_bogfoert;
    if (!m_bogfoert && !bogfoer)
        for (const QString& spoergsmaal : u.KontoloeseLinjer())
            if (m_svarer.Besked(spoergsmaal, QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING) != IDYES) return;
    // Sales below cost are asked about once, every such line named.
    if (!m_bogfoert && (m_art == 0 || m_art == 12) && !Stille) {
        m_kursAdvaret = false;
        const TTabslinjer tab = u.Tabslinjer();
        if (tab.Kurs > 0) m_kurs = tab.Kurs;
        if (tab.KursMangler) advarOmKurs();
        if (!tab.Tekst.isEmpty() &&
            m_svarer.Besked(tab.Tekst + QStringLiteral("\r\nØnsker du at fortsætte?"), QStringLiteral("Advarsel"),
                            MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
    }
    // A total above the largest amount is never stored (the totals kept the last that fitted).
    if (m_totalForStor && !m_bogfoert) {
        if (!Stille) m_svarer.Besked(fakturaGraenseTekst(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return;
    }
    if (!m_bogfoert && !bogfoer && !Stille && txtDebKred->text().trimmed().isEmpty() && m_brutto == 0 &&
        m_svarer.Besked(QStringLiteral("Du har ikke valgt et %1nr., og fakturaens bruttobeløb er 0,00. Ønsker du at "
                                       "gemme fakturaen?")
                            .arg(koeb() ? QStringLiteral("kreditor") : QStringLiteral("debitor")),
                        QStringLiteral("Gem faktura"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Posting asks first when the settings say so, for all the documents at once; No stores,
    // prints and mails nothing.
    if (bogfoer && !BekraeftBogfoering(AntalModtagere(), m_art, m_k.SpoergFoerBogfoering && !Stille, m_svarer))
        return;

    // The print kind and its dialog, before anything is stored: a cancelled dialog prints nothing.
    const std::function<void()> gendanPrinter = m_k.BevarPrinter ? m_k.BevarPrinter() : std::function<void()>();
    const struct PrinterTilbage {
        const std::function<void()>& f;
        ~PrinterTilbage() {
            if (f) f();
        }
    } printerTilbage{gendanPrinter};
    const int udskriftsart = u.Udskriftsart(bogfoer);
    const int kopier = cmbAntal->currentIndex() + 1;
    const bool udskriv = chkUdskriv->isChecked() && m_k.VisUdskriftsdialog && m_k.UdskrivBilag &&
                         m_k.VisUdskriftsdialog(udskriftsart, m_brutto, dato(dtpForfald), kopier);
    const bool mail = chkEmail->isChecked() && m_k.MailBilag;

    m_gemte.clear();
    btnOK->setEnabled(false);
    if (m_modtagere.isEmpty()) {
        QString fejl;
        const bool ok = gemEtBilag(bogfoer, alle, fejl);
        btnOK->setEnabled(!m_k.NytAarMangler);
        if (!ok) {
            if (!fejl.isEmpty())
                m_svarer.Besked((bogfoer ? QStringLiteral("Kvistborg bogfører ikke fakturaen.\r\n")
                                         : QStringLiteral("Kvistborg kunne ikke gemme bilaget.\r\n")) +
                                    fejl,
                                QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
            BeregnTotaler();
            return;
        }
    } else {
        // One document per card: each card in turn into the form, each stored on its own; a card
        // whose document could not be posted or stored does not stop the others.
        QString fejlliste;
        for (const QString& kort : m_modtagere) {
            m_iModtagerloekke = true;
            IndsaetKort(kort, 0);
            m_iModtagerloekke = false;
            QString fejl;
            if (!gemEtBilag(bogfoer, alle, fejl))
                fejlliste += QStringLiteral("\r\n- %1. %2")
                                 .arg(bogfoer ? BilagBeskrivelse(m_forsoegt, m_k.Ordre->Linjer) : KortFelter(kort).value(1),
                                      fejl);
        }
        btnOK->setEnabled(!m_k.NytAarMangler);
        // Documents whose posting was refused are listed as the posting of marked documents lists them.
        if (!fejlliste.isEmpty())
            m_svarer.Besked(bogfoer ? IkkeBogfoerteBilagTekst(fejlliste)
                                    : QStringLiteral("Følgende bilag blev ikke gemt:") + fejlliste,
                            QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
        if (m_gemte.empty()) {
            BeregnTotaler();
            return;
        }
    }
    // The stored documents made e-invoices, printed and mailed, in the order they were stored.
    const bool elektronisk = chkElektronisk->isVisibleTo(this) && chkElektronisk->isEnabled() &&
                             chkElektronisk->isChecked() && m_k.LavElektroniskBilag;
    for (const TFakturaRec& gemt : m_gemte) {
        if (elektronisk) m_k.LavElektroniskBilag(gemt);
        if (udskriv) m_k.UdskrivBilag(gemt, udskriftsart);
        if (mail) m_k.MailBilag(gemt, udskriftsart, txtEmail->text(), kopier);
    }
    accept();
}

bool TfrmFaktura::gemEtBilag(bool bogfoer, const TLinjeRaekker& alle, QString& fejl) {
    // The header from the form.
    TBilagTilGemning g;
    TFakturaRec& rec = g.Rec;
    rec = m_bogfoert ? m_aabnet : TFakturaRec();
    rec.Fakturanr = m_bogfoert ? m_fakturanr : 0;
    rec.Id = m_eksisterende ? m_bilagsId : 0;
    rec.Type = quint8(m_art);
    const bool margin = ViserDaekningsbidrag();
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
    }
    // The supplier's voucher number may be corrected on a posted purchase document too.
    if (koeb()) rec.KredFakNr = quint32(txtKredFakNr->text().toLongLong() & 0xFFFFFFFF);
    rec.Flag = quint8((rec.Flag & ~0x02) | (actInklMoms->isChecked() ? 0x02 : 0));
    // The EU sales-list kind and the dunning switch in the flag byte.
    rec.Flag &= quint8(~(0x08 | 0x10 | 0x20 | 0x40));
    static constexpr quint8 kEuBit[4] = {0, 0x08, 0x20, 0x10};
    if (!koeb() && cmbListe->currentIndex() > 0 && cmbListe->currentIndex() < 4)
        rec.Flag |= kEuBit[cmbListe->currentIndex()];
    // The dunning box holds the document's own switch for every kind, shown or not, so a document
    // whose box is not shown keeps what it was opened with.
    if (!chkRykkerstyring->isChecked()) rec.Flag |= 0x40;
    rec.Flag = quint8((rec.Flag & ~0x80) | (m_webshopOrdrenr.isEmpty() ? 0 : 0x80));
    // The side grid: the reminder dates of a posted sales invoice (from its due date), the payment
    // run of a purchase invoice (from the day before its date).
    const auto celle = [this](int r) { return isgRykker->item(r, 1)->text().trimmed(); };
    const auto dage = [&](int r, double basis) { return TBilagsudkast::DageFraTekst(celle(r), basis); };
    if (m_art == 0 && m_bogfoert) {
        rec.Paamindelse = dage(0, rec.Forfald);
        rec.Rykker1 = dage(1, rec.Forfald);
        rec.Rykker2 = dage(2, rec.Forfald);
        rec.Inkasso = dage(3, rec.Forfald);
    } else if (m_art == 2) {
        rec.Inkasso = dage(3, rec.Dato - 1);
    }
    rec.Sprog = quint8(std::max(0, cmbSprog->currentIndex()));
    m_forsoegt = rec;
    g.Linjer = LinjerFraRaekker(alle);
    g.OprindeligeLinjer = m_oprindeligeLinjer;
    g.Eksisterende = m_eksisterende;
    g.Bogfoert = m_bogfoert;
    g.Bogfoer = bogfoer;
    g.Konverteret = m_konverteret;
    if (m_art == 1 || m_art == 3) g.Modregning = ValgtModsvarer();
    g.Stille = Stille;
    if (panKontant->isVisibleTo(this) && chkKontantSalg->isChecked()) g.Kassekonto = txtKontantKonto->text().trimmed();
    g.Tekster[0] = fakturaTekstAf(memAdresse);
    g.Tekster[1] = fakturaTekstAf(memLevAdr);
    g.Tekster[2] = fakturaTekstAf(memNote);
    g.Tekster[3] = g.Modregning;
    g.Tekster[4] = txtEx[0]->text();
    g.Tekster[5] = txtEx[1]->text();
    // The margin is no text of the document.
    for (int r = 0; r < 3; ++r)
        g.Tekster[6 + r] = margin ? QString() : celle(r);
    for (int i = 0; i < 4; ++i)
        g.Tekster[9 + i] = txtEx[2 + i]->text();
    g.Tekster[13] = m_tekst13;
    g.Tekster[14] = m_webshopOrdrenr;
    g.Tekster[15] = m_betaltMedKort ? QStringLiteral("1") : QStringLiteral("0");
    g.Tekster[16] = m_betalingsreference;
    g.Tekster[17] = txtEmail->text();

    // A document of another year's set: a posted one is only output again from its own set; an
    // unposted one is stored into the open set under its own id, unless a document of the open
    // set has that id.
    if (!m_k.AndetRegnskab.isEmpty()) {
        if (m_bogfoert && !bogfoer) {
            m_gemt = m_aabnet;
            m_gemte.push_back(m_aabnet);
            return true;
        }
        TFakturaListe tomSalg, tomKoeb;
        const TFakturaListe& liste =
            BilagsListe(m_art, m_k.Ordre->Salgsbilag ? *m_k.Ordre->Salgsbilag : tomSalg,
                        m_k.Ordre->Koebsbilag ? *m_k.Ordre->Koebsbilag : tomKoeb);
        if (FindBilagId(rec.Id, liste) >= 0) {
            fejl = QStringLiteral("Bilaget hører til et andet regnskabsår, og bilag nr. %1 findes allerede i dette "
                                  "regnskab. Brug \"Kopier til ny...\" for at lave en kopi.")
                       .arg(rec.Id);
            return false;
        }
        m_k.AndetRegnskab.clear();
    }
    // The lines are checked by the posting; a draft is stored as it stands.
    // A document to become an e-invoice is checked before it is posted.
    if (bogfoer && m_k.TjekEFakturaData && m_k.LavElektroniskBilag && chkElektronisk->isVisibleTo(this) &&
        chkElektronisk->isEnabled() && chkElektronisk->isChecked()) {
        std::array<QString, 6> felter;
        for (size_t i = 0; i < felter.size(); ++i)
            felter[i] = txtEx[i]->text();
        if (!m_k.TjekEFakturaData(memAdresse->toPlainText().split(u'\n'), felter, alle)) return false;
    }
    if (!GemBilag(g, *m_k.Ordre, m_k.Bogfoer, m_svarer, fejl)) return false;
    m_gemt = g.Rec;
    m_gemte.push_back(g.Rec);
    return true;
}

} // namespace kvist
