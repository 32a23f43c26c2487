#include "shell/forms/frm_kvist_udskrift.h"

#include "platform/gui/printer_setup.h"
#include "documents/document_files.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/tables.h"
#include "layouts/document_elements.h"
#include "layouts/forms/frm_tekster.h"
#include "layouts/render.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/print_source.h"
#include "exchange/mail.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"

#include <QPrinter>
#include <QWidget>

namespace kvist {

TUdskriftKilde VinduetsUdskriftKilde(const TRegnskab& regnskab, BeskedSvarer& svarer, QWidget* vindue) {
    QStringList titler;
    for (int i = 1; i <= 6; ++i)
        titler << LaesIndstillingTekst(RegIni(), QStringLiteral("FakEx%1").arg(i));
    TUdskriftKilde k = UdskriftKilde(regnskab, svarer, titler);
    k.ppi = vindue->logicalDpiX();
    k.formularMappe = globals().FormularMappe;
    // A title made from a short label list asks for the update through the label editor.
    SaetVinduesTitelKroge(k.titel, vindue);
    return k;
}

void SaetUdskriftTjenester(TRegnskab& regnskab) {
    TUdskriftTjenester& tj = UdskriftTjenester();
    tj.SendEmail = [](const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
                      const QStringList& modtagere, BeskedSvarer& svarer) {
        return SendEmail(emne, tekst, vedhaeftninger, modtagere, svarer);
    };
    tj.GemFakturaTekster = [&r = regnskab](qint32 id, int art, const TFakturaTekster& tekster, const QString& mappe) {
        if (mappe.isEmpty() || (r.Aaben && AddBackslash(mappe) == AddBackslash(r.Mappe()))) {
            GemFakturaTekster(id, art, tekster, r.Mappe(), r.Bilagstekster);
            return;
        }
        // A document of another set: its own text file, read fresh.
        BilagTekster andre;
        const bool koeb = ErKoebsside(art);
        HashedTextList& liste = koeb ? andre.KoebsbilagTekster : andre.SalgsbilagTekster;
        liste.setLines(LaesTekstfilEllerTom(
            FilIMappe(mappe, koeb ? QStringLiteral("fakturastr_k.dat") : QStringLiteral("fakturastr_s.dat"))));
        GemFakturaTekster(id, art, tekster, mappe, andre);
    };
    // The program's printer as the print dialog set it up; none when the machine has no printer.
    // A queue that is missing or stopped raises KvistError.
    tj.Printer = []() -> TUdskriftPrinter {
        TjekProgramPrinter();
        if (PrinterNavne().isEmpty()) return {};
        QPrinter& p = ProgramPrinter();
        return {p.isValid() ? &p : nullptr};
    };
    tj.AabnFil = [](const QString& fil) { return ShellOpen(fil); };
}

void FrigivUdskriftTjenester() {
    UdskriftTjenester() = TUdskriftTjenester();
}

} // namespace kvist
