/*
 * Turns one document into a printout, a PDF file or a mailed PDF. UdskrivDokument builds the list
 * of design elements and passes it to UdskrivOpbyggetDokument, which chooses printer or PDF from
 * job.Udskrivning and, for mail, goes on to collect recipients, texts and attachments. Errors
 * caught here are shown through the source's BeskedSvarer. Once the PDF is finished the result is
 * true, even when a later mail step reports a KvistError.
 */
#include "layouts/render.h"

#include "cards_items/card_balances.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "layouts/document_elements.h"
#include "layouts/print_job.h"
#include "layouts/render_texts.h"
#include "platform/reg_ini.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kvist {

namespace {

// The recipients of a document's mail: the addresses of its card's e-mail field (HentBilagEmail),
// which may hold several.
QStringList outputBilagEmail(const TUdskriftKilde& kilde, const TFakturaRec& bilag) {
    // Without a card list there are no recipients, and the mail step still runs with an empty
    // list.
    if (!kilde.kortListe) return {};
    return HentBilagEmail(bilag, *kilde.kortListe).split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
}

bool outputKindErPdf(quint8 u) { return u == UdPdfFil || u == UdPdfEmail; }

} // namespace

// Keeps the files that exist as plain files below the PDF folder, in their order and with the path
// as given; each of the others is dropped with a warning. The comparison uses canonical paths, so
// ".." and symbolic links are resolved first. A missing file or folder has an empty canonical path
// and therefore fails the test.
QStringList KunFilerIPdfMappen(const QStringList& filer, BeskedSvarer& svarer) {
    const QString mappe = PdfMappe();
    const QString rod = QFileInfo(mappe).canonicalFilePath();
    QStringList ud;
    for (const QString& f : filer) {
        const QString sand = QFileInfo(f).canonicalFilePath();
        if (!rod.isEmpty() && !sand.isEmpty() && sand.startsWith(AddBackslash(rod)) && QFileInfo(sand).isFile()) {
            ud << f;
            continue;
        }
        svarer.Besked(txt::VedhaeftningUdenforPdfMappe().arg(f, mappe), txt::Fejl(), MB_OK | MB_ICONWARNING);
    }
    return ud;
}

bool UdskrivOpbyggetDokument(QList<TDesignElement>& liste, const TUdskriftKilde& kilde, const TFakturaRec& bilag,
                             const TUdData& job, QString& pdfNavn, const QString& email, const QString& mappe,
                             int art) {
    // Cleared first, so a failure below never leaves the name of an earlier file with the caller.
    pdfNavn.clear();
    BeskedSvarer& svarer = kilde.svarer;
    TUdskriftTjenester& tj = UdskriftTjenester();
    TTegneMiljoe miljoe;
    miljoe.ppi = kilde.ppi;
    miljoe.formularMappe = kilde.formularMappe;
    miljoe.svarer = &svarer;
    // A borrowed pointer that kilde keeps alive; it is null when the source has no store.
    miljoe.lager = kilde.lager.get();
    const QString lang = DokumentTitel(bilag, art, false, kilde.titel);

    if (!outputKindErPdf(job.Udskrivning)) {
        QPagedPaintDevice* printer = nullptr;
        try {
            const TUdskriftPrinter valgt = tj.Printer ? tj.Printer() : TUdskriftPrinter{};
            printer = valgt.enhed;
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::FejlVedUdskrivning(), MB_OK | MB_ICONERROR);
            return false;
        }
        // The device is dereferenced below, so a printer choice that gives none has to end here.
        if (!printer) {
            svarer.Besked(txt::IngenPrinter(), txt::FejlVedUdskrivning(), MB_OK | MB_ICONERROR);
            return false;
        }
        return UdskrivTilPrinter(liste, lang, bilag.Sprog, art, job, *printer, miljoe);
    }

    const QString kort = DokumentTitel(bilag, art, true, kilde.titel);
    TPdfDokument pdf;
    QString navn;
    try {
        if (!UdskrivTilPDF(liste, lang, bilag.Sprog, navn, art, job, pdf, kort, miljoe)) return false;
        // End belongs inside the try: if finishing the file throws, the error is shown and pdfNavn
        // stays empty.
        pdf.End();
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    pdfNavn = navn;
    const auto aabn = [&](const QString& fil) { tj.AabnFil ? tj.AabnFil(fil) : ShellOpen(fil); };

    if (job.Udskrivning == UdPdfEmail) {
        // A given address replaces those of the card and is passed on as one entry, without
        // splitting.
        const QStringList modtagere = email.trimmed().isEmpty() ? outputBilagEmail(kilde, bilag) : QStringList{email.trimmed()};
        const QString etiket50 = HentEtiketTekst(50, bilag.Sprog);
        TFakturaTekster tekster;
        static const BilagTekster ingenTekster;
        try {
            HentFakturaTekster(bilag.Id, bilag.Type, mappe, kilde.bilagstekster ? *kilde.bilagstekster : ingenTekster,
                               tekster);
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        QStringList vedhaeft{pdfNavn};
        // Text 13 is where an invoice stores its PDF name below. A reminder reads it back from
        // there to attach the original, provided the file exists and the setting is not turned
        // off.
        const QString original = tekster[13];
        if (art >= uaPaamindelse && art <= uaRykker2 && !original.isEmpty() && QFileInfo(original).isFile() &&
            RegIni().readBool(QStringLiteral("Start"), QStringLiteral("ReminderOriginalPDF"), true))
            vedhaeft << original;
        else if (art == uaFaktura)
            tekster[13] = pdfNavn;
        // Filtering comes after the original is added, because that path comes from stored texts
        // and must pass the same folder test.
        vedhaeft = KunFilerIPdfMappen(vedhaeft, svarer);
        // Label 50 is the mail body. When it is empty or one blank, the short title goes in front:
        // "Faktura 12" with an empty label gives "Faktura 12 ".
        const QString krop =
            (etiket50.isEmpty() || etiket50 == QLatin1String(" ")) ? kort + QLatin1Char(' ') + etiket50 : etiket50;
        if (tj.SendEmail)
            tj.SendEmail(lang, krop, vedhaeft, modtagere, svarer);
        else
            svarer.Besked(txt::IngenEmailklient(), txt::Fejl(), MB_OK | MB_ICONERROR);
        // The texts are stored also when the mail was not sent: a sales invoice remembers its file.
        if (tj.GemFakturaTekster && bilag.Id != 0) {
            try {
                tj.GemFakturaTekster(bilag.Id, bilag.Type, tekster, mappe);
            } catch (const KvistError& e) {
                svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            }
        }
        // Mailed and plain PDFs have separate settings for opening the file, both off by default.
        if (RegIni().readBool(QStringLiteral("Start"), QStringLiteral("AabnPDF_Email"), false)) aabn(pdfNavn);
    } else if (RegIni().readBool(QStringLiteral("Start"), QStringLiteral("AabnPDF"), false)) {
        aabn(pdfNavn);
    }
    return true;
}

} // namespace kvist

namespace kvist {

bool UdskrivDokument(const TUdskriftKilde& kilde, quint32 kortnr, const TFakturaRec& bilag, const TUdData& job,
                     QString& pdfNavn, const QString& email, const QString& mappe, int art) {
    pdfNavn.clear();
    // The build and the output both use this copy, so they agree on the job even if the caller's
    // object changes meanwhile.
    const TUdData kopi = job;
    QList<TDesignElement> liste;
    // A failed build has told the user; nothing is printed or written.
    if (!OpbygDesignelementer(liste, kilde, kortnr, bilag, mappe, kopi.Udskrivning, art, kopi)) return false;
    return UdskrivOpbyggetDokument(liste, kilde, bilag, kopi, pdfNavn, email, mappe, art);
}

} // namespace kvist
