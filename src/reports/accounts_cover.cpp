/*
 * Offers the cover layouts of a folder, remembers the one chosen and draws it, either to the
 * printer or into a PDF document given by the caller. A run takes the job from ForsideJob and the
 * document from ForsideBilag and hands both to UdskrivRegnskabsforside. The empty design name
 * stands for no cover.
 */
#include "reports/accounts_cover.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/document_header.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "layouts/document_elements.h"
#include "layouts/render.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {
const QString kForsideSektion = QStringLiteral("Start");
const QString kForsideNoegle = QStringLiteral("Std_Regnskab");
constexpr int kForsideFormulartype = 13; // "Regnskab (forside)"
} // namespace

QStringList ForsideDesigns(const QString& formularMappe) {
    QStringList navne;
    const QFileInfoList filer =
        QDir(formularMappe).entryInfoList({QStringLiteral("*.fds")}, QDir::Files | QDir::Readable, QDir::Name);
    // A name no longer than the extension would become an empty entry and pass for the choice of
    // no cover.
    for (const QFileInfo& f : filer)
        if (f.fileName().size() > 4) navne << f.fileName().chopped(4);
    // QDir::Name sorts by case, so the names are sorted again without regard to it before the
    // empty entry goes in front.
    navne.sort(Qt::CaseInsensitive);
    navne.prepend(QString());
    return navne;
}

int ForsideDesignIndeks(const QStringList& designs, const TRegIni& indstillinger) {
    const QString standard = StandardDesignNavn(kForsideFormulartype);
    const QString gemt = indstillinger.readString(kForsideSektion, kForsideNoegle, standard);
    // An empty stored design matches the empty first entry and gives 0, so it does not fall back
    // to the standard layout.
    const int i = int(designs.indexOf(gemt));
    return i >= 0 ? i : int(designs.indexOf(standard));
}

void GemForsideDesign(TRegIni& indstillinger, const QString& design) {
    indstillinger.writeString(kForsideSektion, kForsideNoegle, design);
}

TUdData ForsideJob(const QString& design, bool pdf) {
    TUdData job;
    job.Design = design;
    job.Beloeb = 0;
    job.Udskrivning = pdf ? UdPdfFil : UdPrinter;
    return job;
}

TFakturaRec ForsideBilag(double idag) {
    TFakturaRec bilag{};
    bilag.Dato = idag;
    bilag.Forfald = idag;
    return bilag;
}

bool UdskrivRegnskabsforside(const TUdskriftKilde& kilde, const TUdData& job, const TFakturaRec& bilag,
                             TPdfDokument* pdf) {
    // Without a PDF document UdskrivDokument does the whole job, and the file name it may fill in
    // is dropped.
    if (!pdf) {
        QString pdfNavn;
        return UdskrivDokument(kilde, 0, bilag, job, pdfNavn, {}, kilde.mappe, uaRegnskabForside);
    }
    QList<TDesignElement> liste;
    if (!OpbygDesignelementer(liste, kilde, 0, bilag, kilde.mappe, job.Udskrivning, uaRegnskabForside, job))
        return false;
    TTegneMiljoe miljoe;
    miljoe.ppi = kilde.ppi;
    miljoe.formularMappe = kilde.formularMappe;
    miljoe.svarer = &kilde.svarer;
    QString navn;
    // A KvistError from the drawing is shown to the user here and becomes false.
    try {
        return UdskrivTilPDF(liste, DokumentTitel(bilag, uaRegnskabForside, false, kilde.titel), bilag.Sprog, navn,
                             uaRegnskabForside, job, *pdf, DokumentTitel(bilag, uaRegnskabForside, true, kilde.titel),
                             miljoe);
    } catch (const KvistError& e) {
        kilde.svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

} // namespace kvist
