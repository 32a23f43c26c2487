// The main window's document output: the print dialog over the open set, the output of one
// document through the layouts, the documents page's and the card page's output actions, and the
// document editor's printing and e-mail. The printer in use is kept and put back around each job.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QMenu>

#include <cmath>
#include <memory>

#include <QPrinter>

#include "platform/gui/printer_setup.h"
#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "documents/document_files.h"
#include "documents/forms/documents_page.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/userdata.h"
#include "layouts/forms/frm_tekster.h"
#include "layouts/document_elements.h"
#include "layouts/document_output.h"
#include "layouts/designer_texts.h"
#include "layouts/email_text.h"
#include "layouts/output_store.h"
#include "layouts/label_sheets.h"
#include "layouts/render.h"
#include "ledger/forms/frm_fakturaer.h"
#include "ledger/page_info_line.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/open_set.h"
#include "lifecycle/print_source.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_uddlg.h"
#include "reports/print_dialog_texts.h"
#include "sets/currency.h"
#include "shell/forms/frm_kvist_udskrift.h"

namespace kvist {

namespace {

// Turns a menu choice, an editor hook or a layout trial into printed paper, a PDF or an e-mail.
// Each route fills a TUdData job, lets VisUdskriftsdialog complete it, and passes it to the output
// functions through a context built by bilagsudskrift. That context reads the open set through
// pointers and callbacks, so it is made afresh for each action and must not outlive the window.
// Where the printer choice is to be kept, its keeper is created before the dialog can change it.
struct UdskriftHandling {
    const char* navn;
    const char* tekst;
};
// The table gives both the menu order and the object names, and udfoerUdskrift picks the output by
// those same names. A new row therefore also needs a branch there, or its action prints nothing.
// "actUdskriv" has a branch but no row, since the documents page calls it directly.
constexpr UdskriftHandling kUdskriftHandlinger[] = {
    {"actPaaMin", "Påmindelse..."},     {"actRykker1", "1. rykker..."},      {"actRykker2", "2. rykker..."},
    {"actFoelgeseddel", "Følgeseddel..."}, {"actPicklist", "Plukseddel..."}, {"actKuvert", "Kuvert..."},
    {"actGiro", "Giro-/FI-kort..."},    {"actLavPDF", "Lav PDF..."},         {"actFakEmail", "Send pr. e-mail..."},
};

} // namespace

// What one output run holds: the print source over the open set and the engine's context.
struct TBilagsudskriftKoersel {
    // Members are initialised in the order they are declared, so kilde must stay above udskrift,
    // which is built from kilde.svarer. The parameter k has already been moved from by then and
    // must not be used instead.
    explicit TBilagsudskriftKoersel(TUdskriftKilde k) : kilde(std::move(k)), udskrift(kilde.svarer) {}
    TUdskriftKilde kilde;
    TBilagsudskrift udskrift;
};

// The job goes both ways: its design, amount and date fill the dialog, and the answers are written
// back only after it is accepted. On cancel the method returns false and the job is unchanged.
bool TfrmKvist::VisUdskriftsdialog(TUdData& job, int art, int maal, int kopier, const QStringList& valutaer) {
    TUdDlgMiljoe m;
    m.valutaer = valutaer;
    m.formularMappe = globals().FormularMappe;
    m.saetMappe = m_regnskab.Mappe();
    m.pdfStandard = globals().DataMappe + QStringLiteral("Brugerdata/");
    m.sprogliste = LeesKommatekst(HentSprogliste(EtiketFil()));
    m.basisvaluta = ProgrammetsBasisvaluta();
    m.font = m_udskriftsFont;
    m.Kortnavn = [this](qint64 nr) {
        QString navn;
        KortFelt(m_regnskab.Kort.KortListe, quint32(nr), KfNavn, navn);
        // A card without a name, or one that is not found, is shown by its number.
        return navn.isEmpty() ? QString::number(nr) : navn;
    };
    // "Tilføj..." of the label list: cards chosen in the picker, several at once.
    m.VaelgKort = [](QWidget* parent) {
        QList<qint64> numre;
        // Field 0 of each picked line must be a number from 1 to 4294967295, which fits the 32-bit
        // card number; other lines are dropped.
        for (const QString& linje : VaelgFlereKort(parent))
            if (const std::optional<qint64> nr = TryParseInteger(HentFelt(linje, 0), 1, 0xFFFFFFFFLL)) numre << *nr;
        return numre;
    };
    TfrmUdDlg d(m, this);
    d.Design = job.Design;
    d.Art = art;
    d.Maal = maal;
    d.chkEmail->setChecked(maal == 2 || maal == 4);
    // A zero amount, or a date that rounds to 0, counts as not given and leaves the dialog's own
    // value in the field.
    if (job.Beloeb != 0) d.txtBeloeb->setText(FormatAmount(job.Beloeb));
    if (std::round(job.BetalingsDato) > 0) d.dtpBetDato->setDate(SerialToQDate(job.BetalingsDato));
    d.updKopier->setValue(kopier);
    if (d.exec() != QDialog::Accepted) return false;
    const TUdDlgVisning v = d.Visning();
    job.Design = d.Design;
    job.AntalTomme = d.chkTomme->isChecked() ? qint16(d.updAntalTomme->value()) : 0;
    job.Papir = d.Papir;
    job.Retning = quint8(d.Retning);
    // The target depends on both maal and the boxes. With maal 0 and the e-mail box clear the
    // result is UdPrinter, and with maal 3 it is UdPdfFil whatever the box says. The rest goes by
    // e-mail: maal 0 with the box ticked gives UdPdfEmail if optPDF is chosen, otherwise
    // UdEmailTekst. With maal 2, clearing the box still does not lead to the printer.
    job.Udskrivning = !d.chkEmail->isChecked() && maal == 0 ? UdPrinter
                      : maal == 3                           ? UdPdfFil
                      : d.optPDF->isChecked()               ? UdPdfEmail
                                                            : UdEmailTekst;
    // When the dialog has no payment part, the amount, date, fee and interest stay as the caller
    // set them. When it has one, 0 is stored for an amount or date that is hidden or left to the
    // document by its tick box.
    if (v.Betaling) {
        job.Beloeb = v.Indsaet && d.chkBilagsSaldo->isChecked() ? 0
                     : v.Beloeb                                  ? StrToInt64Lenient(d.txtBeloeb->text())
                                                                 : 0;
        job.BetalingsDato = v.Indsaet && d.chkBilagsForfDato->isChecked() ? 0
                            : v.Betalingsdato ? QDateToSerial(d.dtpBetDato->date())
                                              : 0;
        if (v.Gebyr) {
            job.Gebyr = StrToInt64Lenient(d.txtGebyr->text());
            bool ok = false;
            // Read with Danish rules, so "1,5" becomes 1.5; text that is not a number gives 0.
            const double rente = QLocale(QLocale::Danish).toDouble(d.txtMorarente->text(), &ok);
            job.Morarente = ok ? rente : 0;
        }
    }
    if (v.Sprog) {
        // The index is -1 when nothing is chosen, which becomes language 0.
        job.Sprog = quint8(std::max(0, d.cmbSprog->currentIndex()));
        job.FremmedValuta = d.cmbCustomerCurrencies->currentText() != ProgrammetsBasisvaluta();
        job.SaetValuta(d.cmbCustomerCurrencies->currentText());
    } else {
        // Set back explicitly, so that a job used before does not carry its language or foreign
        // currency into a layout without that choice.
        job.Sprog = 0;
        job.FremmedValuta = false;
        job.SaetValuta(ProgrammetsBasisvaluta());
    }
    return true;
}

// Builds the context on the heap and returns it shared, since its callbacks point back into it.
// The caller must hold the result until the output is done.
std::shared_ptr<TBilagsudskriftKoersel> TfrmKvist::bilagsudskrift(BeskedSvarer& svarer) {
    auto k = std::make_shared<TBilagsudskriftKoersel>(VinduetsUdskriftKilde(m_regnskab, svarer, this));
    // The documents of one print action share what it reads once: the layouts, the labels, the
    // readers of the lines files.
    k->kilde.lager = std::make_shared<TUdskriftLager>();
    // Item rows on paper take the printer's own line height.
    k->kilde.printerLinjehoejde = [ppi = k->kilde.ppi](const QFont& f) {
        // The resolution was copied when the hook was made, but the printer is looked up at each
        // call, so a change of printer in between is followed.
        return PrinterLinjehoejde(f, ppi, ProgramPrinter());
    };
    TBilagsudskrift& u = k->udskrift;
    u.salgsbilag = &m_regnskab.Salgsbilag;
    u.tekster = &m_regnskab.Bilagstekster;
    u.kortListe = &m_regnskab.Kort.KortListe;
    u.mappe = m_regnskab.Mappe();
    u.idag = Today();
    // Ten days when the setting is absent. The value is narrowed to 16 signed bits.
    u.rykkerDage = int(qint16(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("RykkerDage"), 10)));
    u.titel = k->kilde.titel;
    u.Formulardesign = [this](int art) { return HentFormulardesign(art, RegIni(), &m_regnskab.Egenskaber); };
    u.VisUdskriftsdialog = [this](TUdData& job, int art, int maal, int kopier) {
        return VisUdskriftsdialog(job, art, maal, kopier);
    };
    // A plain pointer on purpose: capturing the shared k in its own callbacks would form a cycle,
    // and the context would never be freed. The pointer holds because the object is not moved
    // after this.
    const TUdskriftKilde* kilde = &k->kilde;
    u.UdskrivDokument = [kilde](quint32 kortnr, const TFakturaRec& b, const TUdData& job, const QString& email,
                                const QString& mappe, int art) {
        return UdskrivDokumentOgSend(*kilde, kortnr, b, job, email, mappe, art);
    };
    u.SendDokumentSomTekst = [kilde](const TFakturaRec& b, const TUdData& job, const QString& email, int art,
                                     const QString& mappe) {
        return SendDokumentSomTekst(*kilde, b, job, email, art, mappe);
    };
    u.SkrivSalgsfil = [this](const TFakturaListe& salg) { SkrivFakturafil(FakturafilNavn(m_regnskab.Mappe(), 0), salg); };
    u.BilagslisteAendret = [this] { regnskabSkiftet(); };
    return k;
}

void TfrmKvist::opretUdskriftHandlinger() {
    QMenu* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger"));
    if (rediger) rediger->addSeparator();
    for (const UdskriftHandling& h : kUdskriftHandlinger) {
        QAction* a = nyHandling(h.navn, QString::fromUtf8(h.tekst));
        if (rediger) rediger->addAction(a);
        // Copied into the lambda, so each action keeps its own name after the loop has ended.
        const QString navn = QString::fromLatin1(h.navn);
        connect(a, &QAction::triggered, this, [this, navn] { udfoerUdskrift(navn); });
    }
}

// Built from the same table as the menu, so the two lists cannot drift apart.
QStringList TfrmKvist::UdskriftHandlinger() {
    QStringList navne;
    for (const UdskriftHandling& h : kUdskriftHandlinger) navne << QString::fromLatin1(h.navn);
    return navne;
}

void TfrmKvist::udfoerUdskrift(const QString& navn) {
    if (!m_regnskab.Aaben) return;
    // Lives until the method returns, so it covers the early returns below as well as the full
    // run.
    const TPrinterValgBevaring bevaring;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    const std::shared_ptr<TBilagsudskriftKoersel> k = bilagsudskrift(svarer);
    const TBilagsudskrift& u = k->udskrift;
    // The card page: envelopes and payment slips for the marked cards.
    if (AktuelSide() == m_kartoteksside && m_kartoteksside) {
        // For cards only these two actions do anything, with 6 for envelopes and 5 for payment
        // slips. The other names fall through to the return without output.
        if (navn == QLatin1String("actKuvert") || navn == QLatin1String("actGiro"))
            UdskrivForKort(u, m_kartoteksside->MarkeredeKortnumre(), navn == QLatin1String("actKuvert") ? 6 : 5);
        return;
    }
    auto* side = qobject_cast<TBilagsside*>(AktuelSide());
    if (!side) return;
    // Both are copies taken before any output. A run that changes the documents calls
    // regnskabSkiftet through BilagslisteAendret, and the work must go on with the documents
    // chosen at the start.
    const std::vector<TFakturaRec> markerede = side->MarkeredeBilag();
    const std::optional<TFakturaRec> valgt = side->ValgtBilag();
    // The number selects the kind of document. In the last three branches 3, 2 and 0 match the
    // values VisUdskriftsdialog tests in maal: PDF file, e-mail and printer. An unknown name
    // matches no branch and only refreshes the actions.
    if (navn == QLatin1String("actPaaMin")) UdskrivValgte(u, markerede, valgt, 8);
    else if (navn == QLatin1String("actRykker1")) UdskrivValgte(u, markerede, valgt, 9);
    else if (navn == QLatin1String("actRykker2")) UdskrivValgte(u, markerede, valgt, 10);
    else if (navn == QLatin1String("actFoelgeseddel")) UdskrivValgte(u, markerede, valgt, 13);
    else if (navn == QLatin1String("actPicklist")) UdskrivValgte(u, markerede, valgt, 16);
    else if (navn == QLatin1String("actKuvert")) UdskrivKuvertForValgte(u, markerede);
    else if (navn == QLatin1String("actGiro")) UdskrivGiroForValgte(u, markerede, valgt);
    else if (navn == QLatin1String("actLavPDF")) UdskrivMarkeredeBilag(u, markerede, valgt, 3);
    else if (navn == QLatin1String("actFakEmail")) UdskrivMarkeredeBilag(u, markerede, valgt, 2);
    else if (navn == QLatin1String("actUdskriv")) UdskrivMarkeredeBilag(u, markerede, valgt, 0);
    OpdaterHandlinger();
}

void TfrmKvist::udfyldUdskriftKroge(TFakturaKontekst& k, BeskedSvarer& svarer) {
    // One job per editor run: the dialog before the document is stored, the output after.
    auto job = std::make_shared<TUdData>();
    // The keeper is made when the hook is called and released when the returned function is
    // called, so the editor decides how long the printer choice is held. It is shared because
    // std::function needs a callable that can be copied.
    k.BevarPrinter = [] {
        auto bevaring = std::make_shared<TPrinterValgBevaring>();
        return std::function<void()>([bevaring]() mutable { bevaring.reset(); });
    };
    // The shared job is cleared first, so answers from an earlier document in the same editor run
    // do not remain. UdskrivBilag uses what is left here, so this hook has to run before it.
    k.VisUdskriftsdialog = [this, job](int art, qint64 beloeb, double forfald, int kopier) {
        *job = TUdData();
        job->Beloeb = beloeb;
        job->BetalingsDato = forfald;
        job->Design = HentFormulardesign(art, RegIni(), &m_regnskab.Egenskaber);
        return VisUdskriftsdialog(*job, art, UdPrinter, kopier);
    };
    // A document of another year's set is output from that set's folder.
    TFakturaKontekst* kp = &k;
    // Works on a copy of the job and takes the due date from the document itself, replacing the
    // date the dialog left. The hook keeps a reference to svarer and the address of k, so both
    // must outlive it and k must not be moved; through that address AndetRegnskab is read at the
    // time of the call.
    k.UdskrivBilag = [this, job, &svarer, kp](const TFakturaRec& bilag, int art) {
        const std::shared_ptr<TBilagsudskriftKoersel> kk = bilagsudskrift(svarer);
        TUdData j = *job;
        j.BetalingsDato = bilag.Forfald;
        UdskrivBilag(kk->udskrift, bilag, art, kp->AndetRegnskab, j);
    };
    // Shows the dialog again with the document's balance and due date, and cancelling sends
    // nothing. The design is looked up only if the job has none, as when the first dialog was
    // never shown. The shared job is not changed.
    k.MailBilag = [this, job, &svarer, kp](const TFakturaRec& bilag, int art, const QString& email, int kopier) {
        TUdData j = *job;
        if (j.Design.isEmpty()) j.Design = HentFormulardesign(art, RegIni(), &m_regnskab.Egenskaber);
        j.Beloeb = bilag.Saldo;
        j.BetalingsDato = bilag.Forfald;
        if (!VisUdskriftsdialog(j, art, UdEmailTekst, kopier)) return;
        const std::shared_ptr<TBilagsudskriftKoersel> kk = bilagsudskrift(svarer);
        if (j.Udskrivning == UdPdfEmail) {
            // A document without an account gets card number 0, with no search in the card list.
            const quint32 kortnr = bilag.Konto > 0 ? KortnrForDebKredNr(m_regnskab.Kort.KortListe, bilag.Konto) : 0;
            UdskrivDokumentOgSend(kk->kilde, kortnr, bilag, j, email, kp->AndetRegnskab, art);
        } else {
            // Every target other than UdPdfEmail ends here as a text mail, even if the dialog
            // returned another kind.
            SendDokumentSomTekst(kk->kilde, bilag, j, email, art, kp->AndetRegnskab);
        }
    };
}

// Prints a trial of one layout, and the layout's type decides where the data comes from. Labels
// and statements go to their own routines and return before an output context is built. The front
// page needs no document, and the remaining types let the user pick one.
void TfrmKvist::UdskrivDesignProeve(QWidget* vindue, const QString& design, int bilagType) {
    if (!m_regnskab.Aaben) return;
    const TPrinterValgBevaring bevaring;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    if (bilagType == uaEtiketter) {
        // The label list on this sheet.
        UdskrivEtiketliste(design);
        return;
    }
    if (bilagType == uaKontoudtog) {
        // A statement is printed from the account of the debtor the user picks.
        const std::optional<QString> kort = VaelgKort(vindue, KraevetDebitor);
        if (!kort) return;
        // The picked card comes back as a line of fields. If its number field cannot be read as a
        // 32-bit number, nothing is opened.
        const std::optional<qint64> kortnr = TryParseInteger(HentFelt(*kort, KfNr), 0, 0xFFFFFFFFLL);
        if (kortnr) VisDebKredKonto(quint32(*kortnr), HentFelt(*kort, KfNavn), 1, 1, vindue);
        return;
    }
    const std::shared_ptr<TBilagsudskriftKoersel> k = bilagsudskrift(svarer);
    if (bilagType == uaRegnskabForside) {
        TUdData job;
        job.Design = design;
        if (!VisUdskriftsdialog(job, uaRegnskabForside, UdPrinter, 1)) return;
        QString pdf;
        // The front page has no card or document behind it, so card number 0 and an empty record
        // are passed.
        UdskrivDokument(k->kilde, 0, TFakturaRec{}, job, pdf, QString(), QString(), uaRegnskabForside);
        return;
    }
    // A document of the set, picked among the first of each list: the note on what is printed is
    // shown three times over all runs.
    TRegIni& r = RegIni();
    // The count is kept in the settings, so it continues across program runs. With 0, 1 and 2
    // stored, the note says 2, 1 and 0 times left; after that 3 is stored and the note stays away.
    // It is counted even if the user then cancels the picker.
    const qint64 vist = r.readInteger(QStringLiteral("Designer"), QStringLiteral("UdskrivInfo"), 0);
    if (vist < 3) {
        svarer.Besked(txt::Udfyld(txt::ProeveUdskrivInfo(), {txt::Produktnavn(), QString::number(2 - vist)}),
                      txt::UdskrivTitel(), MB_OK | MB_ICONINFORMATION);
        r.writeInteger(QStringLiteral("Designer"), QStringLiteral("UdskrivInfo"), vist + 1);
    }
    TFakturaValg valg;
    valg.Visning = 0;
    const std::unique_ptr<TfrmFakturaer> vaelger = fakturavaelger(vindue, valg);
    if (vaelger->exec() != QDialog::Accepted) return;
    const TFakturaRec valgt = vaelger->ValgtBilag();
    // An invoice layout takes its kind from the picked document's own type; other layouts keep the
    // kind they were designed for.
    const int art = bilagType == uaFaktura ? int(valgt.Type) : bilagType;
    TUdData job;
    // The balance and due date only prefill the dialog, which may replace them, and the design,
    // before printing.
    job.Beloeb = valgt.Saldo;
    job.BetalingsDato = valgt.Forfald;
    job.Design = design;
    if (!VisUdskriftsdialog(job, art, UdPrinter, 1)) return;
    UdskrivBilag(k->udskrift, valgt, art, QString(), job);
}

} // namespace kvist
