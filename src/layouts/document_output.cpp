/*
 * Picks the layout for a print kind, takes the user's choices in the print dialog and hands
 * documents or cards to the output hooks of TBilagsudskrift. The document paths fill a TUdData,
 * show the dialog once and call UdskrivBilag per document, which finds the e-mail address and the
 * card. After a successful output, reminders, delivery notes and pick lists of sales invoices are
 * marked in the list in memory, and the sales file is written after that. A reminder's amount
 * depends on the fee and interest rate in the job, so it is worked out after the dialog.
 */
#include "layouts/document_output.h"

#include <algorithm>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "documents/document_files.h"
#include "foundation/document_header.h"
#include "foundation/payment_ids.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/record_lists.h"
#include "foundation/texts.h"
#include "layouts/document_elements.h"
#include "layouts/document_output_texts.h"
#include "layouts/render.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// Kinds 8, 9 and 10 only. Kind 17 also has a day field in SaetRykkerdag, but it does not count as
// a reminder here, so udskriftMarker never sets it.
bool udskriftRykkerart(int art) {
    return art >= 8 && art <= 10;
}

// The print kinds' layout settings: the settings key and its kind of standard layout.
struct UdskriftDesignNoegle {
    int art;
    const char* noegle;
    int formularType;
};
// Kinds 0-3 share one key, and so do 4 and 5. Kinds 14, 15 and 17 have no row, so
// HentFormulardesign gives an empty name for them.
constexpr UdskriftDesignNoegle kUdskriftDesignNoegler[] = {
    {0, "Std_Fak", 1},         {1, "Std_Fak", 1},          {2, "Std_Fak", 1},         {3, "Std_Fak", 1},
    {4, "Std_Giro", 3},        {5, "Std_Giro", 3},         {6, "Std_Kuv", 4},         {7, "Std_Ordre", 5},
    {8, "Std_PaaMin", 6},      {9, "Std_Rykker1", 7},      {10, "Std_Rykker2", 8},    {11, "Std_KoebsOrdre", 9},
    {12, "Std_Tilbud", 10},    {13, "Std_Foelgeseddel", 11}, {16, "Std_Plukseddel", 14},
};

// The e-mail address of the card that holds the document's account; empty when none.
QString udskriftBilagEmail(const TBilagsudskrift& u, const TFakturaRec& bilag) {
    if (bilag.Konto == 0 || !u.kortListe) return {};
    const int i = FindKortVedDebKredNr(*u.kortListe, bilag.Konto);
    return i >= 0 ? KortFelter(u.kortListe->at(i)).value(8) : QString();
}

// The fee and interest of a reminder come on top of the document's balance.
qint64 udskriftRykkerbeloeb(const TBilagsudskrift& u, const TFakturaRec& bilag, const TUdData& job) {
    // Call this after the dialog, when job holds the final fee and interest rate. A balance of
    // 100000 with a fee of 10000 and computed interest of 500 gives 110500.
    return bilag.Saldo + job.Gebyr + BeregnRente(bilag.Saldo, job.Morarente, bilag.Forfald, u.idag);
}

// Rewrites the sales file after marks; a failure is told (the outputs were made all the same).
void udskriftGemMarkeringer(const TBilagsudskrift& u) {
    if (u.SkrivSalgsfil && u.salgsbilag) {
        try {
            u.SkrivSalgsfil(*u.salgsbilag);
        } catch (const KvistError& e) {
            u.svarer.Besked(txt::Udfyld(txt::BilagsfilIkkeGemt(), {e.message()}), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    // Runs after a failed write too, because the marks are already changed in memory and the list
    // on screen has to show them.
    if (u.BilagslisteAendret) u.BilagslisteAendret();
}

// The marks of one document whose output was made: the day of a reminder, the printed bit of a
// delivery note or pick list; only for sales invoices.
bool udskriftMarker(const TBilagsudskrift& u, const TFakturaRec& bilag, int art) {
    // False means nothing was changed. UdskrivEnkeltBilag relies on that to avoid writing the file
    // needlessly.
    if (!bilag.erArt(Bilagsart::Salgsfaktura) || !u.salgsbilag) return false;
    if (udskriftRykkerart(art))
        return SaetRykkerdag(*u.salgsbilag, bilag.Fakturanr, art, ForfaldsDage(bilag.Forfald, u.idag));
    if (art == 13 || art == 16) return SaetUdskrevet(*u.salgsbilag, bilag.Id, art);
    return false;
}

} // namespace

// The first hit wins: the set's own layout when its override is on and the entry is filled, then
// the program setting, then the standard name for the layout type.
QString HentFormulardesign(int art, const TRegIni& reg, const RegnskabsEgenskaber* egenskaber) {
    for (const UdskriftDesignNoegle& d : kUdskriftDesignNoegler) {
        if (d.art != art) continue;
        const QString noegle = QString::fromLatin1(d.noegle);
        if (egenskaber && egenskaber->OverrideDesign) {
            const QStringList& set = StdDesignNoegler();
            // The position of the key in StdDesignNoegler is also the index into StdDesign, so the
            // two must keep the same order. An empty entry falls through to the program setting.
            for (qsizetype j = 0; j < set.size(); ++j)
                if (set[j].compare(noegle, Qt::CaseInsensitive) == 0 &&
                    !egenskaber->StdDesign[size_t(j)].isEmpty())
                    return egenskaber->StdDesign[size_t(j)];
        }
        return reg.readString(QString::fromLatin1(IndstillingSektion), noegle, StandardDesignNavn(d.formularType));
    }
    return {};
}

// Same order of precedence as HentFormulardesign. The statement has no row in the kind table, so
// its key and its standard layout type 12 are given here.
QString KontoudtogDesign(const TRegIni& reg, const RegnskabsEgenskaber* egenskaber) {
    const QString noegle = QStringLiteral("Std_Kontoudtog");
    const qsizetype i = StdDesignNoegler().indexOf(noegle);
    if (egenskaber && egenskaber->OverrideDesign && i >= 0 && !egenskaber->StdDesign[size_t(i)].isEmpty())
        return egenskaber->StdDesign[size_t(i)];
    return reg.readString(QString::fromLatin1(IndstillingSektion), noegle, StandardDesignNavn(12));
}

// Changes only the list in memory; the caller must have the file written. False when the invoice
// number is not found or the kind has no day field. UdskrivBilagsserie reads a stored value above
// 0 as a reminder already made.
bool SaetRykkerdag(TFakturaListe& salg, qint32 fakturanr, int art, quint8 dage) {
    const int i = salg.Nr(fakturanr);
    if (i < 0) return false;
    switch (art) {
    case 8: salg.Ret(size_t(i), [dage](TFakturaRec& r) { r.Paamindelse = dage; }); return true;
    case 9: salg.Ret(size_t(i), [dage](TFakturaRec& r) { r.Rykker1 = dage; }); return true;
    case 10: salg.Ret(size_t(i), [dage](TFakturaRec& r) { r.Rykker2 = dage; }); return true;
    case 17: salg.Ret(size_t(i), [dage](TFakturaRec& r) { r.Inkasso = dage; }); return true;
    default: return false;
    }
}

bool SaetUdskrevet(TFakturaListe& salg, qint32 id, int art) {
    if (art != 13 && art != 16) return false;
    const int i = salg.Id(id);
    if (i < 0) return false;
    // The bit is OR-ed in so that the other mark survives: a record with 0x01 from a pick list
    // becomes 0x03 once its delivery note is printed.
    salg.Ret(size_t(i), [art](TFakturaRec& r) { r.Udskrevet |= art == 13 ? 0x02 : 0x01; });
    return true;
}

// Learns whether the mail really went out by putting a wrapper around the shared SendEmail hook
// while UdskrivDokument runs. The result is true only when the output was made and, for
// UdPdfEmail, the hook also reported success.
bool UdskrivDokumentOgSend(const TUdskriftKilde& kilde, quint32 kortnr, const TFakturaRec& bilag, const TUdData& job,
                           const QString& email, const QString& mappe, int art) {
    TUdskriftTjenester& tj = UdskriftTjenester();
    const auto send = tj.SendEmail;
    // Other outputs need no mail, so they start as sent. A PDF mail counts as unsent until the
    // hook says otherwise, also when no hook is set.
    bool sendt = job.Udskrivning != UdPdfEmail;
    if (send)
        tj.SendEmail = [&send, &sendt](const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
                                       const QStringList& modtagere, BeskedSvarer& svarer) {
            sendt = send(emne, tekst, vedhaeftninger, modtagere, svarer);
            return sendt;
        };
    QString pdfNavn;
    bool lavet = false;
    try {
        lavet = UdskrivDokument(kilde, kortnr, bilag, job, pdfNavn, email, mappe, art);
    } catch (...) {
        // The wrapper refers to local variables of this call, so the original hook must be put
        // back on the exception path as well as on the normal one.
        tj.SendEmail = send;
        throw;
    }
    tj.SendEmail = send;
    return lavet && sendt;
}

// An unset dialog hook counts as cancelled, so the callers then print nothing.
bool VisUdskriftsdialog(const TBilagsudskrift& u, TUdData& job, int art, int maal, int kopier) {
    return u.VisUdskriftsdialog && u.VisUdskriftsdialog(job, art, maal, kopier);
}

bool UdskrivBilag(const TBilagsudskrift& u, const TFakturaRec& bilag, int art, const QString& mappe,
                  const TUdData& job) {
    // Only the document's own e-mail address (text 17) is used of its texts.
    TFakturaTekster tekster;
    QString email;
    try {
        // Stands in when the caller has no open texts, since HentFakturaTekster takes a reference.
        const BilagTekster tomme;
        if (HentFakturaTekster(bilag.Id, bilag.Type, mappe, u.tekster ? *u.tekster : tomme, tekster))
            email = tekster[17];
    } catch (const KvistError&) {
        email.clear(); // the other set's texts cannot be read: the card's address serves
    }
    // Only the plain-text mail falls back to the card's address here. The other outputs get the
    // document's own address, which may be empty, together with the card number.
    if (job.Udskrivning == UdEmailTekst) {
        if (email.isEmpty()) email = udskriftBilagEmail(u, bilag);
        return u.SendDokumentSomTekst && u.SendDokumentSomTekst(bilag, job, email, art, mappe);
    }
    const quint32 kortnr = bilag.Konto > 0 && u.kortListe ? KortnrForDebKredNr(*u.kortListe, bilag.Konto) : 0;
    return u.UdskrivDokument && u.UdskrivDokument(kortnr, bilag, job, email, mappe, art);
}

void UdskrivEnkeltBilag(const TBilagsudskrift& u, const TFakturaRec& valgt, int art) {
    // A copy, so the values stay the same even if valgt refers into a list that the dialog, the
    // output or the marking changes.
    const TFakturaRec bilag = valgt;
    TUdData job;
    job.Beloeb = bilag.Saldo;
    job.BetalingsDato = udskriftRykkerart(art) ? u.idag + u.rykkerDage : bilag.Forfald;
    job.Design = u.Formulardesign ? u.Formulardesign(art) : QString();
    if (!VisUdskriftsdialog(u, job, art, UdPrinter, 1)) return;
    // Replaces the plain balance shown in the dialog, now that the fee and interest rate are
    // chosen. For other kinds the amount from the dialog stands.
    if (udskriftRykkerart(art)) job.Beloeb = udskriftRykkerbeloeb(u, bilag, job);
    const bool lavet = UdskrivBilag(u, bilag, art, QString(), job);
    if (bilag.erArt(Bilagsart::Salgsfaktura) && (udskriftRykkerart(art) || art == 13 || art == 16)) {
        // A document whose output failed is not marked: a reminder not sent stays due.
        if (lavet && udskriftMarker(u, bilag, art)) udskriftGemMarkeringer(u);
    }
}

// Shows one dialog for the whole series and then fills in amount and date per document. A failed
// output does not stop the ones after it.
void UdskrivBilagsserie(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede, const QString& design,
                        int art) {
    TUdData job;
    job.BetalingsDato = u.idag + u.rykkerDage;
    job.Design = design;
    if (!VisUdskriftsdialog(u, job, art, UdPrinter, 1)) return;
    // For payment slips, a non-zero amount or date left by the dialog applies to the whole series.
    // The date is preset above, so the documents' own due dates are used only when the dialog
    // leaves it at 0.
    const bool beholdBeloeb = art == 4 && job.Beloeb != 0;
    const bool beholdDato = art == 4 && job.BetalingsDato != 0;
    int sprunget = 0;
    for (const TFakturaRec& bilag : markerede) {
        if (udskriftRykkerart(art)) {
            job.Beloeb = udskriftRykkerbeloeb(u, bilag, job);
            // Skips documents without an invoice number and those that already have this reminder
            // or the last one. With kind 9, Paamindelse 12 and both Rykker fields 0 is printed,
            // while Rykker1 5 is skipped and counted.
            if (bilag.Fakturanr == 0 || bilag.Rykker2 > 0 || (art == 9 && bilag.Rykker1 > 0) ||
                (art == 8 && bilag.Paamindelse > 0)) {
                ++sprunget;
                continue;
            }
        } else {
            if (!beholdBeloeb) job.Beloeb = bilag.Saldo;
            if (!beholdDato) job.BetalingsDato = bilag.Forfald;
        }
        // A document whose output failed is not marked (the output has told the user why).
        if (UdskrivBilag(u, bilag, art, QString(), job)) udskriftMarker(u, bilag, art);
    }
    // Written once after the loop rather than per document, and also when no document was marked.
    if (udskriftRykkerart(art) || art == 13 || art == 16) udskriftGemMarkeringer(u);
    if (sprunget > 0) {
        const QString navn = DokumenttypeNavn(art, 0, u.titel).toLower();
        u.svarer.Besked(txt::Udfyld(txt::BilagIkkeUdskrevet(), {QString::number(sprunget), navn,
                                                                art == 8 ? QStringLiteral("r") : QStringLiteral("e"),
                                                                navn}),
                        txt::Information(), MB_OK | MB_ICONINFORMATION);
    }
}

void UdskrivValgte(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede,
                   const std::optional<TFakturaRec>& valgt, int art) {
    // With exactly one marked document the single path is used, which shows that document's own
    // amount and date in the dialog. The selected document goes before the marked one.
    if (markerede.size() == 1)
        UdskrivEnkeltBilag(u, valgt ? *valgt : markerede.front(), art);
    else if (!markerede.empty())
        UdskrivBilagsserie(u, markerede, u.Formulardesign ? u.Formulardesign(art) : QString(), art);
}

// Prints each marked document as its own kind, with the dialog shown for the selected one. Amount
// and payment date are set anew per document, so changes to them in the dialog have no effect.
void UdskrivMarkeredeBilag(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede,
                           const std::optional<TFakturaRec>& valgt, int maal) {
    if (!valgt) return;
    const TFakturaRec forste = *valgt;
    const int art = DokumentArt(forste);
    TUdData job;
    job.Beloeb = forste.Saldo;
    job.BetalingsDato = forste.Forfald;
    job.Design = u.Formulardesign ? u.Formulardesign(art) : QString();
    const QString foreslaaet = job.Design;
    if (!VisUdskriftsdialog(u, job, art, maal, 1)) return;
    // A layout changed in the dialog is used for the whole run. If the suggestion is left alone,
    // each document gets the layout of its own kind, so an order among invoices keeps the order
    // layout.
    const bool andetDesign = job.Design != foreslaaet;
    for (const TFakturaRec& bilag : markerede) {
        const int denneArt = DokumentArt(bilag);
        job.Beloeb = bilag.Saldo;
        job.BetalingsDato = bilag.Forfald;
        if (!andetDesign) job.Design = u.Formulardesign ? u.Formulardesign(denneArt) : QString();
        UdskrivBilag(u, bilag, denneArt, QString(), job);
    }
}

// A single slip is kind 5 and keeps the amount and date from the dialog; a series is kind 4 and
// follows the rules in UdskrivBilagsserie.
void UdskrivGiroForBilag(const TBilagsudskrift& u, const TFakturaRec& valgt) {
    TUdData job;
    job.Beloeb = valgt.Saldo;
    job.BetalingsDato = valgt.Forfald;
    job.Design = u.Formulardesign ? u.Formulardesign(5) : QString();
    if (VisUdskriftsdialog(u, job, 5, UdPrinter, 1)) UdskrivBilag(u, valgt, 5, QString(), job);
}

void UdskrivGiroForValgte(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede,
                          const std::optional<TFakturaRec>& valgt) {
    if (markerede.size() == 1)
        UdskrivGiroForBilag(u, valgt ? *valgt : markerede.front());
    else if (!markerede.empty())
        UdskrivBilagsserie(u, markerede, u.Formulardesign ? u.Formulardesign(4) : QString(), 4);
}

void UdskrivKuvertForValgte(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede) {
    if (!markerede.empty()) UdskrivBilagsserie(u, markerede, u.Formulardesign ? u.Formulardesign(6) : QString(), 6);
}

// Goes straight to the output hook with a card number and no document or e-mail address, so
// nothing is marked. The payment date is today for kind 6 and otherwise 14 days ahead.
void UdskrivForKort(const TBilagsudskrift& u, const QList<quint32>& kortnumre, int art) {
    if (kortnumre.isEmpty()) return;
    TUdData job;
    job.Design = u.Formulardesign ? u.Formulardesign(art) : QString();
    job.BetalingsDato = art == 6 ? u.idag : u.idag + 14;
    if (!VisUdskriftsdialog(u, job, art, UdPrinter, 1)) return;
    // Stands in for the document the hook expects; only its two dates are filled in.
    TFakturaRec blank;
    blank.Dato = blank.Forfald = u.idag;
    for (const quint32 kortnr : kortnumre)
        if (u.UdskrivDokument) u.UdskrivDokument(kortnr, blank, job, QString(), QString(), art);
}

} // namespace kvist
