#include "reports/forms/printout_output_forms.h"

#include <QDateTime>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

#include <cmath>

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/user_names.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "layouts/render_texts.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/printout_texts.h"

namespace kvist {

namespace {

UdskriftFilDialogFn& udskriftFilDialog() {
    static UdskriftFilDialogFn fn;
    return fn;
}

QString vaelgUdskriftFil(QWidget* parent, const QString& titel, const QString& forslag, const QString& filter,
                         const QString& endelse) {
    const QString mappe = Eksportmappe();
    QString fil = udskriftFilDialog() ? udskriftFilDialog()(parent, titel, mappe, forslag, filter)
                                      : VisGemDialog(parent, titel, mappe, forslag, filter, endelse);
    if (fil.isEmpty()) return fil;
    // The dialog asked about the very name it gave back with its extension; a name given it here,
    // or another letter case of a file there, is asked about before it is replaced.
    const bool spurgt = !QFileInfo(fil).suffix().isEmpty();
    if (!spurgt) fil += QLatin1Char('.') + endelse;
    return FilTilGem(fil, spurgt, titel, AktivBeskedSvarer());
}

QString udskriftTidspunkt() {
    const double nu = Now();
    return DateToStr(nu) + QLatin1Char(' ') + TimeToStr(nu);
}

void visUdskriftFejl(const KvistError& e) {
    if (!e.message().isEmpty()) VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
}

} // namespace

UdskriftFilDialogFn SaetUdskriftFilDialog(UdskriftFilDialogFn fn) {
    UdskriftFilDialogFn foer = std::move(udskriftFilDialog());
    udskriftFilDialog() = std::move(fn);
    return foer;
}

void UdskrivLinjer(QPrinter& printer, const TUdskrift& udskrift, const QString& titel, const QString& loebetitel) {
    TLinjekilde kilde = Linjekilde(udskrift);
    UdskrivLinjer(printer, kilde, titel, loebetitel);
}

void UdskrivLinjer(QPrinter& printer, TLinjekilde& kilde, const QString& titel, const QString& loebetitel) {
    // Without a printer (none on the machine, where Qt falls back on a PDF device with no file) the
    // job could only fail: say what is missing.
    const bool udenPrinter = printer.outputFormat() == QPrinter::NativeFormat ? !printer.isValid()
                                                                              : printer.outputFileName().isEmpty();
    if (udenPrinter) throw KvistError(txt::IngenPrinter());
    TUdskriftsskrift skrift = LaesUdskriftsskrift(RegIni());
    const int retning = LaesPapirretning(RegIni());
    OpsaetPrinter(printer, retning, -1, printer.copyCount(), skrift.Skrift, titel);
    // The orientation and font size the printout fits the printer's page in (its printable width).
    {
        const TSidetilpasning t = TilpasKildeTilSiden(kilde, skrift.Skrift, retning, printer.pageLayout(), printer);
        if (t.Retning != retning)
            printer.setPageOrientation(t.Retning == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        skrift.Skrift = t.Skrift;
    }
    QPainter p;
    // The job is ended whatever happens while it is drawn.
    struct Afslut {
        QPainter& p;
        ~Afslut() {
            if (p.isActive()) p.end();
        }
    } afslut{p};
    TSidelayoutValg valg;
    valg.Linjehoejde = std::max(1.0, std::round(QFontMetricsF(skrift.Skrift, &printer).height() * 1.03));
    valg.Sidehoejde = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    valg.Afrund = true;
    valg.Loebetitel = loebetitel;
    valg.Tidspunkt = udskriftTidspunkt();
    // The job begins with its first page: a printout without lines prints no sheet.
    LavSidelayout(kilde, valg, [&](const TUdskriftSide& side) {
        if (!p.isActive()) {
            if (!p.begin(&printer)) throw KvistError(txt::FejlVedUdskrivning());
            p.setPen(skrift.Farve.isValid() ? skrift.Farve : QColor(Qt::black));
        } else {
            printer.newPage();
        }
        p.setFont(skrift.Skrift);
        TegnUdskriftSide(p, side, kilde.Venstremargin, 1.0);
    });
}

void UdskrivLinjer(QWidget* parent, const TUdskrift& udskrift, const QString& titel, const QString& loebetitel) {
    TLinjekilde kilde = Linjekilde(udskrift);
    UdskrivLinjer(parent, kilde, titel, loebetitel);
}

void UdskrivLinjer(QWidget* parent, TLinjekilde& kilde, const QString& titel, const QString& loebetitel) {
    Q_UNUSED(parent);
    try {
        const Timeglas timeglas;
        // A queue that is missing or stopped is told before anything is sent to it.
        TjekProgramPrinter();
        UdskrivLinjer(ProgramPrinter(), kilde, titel, loebetitel);
    } catch (const KvistError& e) {
        visUdskriftFejl(e);
    }
}

QString SkrivTilFil(QWidget* parent, const TUdskrift& udskrift, const QString& filnavn) {
    TLinjekilde kilde = Linjekilde(udskrift);
    return SkrivTilFil(parent, kilde, filnavn);
}

QString SkrivTilFil(QWidget* parent, TLinjekilde& kilde, const QString& filnavn) {
    const QString filter = txt::Udfyld(txt::FormateretTekstFilter(), {txt::FormateretTekst()});
    const QString fil =
        vaelgUdskriftFil(parent, txt::SkrivTilFilTitel(), PrnFilnavnForslag(filnavn), filter, QStringLiteral("prn"));
    if (fil.isEmpty()) return {};
    try {
        const Timeglas timeglas;
        SkrivPrnFil(fil, kilde);
    } catch (const KvistError& e) {
        visUdskriftFejl(e);
        return {};
    }
    return fil;
}

namespace {

QString lavPdfFraKilde(QWidget* parent, TLinjekilde& kilde, const QString& filnavn, const QString& loebetitel,
                       const std::function<bool(TPdfDokument&)>& forside) {
    const QString fil = vaelgUdskriftFil(parent, txt::LavPDFTitel(), PdfFilnavnForslag(filnavn),
                                         QStringLiteral("*.pdf"), QStringLiteral("pdf"));
    if (fil.isEmpty()) return {};
    try {
        const Timeglas timeglas;
        // The file is titled by the name the printout was offered under, the one its print job has.
        SkrivUdskriftPDF(fil, kilde, LaesUdskriftsskrift(RegIni()), LaesPapirretning(RegIni()), loebetitel,
                         udskriftTidspunkt(), forside, filnavn);
    } catch (const KvistError& e) {
        visUdskriftFejl(e);
        return {};
    }
    return fil;
}

} // namespace

QString LavPDF(QWidget* parent, TLinjekilde& kilde, const QString& filnavn, const QString& loebetitel) {
    return lavPdfFraKilde(parent, kilde, filnavn, loebetitel, {});
}

QString LavPDF(QWidget* parent, const TUdskrift& udskrift, const QString& filnavn, const QString& loebetitel,
               const std::function<bool(TPdfDokument&)>& forside) {
    TLinjekilde kilde = Linjekilde(udskrift);
    return lavPdfFraKilde(parent, kilde, filnavn, loebetitel, forside);
}

QString LavPDF(QWidget* parent, const TUdskrift& udskrift, const QString& filnavn, const QString& loebetitel) {
    return LavPDF(parent, udskrift, filnavn, loebetitel, {});
}

bool SpoergUdskriv(QWidget* parent, const QString& emne) {
    Q_UNUSED(parent);
    const int svar = VisBesked(txt::Udfyld(txt::UdskrivSpoergsmaal(), {txt::UdskrivTitel(), emne}),
                               txt::UdskrivTitel(), MB_YESNO | MB_ICONQUESTION);
    if (svar != IDYES) return false;
    ProgramPrinter().setCopyCount(1);
    return true;
}

void VaelgPrinterNavn(const QString& navn) {
    const QStringList navne = PrinterNavne();
    // A name that is not installed means the system's default printer.
    const QString valgt = navne.contains(navn) ? navn : QString();
    if (valgt == ProgramPrinterValg().Navn) return;
    const Timeglas timeglas;
    VaelgPrinter(valgt);
    ProgramPrinter();
}

void VaelgPrinterIndeks(int indeks) {
    const QStringList navne = PrinterNavne();
    if (indeks < 0 || indeks >= navne.size()) return;
    VaelgPrinterNavn(navne.at(indeks));
}

bool IndstilPrinter(QWidget* parent) {
    // Without a printer the set-up dialog has nothing to show: the user is told so.
    if (PrinterNavne().isEmpty()) {
        VisBesked(txt::IngenPrinterInstalleret(), txt::IndstilPrinter(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QPrinter& printer = ProgramPrinter();
    printer.setPageOrientation(LaesPapirretning(RegIni()) == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dlg(&printer, parent);
    dlg.setWindowTitle(txt::IndstilPrinter());
    if (dlg.exec() != QDialog::Accepted) return false;
    GemPapirretning(RegIni(), printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    return true;
}

bool VaelgFastBredSkrift(QWidget* parent, const QFont& nu, QFont& valgt, const QString& titel) {
    QFontDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("FontDialog1"));
    dlg.setOption(QFontDialog::MonospacedFonts, true);
    // The dialog lists its families when the font is set, so the option is given first: set
    // afterwards, it would only filter the list once the user changed the writing system. It
    // starts on the family and style really printed with (a stored family that is not installed
    // is printed with its stand-in), so that OK alone keeps the font as it prints.
    const QFontInfo bruges(nu);
    QFont start = nu;
    start.setFamily(bruges.family());
    start.setStyleName(bruges.styleName());
    dlg.setCurrentFont(start);
    if (!titel.isEmpty()) dlg.setWindowTitle(titel);
    if (dlg.exec() != QDialog::Accepted) return false;
    valgt = dlg.selectedFont();
    return true;
}

bool VaelgUdskriftsskrift(QWidget* parent) {
    const TUdskriftsskrift nu = LaesUdskriftsskrift(RegIni());
    QFont valgt;
    if (!VaelgFastBredSkrift(parent, nu.Skrift, valgt, txt::SkrifttypeVedUdskrift().remove(QStringLiteral("..."))))
        return false;
    GemSkrifttype(RegIni(), valgt, nu.Farve);
    return true;
}

} // namespace kvist
